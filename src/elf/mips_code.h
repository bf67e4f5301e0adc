#pragma once
#include <cstdint>
#include <optional>
#include <vector>

namespace elf {

// What a MIPS32 `lui` builds, as the instructions after it tell: gcc and the assembler finish
// an address with the signed low half of an addiu or of a load's or store's offset, and a
// number whose low half has bit 15 set with an ori; a number can go into the FPU (mtc1).
struct HighHalfUse {
    enum Kind { Unknown, Number, Address } kind = Unknown;
    std::uint32_t address = 0;  // for Address: the whole address formed
};

// For the `lui` at index of words: how its register is used before anything else writes it,
// up to the delay slot of the first jump or branch.
HighHalfUse highHalfUse(const std::vector<std::uint32_t>& words, std::size_t index);

// The target of a jal or bal at address, if the word is one.
std::optional<std::uint32_t> mipsCallTarget(std::uint32_t word, std::uint32_t address);

}  // namespace elf
