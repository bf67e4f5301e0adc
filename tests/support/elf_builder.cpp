/*
 * Lays out an ELF image in memory: the 52-byte file header, the contents of the sections, then a
 * table of 40-byte section headers. build() works on a copy of the added sections, to which it
 * appends the name, symbol and string tables, so it leaves the builder unchanged. The file header
 * is filled in last, when the position of the section table and the number of sections are known.
 */
#include "support/elf_builder.h"

#include <utility>

namespace {

// Returns where the name starts, which is what a name field stores. The tables begin with a zero
// byte, so offset 0 reads as the empty name.
std::uint32_t appendName(std::vector<std::uint8_t>& table, const std::string& name) {
    auto offset = static_cast<std::uint32_t>(table.size());
    table.insert(table.end(), name.begin(), name.end());
    table.push_back(0);
    return offset;
}

// Pads so that whatever follows starts at a multiple of 4: after the 52-byte header, 5 bytes end
// at 57 and are padded to 60. The section's size field still gives 5.
void append(std::vector<std::uint8_t>& out, const std::vector<std::uint8_t>& bytes) {
    out.insert(out.end(), bytes.begin(), bytes.end());
    while (out.size() % 4 != 0) out.push_back(0);
}

}  // namespace

void putLe16(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint16_t value) {
    bytes[offset] = static_cast<std::uint8_t>(value);
    bytes[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

void putLe32(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::vector<std::uint8_t> wordsToBytes(const std::vector<std::uint32_t>& words) {
    std::vector<std::uint8_t> bytes(words.size() * 4);
    for (std::size_t i = 0; i < words.size(); ++i) putLe32(bytes, i * 4, words[i]);
    return bytes;
}

std::uint16_t ElfBuilder::addSection(TestSection section) {
    sections.push_back(std::move(section));
    // The null section takes index 0, so the size after the push is the new section's index: 1 for
    // the first.
    return static_cast<std::uint16_t>(sections.size());
}

std::uint16_t ElfBuilder::addText(std::uint32_t addr, const std::vector<std::uint32_t>& words) {
    return addSection({".text", 1, 6, addr, wordsToBytes(words), 0});
}

std::vector<std::uint8_t> ElfBuilder::build() const {
    std::vector<TestSection> all = sections;
    std::vector<std::uint8_t> strtab{0};
    std::vector<std::uint8_t> symtab(16, 0);
    for (const TestSymbol& symbol : symbols) {
        std::size_t at = symtab.size();
        symtab.resize(at + 16, 0);
        putLe32(symtab, at, symbol.name.empty() ? 0 : appendName(strtab, symbol.name));
        putLe32(symtab, at + 4, symbol.value);
        putLe32(symtab, at + 8, symbol.size);
        symtab[at + 12] = symbol.info;
        putLe16(symtab, at + 14, symbol.shndx);
    }
    all.push_back({".shstrtab", 3, 0, 0, {}, 0});
    // An index in the file, one above the position in the vector: with one section added it is 2,
    // and the entry is all[1].
    std::size_t shstrtabIndex = all.size();
    if (withSymbolTable) all.push_back({".symtab", 2, 0, 0, symtab, 16});
    if (withStringTable) all.push_back({stringTableName, 3, 0, 0, strtab, 0});

    std::vector<std::uint8_t> shstrtab{0};
    std::vector<std::uint32_t> nameOffsets;
    for (const TestSection& section : all) nameOffsets.push_back(appendName(shstrtab, section.name));
    // This table holds its own name too, so its contents can be set only after every name is in,
    // yet before the sections are written out.
    all[shstrtabIndex - 1].data = shstrtab;

    std::vector<std::uint8_t> out(52, 0);
    std::vector<std::uint32_t> offsets;
    for (const TestSection& section : all) {
        offsets.push_back(static_cast<std::uint32_t>(out.size()));
        append(out, section.data);
    }
    auto shoff = static_cast<std::uint32_t>(out.size());
    out.resize(out.size() + 40 * (all.size() + 1), 0);
    for (std::size_t i = 0; i < all.size(); ++i) {
        std::size_t at = shoff + 40 * (i + 1);
        putLe32(out, at, nameOffsets[i]);
        putLe32(out, at + 4, all[i].type);
        putLe32(out, at + 8, all[i].flags);
        putLe32(out, at + 12, all[i].addr);
        putLe32(out, at + 16, offsets[i]);
        putLe32(out, at + 20, static_cast<std::uint32_t>(all[i].data.size()));
        putLe32(out, at + 36, all[i].entsize);
    }
    out[0] = 0x7F;
    out[1] = 'E';
    out[2] = 'L';
    out[3] = 'F';
    out[4] = 1;  // 32-bit
    out[5] = 1;  // little-endian
    out[6] = 1;
    putLe16(out, 16, 2);  // executable
    putLe16(out, 18, machine);
    putLe32(out, 20, 1);
    putLe32(out, 32, shoff);
    putLe16(out, 40, 52);
    // Only this field follows shentsize; the headers themselves stay 40 bytes apart.
    putLe16(out, 46, shentsize);
    putLe16(out, 48, static_cast<std::uint16_t>(all.size() + 1));
    putLe16(out, 50, static_cast<std::uint16_t>(shstrtabIndex));
    return out;
}
