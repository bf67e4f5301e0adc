#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "job/conversion_job.h"
#include "elf/code_findings.h"
#include "elf/layout_warnings.h"
#include "elf/mips_code.h"
#include "elf/thumb_code.h"

namespace elf {

namespace {

constexpr std::u16string_view ElsewhereOnTheDevice =
    u"the interpreter runs a block where it stores it, not at its link address, so on the device they reach "
    u"other memory";

constexpr FindingKind MipsHighHalves{
    u" lui instruction forms an address of .text or .rodata",
    u" lui instructions form addresses of .text or .rodata",
    ElsewhereOnTheDevice,
    u"reach constants with ELF2BAS_RUNTIME from elf2bas/position.h and build with -fno-jump-tables",
};

constexpr FindingKind ArmLiteralAddresses{
    u" ldr instruction loads a literal address of .text or .rodata",
    u" ldr instructions load literal addresses of .text or .rodata",
    ElsewhereOnTheDevice,
    u"build with -fPIE, which reaches constants relative to the pc",
};

// The addresses the block's words were linked at: .text, and the constants MERGE writes after it.
struct BlockRange {
    explicit BlockRange(const ConversionJob& job) : job(job) {}
    const ConversionJob& job;

    bool overlaps(std::int64_t low, std::int64_t high) const {
        return overlapsSection(low, high, job.textAddr, job.textSize) ||
               (job.rodataSize != 0 && overlapsSection(low, high, job.rodataAddr, job.rodataSize));
    }
    bool holds(std::uint32_t address) const { return overlaps(address, address); }

    static bool overlapsSection(std::int64_t low, std::int64_t high, std::uint32_t start, std::uint32_t size) {
        return size != 0 && low < std::int64_t{start} + size && high >= std::int64_t{start};
    }
};

// MIPS32 `lui rt, imm` (opcode 15, rs 0). With the addiu, lw or sw after it, it forms an address
// within 32 KiB of imm << 16 either way (the low half is signed).
constexpr std::uint32_t OpcodeShift = 26;
constexpr std::uint32_t LuiOpcode = 15;
constexpr std::uint32_t SourceRegisterMask = 0x03E00000;
constexpr std::uint32_t ImmediateMask = 0xFFFF;
constexpr std::int64_t LowHalfReach = 0x8000;

bool isLui(std::uint32_t word) { return word >> OpcodeShift == LuiOpcode && (word & SourceRegisterMask) == 0; }

bool reachesBlock(const BlockRange& block, std::uint32_t word) {
    const std::int64_t high = std::int64_t{word & ImmediateMask} << 16;
    return block.overlaps(high - LowHalfReach, high + LowHalfReach - 1);
}

// The start and size of each function of .text, by start.
std::vector<std::pair<std::uint32_t, std::uint32_t>> functionStarts(const ConversionJob& job) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> starts;
    for (const SymbolEntry& symbol : job.symbols) {
        if (symbol.type() == STT_FUNC && symbol.st_shndx == job.textIndex) {
            starts.emplace_back(symbol.st_value, symbol.st_size);
        }
    }
    std::sort(starts.begin(), starts.end());
    return starts;
}

// The code of MIPS .text and what is known of it.
struct MipsCode {
    const ConversionJob& job;
    const TextWords& words;
    BlockRange block{job};
    std::vector<std::pair<std::uint32_t, std::uint32_t>> functions = functionStarts(job);

    // Code from objects built for abicalls (libgcc's) is entered through a stub that the linker
    // puts right before it: lui and addiu of the function's own address into $t9, from which
    // such a function computes $gp. A function that never reads $t9 leaves that address unused,
    // wherever the block lies.
    bool unusedOwnAddress(const elf::HighHalfUse& use, std::size_t lui) const {
        const std::uint32_t afterPair = job.textAddr + static_cast<std::uint32_t>(4 * (lui + 2));
        if (use.addressRegister != elf::CalledFunctionRegister || use.address != afterPair) return false;
        const auto function = std::lower_bound(functions.begin(), functions.end(), std::pair(use.address, 0u));
        const std::size_t first = (use.address - job.textAddr) / 4;
        if (function == functions.end() || function->first != use.address || first >= words.size()) return false;
        return !elf::mayRead(words, first, first + function->second / 4, elf::CalledFunctionRegister);
    }

