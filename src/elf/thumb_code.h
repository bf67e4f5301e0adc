#pragma once
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "elf/text_words.h"

namespace elf {

// The halfwords of a CMM2 .text, read from its words as the file holds them.
struct ThumbCode {
    std::uint32_t textAddr;
    const TextWords& words;

    std::optional<std::uint32_t> word(std::uint32_t address) const;
    std::optional<std::uint16_t> halfword(std::uint32_t address) const;
    std::optional<std::uint8_t> byte(std::uint32_t address) const;
};

// One Thumb instruction: its first halfword, and the second one of a 32-bit instruction.
struct ThumbInstruction {
    std::uint32_t address = 0;
    std::uint16_t first = 0;
    std::uint16_t second = 0;
    std::uint32_t spanEnd = 0;  // the end of the function it was found in

    bool isLong() const;
    std::uint32_t next() const;
};

// A pc-relative load of a word from the code: a literal of the literal pool.
struct PcLiteral {
    std::uint32_t address = 0;
    std::uint32_t size = 0;
    // The loaded core register, for a load of one whole word into one (ldr); else none.
    std::optional<std::uint16_t> coreRegister;
};

std::optional<PcLiteral> pcLiteral(const ThumbInstruction& instruction);

// Whether the instruction moves the core register into the FPU (vmov s, r or vmov d, r, r).
bool movesToFpu(const ThumbInstruction& instruction, std::uint16_t reg);

// The target of a bl, b.w or conditional b.w, if the instruction is one.
std::optional<std::uint32_t> branchTarget(const ThumbInstruction& instruction);

// [start, end) of a piece of .text.
using CodeSpan = std::pair<std::uint32_t, std::uint32_t>;

// The instructions of the spans (sorted by start; code that several share counts once), in
// address order. The data that a compiler puts among the instructions is no instruction and
// is left out: the literals that pc-relative loads read, and the table after a tbb or tbh.
// Read as instructions, such data looks like anything, a literal load among others.
std::vector<ThumbInstruction> thumbInstructions(const ThumbCode& code, const std::vector<CodeSpan>& spans);

}  // namespace elf
