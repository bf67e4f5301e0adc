#include <optional>
#include <string>
#include <string_view>

#include "job/conversion_job.h"
#include "job/error_codes.h"
#include "elf/elf_file.h"
#include "elf/elf_stream.h"
#include "elf/name_reader.h"

namespace {

// The flag words of a code section, compared whole: SHF_ALLOC with SHF_EXECINSTR, alone or
// with the processor-specific bit that some toolchains set on their code.
constexpr std::uint32_t CodeSectionFlags = 0x6;
constexpr std::uint32_t CodeSectionFlagsWithProcessorBit = 0x10000006;

// Only the beginning of a string table's name counts, so ".strtab.extra" is taken as well.
constexpr std::string_view StringTableNamePrefix = ".strtab";
constexpr std::string_view TextSectionName = ".text";
constexpr std::string_view RodataSectionName = ".rodata";
constexpr std::string_view DinitSectionName = ".dinit";

std::int32_t closeWith(input::ByteStream& stream, std::int32_t code) {
    stream.close();
    return code;
}

TargetPlatform platformOf(std::uint16_t machine, TargetPlatform unrecognised) {
    if (machine == EM_ARM) return TargetPlatform::CMM2;
    if (machine == EM_MIPS) return TargetPlatform::MMPlus;
    return unrecognised;
}

// The table is measured against the file first: a small file may announce 65535 headers.
bool loadSectionTable(ConversionJob& job, std::uint64_t length) {
    const std::uint16_t count = job.elfHeader.e_shnum();
    const std::uint32_t offset = job.elfHeader.e_shoff();
    if (count == 0) {
        job.sections.clear();
        return true;
    }
    if (!elf::liesInside(offset, std::uint64_t{count} * Elf32_ShdrSize, length)) return false;
    job.sections.assign(count, Elf32_Shdr{});
    elf::seekTo(job.elfStream.in, offset);
    for (Elf32_Shdr& section : job.sections) {
        unsigned char record[Elf32_ShdrSize];
        if (elf::readBytes(job.elfStream.in, record, Elf32_ShdrSize) != Elf32_ShdrSize) return false;
        section = Elf32_Shdr::fromBytes(record);
    }
    return true;
}

// Without a section that holds the names no section can be told by its name.
bool hasSectionNameTable(const Elf32_Ehdr& header) {
    return header.e_shnum() == 0 || header.e_shstrndx() < header.e_shnum();
}

bool isStringTableCandidate(const Elf32_Shdr& section) { return section.sh_type == SHT_STRTAB; }

bool isCodeSectionCandidate(const Elf32_Shdr& section) {
    return (section.sh_type == SHT_PROGBITS && section.sh_flags == CodeSectionFlags) ||
           section.sh_flags == CodeSectionFlagsWithProcessorBit;
}

std::string readSectionName(ConversionJob& job, const Elf32_Shdr& section) {
    const Elf32_Shdr& names = job.sections[job.elfHeader.e_shstrndx()];
    const std::uint32_t offset = names.sh_offset + section.sh_name;  // wraps as a 32-bit sum
    return elf::readName(job.elfStream.in, offset, elf::SectionNameLimit);
}

void recogniseCodeSection(ConversionJob& job, std::uint32_t index, const Elf32_Shdr& section,
                          std::string_view name) {
    if (name == TextSectionName) {
        job.textIndex = index;
        job.textAddr = section.sh_addr;
        job.textSize = section.sh_size;
    } else if (name == RodataSectionName) {
        job.rodataIndex = index;
        job.rodataAddr = section.sh_addr;
        job.rodataSize = section.sh_size;
    } else if (name == DinitSectionName) {
        job.dinitAddr = section.sh_addr;
        job.dinitSize = section.sh_size;
    }
}

// Any record size but 16 is refused, even where a read at the end of the file would happen
// to deliver 16 bytes; and the records must all lie in the file before room is made for them.
// Once a table has passed, its records can all be read, so only the last table is loaded: a
// file that repeats one table in every section header would otherwise be read over and over.
std::int32_t checkSymbolTable(ConversionJob& job, const Elf32_Shdr& table, std::uint64_t length) {
    if (table.sh_entsize == 0) return SymbolReadShort;
    job.symbolCount = table.sh_size / table.sh_entsize;
    if (job.symbolCount == 0) return 0;
    if (table.sh_entsize != Elf32_SymSize) return SymbolReadShort;
    if (!elf::liesInside(table.sh_offset, std::uint64_t{job.symbolCount} * Elf32_SymSize, length)) return SymbolReadShort;
    return 0;
}

std::int32_t loadSymbolTable(ConversionJob& job, const Elf32_Shdr& table) {
    job.symbols.assign(job.symbolCount, SymbolEntry{});
    if (job.symbolCount == 0) return 0;
    elf::seekTo(job.elfStream.in, table.sh_offset);
    for (SymbolEntry& symbol : job.symbols) {
        unsigned char record[Elf32_SymSize];
        if (elf::readBytes(job.elfStream.in, record, Elf32_SymSize) != Elf32_SymSize) return SymbolReadShort;
        symbol = SymbolEntry::fromBytes(record);
    }
    return 0;
}

// The three tests are independent: one section may pass several of them.
std::int32_t examineSection(ConversionJob& job, std::uint32_t index, std::uint64_t length,
                            std::optional<std::uint32_t>& symbolTable) {
    const Elf32_Shdr& section = job.sections[index];
    const bool stringTable = isStringTableCandidate(section);
    const bool codeSection = isCodeSectionCandidate(section);
    const std::string name = stringTable || codeSection ? readSectionName(job, section) : std::string();
    if (stringTable && name.starts_with(StringTableNamePrefix)) job.strtabIndex = static_cast<std::int32_t>(index);
    if (codeSection) recogniseCodeSection(job, index, section, name);
    if (section.sh_type != SHT_SYMTAB) return 0;
    symbolTable = index;
    return checkSymbolTable(job, section, length);
}

}  // namespace

std::int32_t ConversionJob::openElf() {
    if (!elf::openElfFile(elfStream, elfPath, elfBytes)) return ElfOpenFailed;
    rodataSize = 0;
    dinitSize = 0;
    strtabIndex = -1;
    elf::seekTo(elfStream.in, 0);
    if (elf::readBytes(elfStream.in, elfHeader.bytes.data(), Elf32_EhdrSize) != Elf32_EhdrSize) {
        return closeWith(elfStream, HeaderReadShort);
    }
    if (!elfHeader.hasElfMagic()) return closeWith(elfStream, NotElf);
    platform = platformOf(elfHeader.e_machine(), platform);
    if (elfHeader.e_shentsize() != Elf32_ShdrSize) return closeWith(elfStream, SectionEntrySizeWrong);
    const std::uint64_t length = elf::fileLength(elfStream.in);
    if (!loadSectionTable(*this, length)) return closeWith(elfStream, SectionHeaderReadShort);
    if (!hasSectionNameTable(elfHeader)) return closeWith(elfStream, NotElf);
    std::optional<std::uint32_t> symbolTable;
    for (std::uint32_t index = 0; index < sections.size(); ++index) {
        const std::int32_t result = examineSection(*this, index, length, symbolTable);
        if (result < 0) return closeWith(elfStream, result);
    }
    if (symbolTable && loadSymbolTable(*this, sections[*symbolTable]) < 0) {
        return closeWith(elfStream, SymbolReadShort);
    }
    elfStream.close();
    return static_cast<std::int32_t>(platform);
}
