#include <algorithm>
#include <string>
#include <string_view>

#include "job/conversion_job.h"
#include "job/error_codes.h"
#include "elf/elf_file.h"
#include "elf/function_info_line.h"
#include "elf/name_reader.h"
#include "platform/utf8.h"

namespace {

// Names the toolchain adds on its own: those with a leading underscore, and atexit.
constexpr char ToolchainNamePrefix = '_';
constexpr std::string_view ToolchainAtexitName = "atexit";

constexpr std::u16string_view MainName = u"main";
// Offsets within .text are the low 20 bits of an address, as the code is linked at a 1 MiB boundary.
constexpr std::uint32_t TextOffsetMask = 0xFFFFF;
// STB_LOCAL with STT_FUNC: a helper of the file's own, never a block of its own.
constexpr std::uint8_t LocalFunctionInfo = 0x02;

bool isToolchainName(std::string_view name) {
    return (!name.empty() && name.front() == ToolchainNamePrefix) || name == ToolchainAtexitName;
}

bool isAdmitted(const SymbolEntry& symbol) { return symbol.st_size != 0 && symbol.st_info != LocalFunctionInfo; }

std::string readSymbolName(ConversionJob& job, const SymbolEntry& symbol) {
    const Elf32_Shdr& strings = job.sections[static_cast<std::size_t>(job.strtabIndex)];
    const std::uint32_t offset = strings.sh_offset + symbol.st_name;  // wraps as a 32-bit sum
    return elf::readName(job.elfStream.in, offset, elf::SymbolNameLimit);
}

// ARM addresses of code carry the Thumb bit, which is not part of the offset.
void locateMain(ConversionJob& job, const SymbolEntry& symbol) {
    std::uint32_t offset = symbol.st_value & TextOffsetMask;
    if (job.platform == TargetPlatform::CMM2) offset -= 1;
    job.mainOffset = static_cast<std::int32_t>(offset);
    job.mainWordOffset = offset >> 2;
}

// 0 to go on with the next symbol, or the code that ends the stage.
std::int32_t takeSymbol(ConversionJob& job, SymbolEntry& symbol) {
    if (symbol.st_shndx != job.textIndex) return 0;
    if (job.mode == BuildMode::Join && symbol.type() == STT_OBJECT) return JoinWithConstData;
    if (job.strtabIndex == -1) {
        job.elfStream.close();
        return NoStringTable;
    }
    const std::string bytes = readSymbolName(job, symbol);
    if (isToolchainName(bytes)) return 0;
    symbol.name = platform::decodeUtf8(bytes);
    if (isAdmitted(symbol)) {
        job.functions.push_back(symbol);
        job.functionInfo += elf::functionInfoLine(symbol);
    }
    if (job.mode == BuildMode::Merge && symbol.name == MainName) locateMain(job, symbol);
    return 0;
}

}  // namespace

std::int32_t ConversionJob::buildFunctionList() {
    functionInfo = elf::FunctionInfoTitleLine;
    functionInfo += elf::FunctionInfoColumnsLine;
    // A file that cannot be opened a second time is no failure here: the list simply stays empty.
    if (elf::openElfFile(elfStream, elfPath, elfBytes)) {
        for (SymbolEntry& symbol : symbols) {
            const std::int32_t result = takeSymbol(*this, symbol);
            if (result < 0) return result;
        }
    }
    std::sort(functions.begin(), functions.end(),
              [](const SymbolEntry& a, const SymbolEntry& b) { return a.st_value < b.st_value; });
    if (mode == BuildMode::Join && rodataSize != 0) return JoinWithConstData;
    return 0;
}
