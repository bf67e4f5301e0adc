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

// Whether a first halfword may begin a pc-relative load (ldr, ldr.w, ldrb/ldrh/ldrsb/ldrsh,
// ldrd, vldr): one in ten instructions or so, and only those are decoded. As with mayBranch,
// loops over every instruction ask this first.
constexpr bool mayLoadPcLiteral(std::uint16_t first) {
    return (first & 0xF800) == 0x4800 || (first & 0xFE00) == 0xF800 || (first & 0xFF00) == 0xE900 ||
           (first & 0xFF00) == 0xED00;
}

// The load's literal, into literal; false for any other instruction.
bool decodePcLiteral(const ThumbInstruction& instruction, PcLiteral& literal);

// Asked of every instruction of the code, so the answer for most is found here, without a call;
// the literal comes back through a record of the caller's, which the processor reads back at
// once rather than after the record returned has been copied together.
inline std::optional<PcLiteral> pcLiteral(const ThumbInstruction& instruction) {
    PcLiteral literal;
    if (!mayLoadPcLiteral(instruction.first) || !decodePcLiteral(instruction, literal)) return std::nullopt;
    return literal;
}

// Whether the instruction moves the core register into the FPU (vmov s, r or vmov d, r, r).
bool movesToFpu(const ThumbInstruction& instruction, std::uint16_t reg);

// The target of a bl, b.w or conditional b.w, if the instruction is one.
std::optional<std::uint32_t> decodeBranchTarget(const ThumbInstruction& instruction);

// Whether a first halfword may begin a bl, b.w or b<c>.w. Loops over every instruction ask this
// before they ask for the target: an optional result built for every instruction costs more
// than the decoding.
constexpr bool mayBranch(std::uint16_t first) { return (first & 0xF800) == 0xF000; }

inline std::optional<std::uint32_t> branchTarget(const ThumbInstruction& instruction) {
    if (!mayBranch(instruction.first)) return std::nullopt;
    return decodeBranchTarget(instruction);
}

// [start, end) of a piece of .text.
using CodeSpan = std::pair<std::uint32_t, std::uint32_t>;

// The instructions of the spans (sorted by start; code that several share counts once), in
// address order. The data that a compiler puts among the instructions is no instruction and
// is left out: the literals that pc-relative loads read, and the table after a tbb or tbh.
// Read as instructions, such data looks like anything, a literal load among others.
// They go into found, emptied first, whose memory is kept: a walk after another finds the pages
// of the first already mapped, where a vector of its own would have megabytes of fresh ones.
void thumbInstructions(const ThumbCode& code, const std::vector<CodeSpan>& spans, std::vector<ThumbInstruction>& found);

}  // namespace elf