    // Where the instructions after the lui show what it builds, that decides: a number (an ori,
    // a move into the FPU) is no address, an address counts when it lies in the block. Where
    // they do not, any lui whose high half the block lies within reach of counts.
    bool formsBlockAddress(std::size_t index) const {
        if (!isLui(words[index]) || !reachesBlock(block, words[index])) return false;
        const elf::HighHalfUse use = elf::highHalfUse(words, index);
        if (use.kind == elf::HighHalfKind::Number) return false;
        if (use.kind == elf::HighHalfKind::Unknown) return true;
        return block.holds(use.address) && !unusedOwnAddress(use, index);
    }
};

void findMipsHighHalves(const ConversionJob& job, const TextWords& words, CodeFindings& findings) {
    const MipsCode code{job, words};
    for (std::size_t index = 0; index < words.size(); ++index) {
        if (code.formsBlockAddress(index)) findings.add(job.textAddr + static_cast<std::uint32_t>(4 * index));
    }
}

constexpr std::uint32_t ThumbBit = 1;
constexpr std::uint16_t AddPcMask = 0xFF78;  // ADD Rdn, pc
constexpr std::uint16_t AddPc = 0x4478;
// -fPIE code adds the pc to the literal within a few instructions, and unoptimised code moves a
// float's bits into the FPU as soon: so far both are looked for.
constexpr std::size_t FollowReach = 16;

// The code of the functions of .text, local ones too (a MERGE block holds their code as well),
// in address order.
std::vector<elf::CodeSpan> functionSpans(const ConversionJob& job) {
    std::vector<elf::CodeSpan> spans;
    for (const SymbolEntry& symbol : job.symbols) {
        if (symbol.type() != STT_FUNC || symbol.st_shndx != job.textIndex) continue;
        const std::uint32_t start = symbol.st_value & ~ThumbBit;
        const std::uint64_t end = std::uint64_t{start} + symbol.st_size;
        spans.emplace_back(start, static_cast<std::uint32_t>(std::min<std::uint64_t>(end, UINT32_MAX)));
    }
    std::sort(spans.begin(), spans.end());
    return spans;
}

// A literal word that equals an address of the block is taken for that address, as code that
// returns or passes on a pointer uses it, unless the code shows it is a number: -fPIE code adds
// the pc to it (it is a distance), or it goes into the FPU (the bits of a float, as unoptimised
// code loads float constants). Literals that FPU loads read (vldr) are numbers anyway, and data
// among the instructions is never read as an ldr (thumbInstructions leaves it out).
bool takenAsNumber(const std::vector<elf::ThumbInstruction>& code, std::size_t load, std::uint16_t reg) {
    const std::size_t end = std::min(code.size(), load + 1 + FollowReach);
    for (std::size_t index = load + 1; index < end && code[index].address < code[load].spanEnd; ++index) {
        const elf::ThumbInstruction& instruction = code[index];
        const auto destination = static_cast<std::uint16_t>(((instruction.first >> 4) & 8) | (instruction.first & 7));
        if ((instruction.first & AddPcMask) == AddPc && destination == reg) return true;
        if (elf::movesToFpu(instruction, reg)) return true;
    }
    return false;
}

void findArmLiteralAddresses(const ConversionJob& job, const TextWords& words, CodeFindings& findings,
                             std::vector<elf::ThumbInstruction>& instructions) {
    const BlockRange block(job);
    const elf::ThumbCode code{job.textAddr, words};
    elf::thumbInstructions(code, functionSpans(job), instructions);
    for (std::size_t index = 0; index < instructions.size(); ++index) {
        if (!elf::mayLoadPcLiteral(instructions[index].first)) continue;
        const std::optional<elf::PcLiteral> load = elf::pcLiteral(instructions[index]);
        if (!load || !load->coreRegister) continue;
        const std::optional<std::uint32_t> literal = code.word(load->address);
        if (literal && block.holds(*literal) && !takenAsNumber(instructions, index, *load->coreRegister)) {
            findings.add(instructions[index].address);
        }
    }
}

}  // namespace

std::vector<std::u16string> addressWarnings(const ConversionJob& job, const TextWords& textWords,
                                            WarningDetail detail, std::vector<ThumbInstruction>& walked) {
    if (job.platform == TargetPlatform::MMPlus) {
        CodeFindings findings(job, MipsHighHalves);
        findMipsHighHalves(job, textWords, findings);
        return findings.lines(detail);
    }
    if (job.platform == TargetPlatform::CMM2) {
        CodeFindings findings(job, ArmLiteralAddresses);
        findArmLiteralAddresses(job, textWords, findings, walked);
        return findings.lines(detail);
    }
    return {};
}

}  // namespace elf
