#pragma once
#include <cstdint>

// A MIPS jal into the 4 MB code window at 0x0D000000 names an absolute word index, which is
// wrong once the interpreter loads the block elsewhere. It becomes a bal whose distance is
// counted from the word after it, taking the counted words to start on that window's boundary.
namespace basic {

inline constexpr std::uint32_t JalIntoCodeMask = 0xFFF00000;
inline constexpr std::uint32_t JalIntoCode = 0x0F400000;
inline constexpr std::uint32_t TargetWordMask = 0x000FFFFF;
// 0x10000 keeps a backward distance from going negative; the -1 skips the branch's own word.
inline constexpr std::uint32_t DistanceBias = 0xFFFF;
inline constexpr std::uint32_t BranchAndLink = 0x04110000;

// wordIndex: how many words were counted before this one.
constexpr std::uint32_t rewriteMmplusCall(std::uint32_t word, std::int32_t wordIndex) {
    if ((word & JalIntoCodeMask) != JalIntoCode) return word;
    return ((word & TargetWordMask) - static_cast<std::uint32_t>(wordIndex) + DistanceBias) | BranchAndLink;
}

}  // namespace basic
