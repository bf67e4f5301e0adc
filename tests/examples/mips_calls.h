#pragma once
#include <cstddef>
#include <cstdint>

// MIPS32 encodings, decoded here from the instruction set rather than from the converter.

// jal: opcode 3, the word index of the target in the low 26 bits.
inline bool isJal(std::uint32_t word) { return word >> 26 == 3; }
// j: opcode 2, the same target field.
inline bool isJump(std::uint32_t word) { return word >> 26 == 2; }

// The target of a j or jal at the address: the 256 MB region of its delay slot and the field.
inline std::uint32_t jumpTarget(std::uint32_t word, std::uint32_t address) {
    return ((address + 4) & 0xF0000000u) | ((word & 0x03FFFFFFu) << 2);
}

// The jal words whose targets lie in 0x9D000000 to 0x9D3FFFFF: the top twelve bits are 0x0F4.
inline bool callsIntoCodeRange(std::uint32_t word) { return word >> 20 == 0x0F4; }

// bal is bgezal with rs 0 and rt 17; its low 16 bits count words from the word after it.
inline bool isBal(std::uint32_t word) { return (word & 0xFFFF0000u) == 0x04110000u; }
inline std::int64_t balTargetIndex(std::uint32_t word, std::size_t index) {
    return static_cast<std::int64_t>(index) + 1 + static_cast<std::int16_t>(word & 0xFFFFu);
}
