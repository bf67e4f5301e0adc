#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "records/mmplus_call.h"
#include "elf/text_words.h"

namespace elf {

// What a MIPS32 `lui` builds, as the instructions after it tell: gcc and the assembler finish
// an address with the signed low half of an addiu or of a load's or store's offset, and a
// number whose low half has bit 15 set with an ori; a number can go into the FPU (mtc1).
enum class HighHalfKind { Unknown, Number, Address };

struct HighHalfUse {
    HighHalfKind kind = HighHalfKind::Unknown;
    std::uint32_t address = 0;  // for Address: the whole address formed
    // For an address an addiu finishes: the register it puts the address into.
    std::optional<std::uint32_t> addressRegister;
};

// For the `lui` at index of words: how its register is used before anything else writes it,
// up to the delay slot of the first jump or branch.
HighHalfUse highHalfUse(const TextWords& words, std::size_t index);

// Whether a word of words[first, last) may read the register: every operand field that can
// name a source counts, so that no read is missed.
bool mayRead(const TextWords& words, std::size_t first, std::size_t last, std::uint32_t reg);

// $t9: code built for abicalls takes its own address from it, to compute $gp.
inline constexpr std::uint32_t CalledFunctionRegister = 25;

// A jal or a bal, and where it goes.
struct MipsCall {
    std::uint32_t target = 0;
    // A bal goes a distance from itself; a jal names a word of the code, which the conversion
    // rewrites into a bal to that word counted from the start of the code.
    bool relative = false;
};

std::optional<MipsCall> mipsCall(std::uint32_t word, std::uint32_t address);

// The jal words that the conversion rewrites (those into the 4 MiB code window at 0x9D000000).
constexpr bool isRewrittenCall(std::uint32_t word) { return (word & basic::JalIntoCodeMask) == basic::JalIntoCode; }

}  // namespace elf
