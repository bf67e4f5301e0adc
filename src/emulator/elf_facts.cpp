/*
 * Reopens the ELF file of a job and gathers what turns a link address into names: sized symbols
 * and the rows of the line table. The symbols are read first, then the debugging sections, whose
 * bytes need to live only until readLineTable returns a table with its own strings. A step that
 * finds nothing leaves its part of the facts empty and raises no error.
 */
#include "emulator/elf_facts.h"

#include <algorithm>

#include "job/conversion_job.h"
#include "elf/elf_file.h"
#include "elf/elf_stream.h"
#include "elf/name_reader.h"

namespace emulator {
namespace {

constexpr std::string_view LineSection = ".debug_line";
constexpr std::string_view LineStringSection = ".debug_line_str";
constexpr std::string_view StringSection = ".debug_str";

// The bytes of the section of that name, as far as the file holds them.
std::string sectionBytes(std::istream& stream, const ConversionJob& job, std::string_view name) {
    const std::uint16_t namesIndex = job.elfHeader.e_shstrndx();
    if (namesIndex >= job.sections.size()) return {};
    const std::uint64_t length = elf::fileLength(stream);
    for (const Elf32_Shdr& section : job.sections) {
        if (elf::readName(stream, job.sections[namesIndex].sh_offset + section.sh_name, elf::SectionNameLimit) != name) continue;
        // This test keeps the next subtraction from wrapping. A section at 900 with size 200 in a
        // file of 1000 bytes gives the 100 bytes that are there.
        if (section.sh_offset >= length) return {};
        const std::uint64_t held = std::min<std::uint64_t>(section.sh_size, length - section.sh_offset);
        std::string bytes(static_cast<std::size_t>(held), '\0');
        elf::seekTo(stream, section.sh_offset);
        bytes.resize(elf::readBytes(stream, bytes.data(), bytes.size()));
        return bytes;
    }
    return {};
}

// Every function and data object with a size, named from the string table (the conversion
// names only the symbols of .text).
std::vector<ElfSymbol> readSymbols(std::istream& stream, const ConversionJob& job) {
    std::vector<ElfSymbol> symbols;
    // The index is signed and negative when there is no string table, so the sign is tested before
    // the cast.
    if (job.strtabIndex < 0 || static_cast<std::size_t>(job.strtabIndex) >= job.sections.size()) return symbols;
    const std::uint32_t names = job.sections[static_cast<std::size_t>(job.strtabIndex)].sh_offset;
    const bool thumb = job.platform == TargetPlatform::CMM2;
    for (const SymbolEntry& symbol : job.symbols) {
        const bool function = symbol.type() == STT_FUNC;
        if ((!function && symbol.type() != STT_OBJECT) || symbol.st_size == 0) continue;
        // ELF sets bit 0 of a Thumb function's value: 0x201 means code at 0x200. Data objects keep
        // their address, which may be odd.
        const std::uint32_t address = function && thumb ? symbol.st_value & ~1u : symbol.st_value;
        std::string name = elf::readName(stream, names + symbol.st_name, elf::SymbolNameLimit);
        symbols.push_back({std::move(name), address, symbol.st_size, function});
    }
    // Functions first: where a function and an object share bytes, the function is named.
    std::stable_partition(symbols.begin(), symbols.end(), [](const ElfSymbol& symbol) { return symbol.function; });
    return symbols;
}

}  // namespace

ElfFacts readElfFacts(ConversionJob& job) {
    ElfFacts facts;
    input::ByteStream stream;
    if (!elf::openElfFile(stream, job.elfPath, job.elfBytes)) return facts;
    facts.symbols = readSymbols(stream.in, job);
    const std::string line = sectionBytes(stream.in, job, LineSection);
    // The string sections serve only the line table, so they are not read without one.
    if (line.empty()) return facts;
    const std::string lineStrings = sectionBytes(stream.in, job, LineStringSection);
    const std::string strings = sectionBytes(stream.in, job, StringSection);
    facts.lines = readLineTable({line, lineStrings, strings});
    return facts;
}

const ElfSymbol* ElfFacts::symbolAt(std::uint32_t address) const {
    const auto holds = [address](const ElfSymbol& symbol) {
        return address >= symbol.address && address - symbol.address < symbol.size;
    };
    // The first match wins, so the order readSymbols leaves decides overlaps. The pointer holds
    // only while symbols is unchanged.
    const auto found = std::find_if(symbols.begin(), symbols.end(), holds);
    return found == symbols.end() ? nullptr : &*found;
}

}  // namespace emulator
