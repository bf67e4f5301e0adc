#include <algorithm>
#include <map>
#include <optional>

#include "console/conversion_job.h"
#include "elf/layout_warnings.h"
#include "elf/warning_text.h"

namespace {

using warning_text::decimal;
using warning_text::hex;
using warning_text::quoted;

// MIPS32 `j`: opcode 2 in the top six bits, a 26-bit word index within the 256 MB region of
// the instruction after it.
constexpr std::uint32_t OpcodeShift = 26;
constexpr std::uint32_t JumpOpcode = 2;
constexpr std::uint32_t JumpIndexMask = 0x03FFFFFF;
constexpr std::uint32_t RegionMask = 0xF0000000;

constexpr std::u16string_view FunctionWord = u"function ";
constexpr std::u16string_view TextSectionWord = u"section '.text'";
constexpr std::u16string_view CountStart = u": ";
constexpr std::u16string_view OneJump = u" j instruction jumps";
constexpr std::u16string_view SeveralJumps = u" j instructions jump";
constexpr std::u16string_view FirstAt = u" into .text (the first at ";
constexpr std::u16string_view JumpAdvice =
    u") and the call rewrite leaves them as they are, so on the device they jump to an absolute address; "
    u"build with -fno-optimize-sibling-calls, which makes tail calls jal";

struct JumpFinding {
    std::uint32_t count = 0;
    std::uint32_t firstAddress = 0;
};

bool isJumpIntoText(const ConversionJob& job, std::uint32_t word, std::uint32_t address) {
    if (word >> OpcodeShift != JumpOpcode) return false;
    const std::uint32_t target = ((address + 4) & RegionMask) | ((word & JumpIndexMask) << 2);
    return target - job.textAddr < job.textSize;
}

// The named functions of .text (generate has named them) by address, so that a file full of
// jumps costs a search per jump, not a pass over the symbol table.
struct FunctionIndex {
    explicit FunctionIndex(const ConversionJob& job) : job(job) {
        for (std::size_t index = 0; index < job.symbols.size(); ++index) {
            const SymbolEntry& symbol = job.symbols[index];
            if (symbol.type() == STT_FUNC && symbol.st_shndx == job.textIndex && !symbol.name.empty()) {
                byAddress.push_back(index);
            }
        }
        std::stable_sort(byAddress.begin(), byAddress.end(), [&job](std::size_t a, std::size_t b) {
            return job.symbols[a].st_value < job.symbols[b].st_value;
        });
    }

    // The function that begins last at or before the address, if the address lies inside it.
    std::optional<std::size_t> holding(std::uint32_t address) const {
        auto after = std::upper_bound(byAddress.begin(), byAddress.end(), address, [this](std::uint32_t a, std::size_t b) {
            return a < job.symbols[b].st_value;
        });
        if (after == byAddress.begin()) return std::nullopt;
        const SymbolEntry& symbol = job.symbols[*(after - 1)];
        if (address - symbol.st_value < symbol.st_size) return *(after - 1);
        return std::nullopt;
    }

    const ConversionJob& job;
    std::vector<std::size_t> byAddress;
};

std::u16string findingLine(const ConversionJob& job, std::optional<std::size_t> function, const JumpFinding& finding) {
    std::u16string line = function ? std::u16string(FunctionWord) + quoted(job.symbols[*function].name)
                                   : std::u16string(TextSectionWord);
    line += CountStart;
    line += decimal(finding.count);
    line += finding.count == 1 ? OneJump : SeveralJumps;
    line += FirstAt;
    line += hex(finding.firstAddress);
    line += JumpAdvice;
    return line;
}

}  // namespace

std::vector<std::u16string> jumpWarnings(const ConversionJob& job, const std::vector<std::uint32_t>& textWords) {
    std::vector<std::u16string> found;
    if (job.platform != TargetPlatform::MMPlus) return found;
    // Keyed by symbol index, with the words outside every function last; the lines then
    // follow the symbol table, as the function table does.
    std::map<std::size_t, JumpFinding> findings;
    constexpr std::size_t OutsideFunctions = static_cast<std::size_t>(-1);
    const FunctionIndex functions(job);
    for (std::size_t index = 0; index < textWords.size(); ++index) {
        const std::uint32_t address = job.textAddr + static_cast<std::uint32_t>(4 * index);
        if (!isJumpIntoText(job, textWords[index], address)) continue;
        JumpFinding& finding = findings[functions.holding(address).value_or(OutsideFunctions)];
        if (finding.count++ == 0) finding.firstAddress = address;
    }
    for (const auto& [key, finding] : findings) {
        const std::optional<std::size_t> function = key == OutsideFunctions ? std::nullopt : std::optional(key);
        found.push_back(findingLine(job, function, finding));
    }
    return found;
}
