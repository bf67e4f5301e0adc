/*
 * Goes through .text word by word on MM+ jobs, collects the address of each j whose target lies in
 * .text, and has CodeFindings turn the collection into lines at the requested detail. Each word is
 * tested as if it were an instruction, so a constant in .text with the same bit pattern counts as
 * well.
 */
#include "job/conversion_job.h"
#include "elf/code_findings.h"
#include "elf/layout_warnings.h"

namespace elf {

namespace {

// MIPS32 `j`: opcode 2 in the top six bits, a 26-bit word index within the 256 MB region of
// the instruction after it.
constexpr std::uint32_t OpcodeShift = 26;
constexpr std::uint32_t JumpOpcode = 2;
constexpr std::uint32_t JumpIndexMask = 0x03FFFFFF;
constexpr std::uint32_t RegionMask = 0xF0000000;

constexpr FindingKind Jumps{
    u" j instruction jumps into .text",
    u" j instructions jump into .text",
    u"the call rewrite leaves them as they are, so on the device they jump to an absolute address",
    u"build with -fno-optimize-sibling-calls, which makes tail calls jal",
};

bool isJumpIntoText(const ConversionJob& job, std::uint32_t word, std::uint32_t address) {
    if (word >> OpcodeShift != JumpOpcode) return false;
    // The top four bits come from the address of the delay slot, not of the j itself. At
    // 0x9D000100 the word 0x0B400080 holds index 0x3400080, which shifted is 0x0D000200, so the
    // target is 0x9D000200.
    const std::uint32_t target = ((address + 4) & RegionMask) | ((word & JumpIndexMask) << 2);
    // One unsigned comparison covers both ends: a target below textAddr wraps to a large
    // difference and fails too.
    return target - job.textAddr < job.textSize;
}

}  // namespace

std::vector<std::u16string> jumpWarnings(const ConversionJob& job, const TextWords& textWords,
                                         WarningDetail detail) {
    if (job.platform != TargetPlatform::MMPlus) return {};
    CodeFindings findings(job, Jumps);
    for (std::size_t index = 0; index < textWords.size(); ++index) {
        const std::uint32_t address = job.textAddr + static_cast<std::uint32_t>(4 * index);
        if (isJumpIntoText(job, textWords[index], address)) findings.add(address);
    }
    return findings.lines(detail);
}

}  // namespace elf
