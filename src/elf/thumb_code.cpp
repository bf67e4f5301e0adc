#include "elf/thumb_code.h"

#include <algorithm>
#include <utility>

namespace elf {

namespace {

constexpr std::uint32_t LongInstructionMin = 0x1D;  // first halfwords 0b11101..0b11111: 32 bits

// The pc-relative loads, each with the bits that tell it and the bit that adds its offset.
constexpr std::uint16_t LdrLiteralMask = 0xF800;  // LDR Rt, [pc, #imm8 * 4]
constexpr std::uint16_t LdrLiteral = 0x4800;
constexpr std::uint16_t LdrWideLiteralMask = 0xFF7F;  // LDR.W Rt, [pc, #+/-imm12]
constexpr std::uint16_t LdrWideLiteral = 0xF85F;
constexpr std::uint16_t LdrNarrowLiteralMask = 0xFE5F;  // LDRB, LDRH, LDRSB, LDRSH Rt, [pc, #+/-imm12]
constexpr std::uint16_t LdrNarrowLiteral = 0xF81F;
constexpr std::uint16_t LdrHalfwordBit = 0x0020;
constexpr std::uint16_t LdrdLiteralMask = 0xFF7F;  // LDRD Rt, Rt2, [pc, #+/-imm8 * 4]
constexpr std::uint16_t LdrdLiteral = 0xE95F;
constexpr std::uint16_t VldrLiteralMask = 0xFF3F;  // VLDR Sd or Dd, [pc, #+/-imm8 * 4]
constexpr std::uint16_t VldrLiteral = 0xED1F;
constexpr std::uint16_t VldrCoprocessorMask = 0x0E00;
constexpr std::uint16_t VldrCoprocessor = 0x0A00;
constexpr std::uint16_t VldrDoubleBit = 0x0100;
constexpr std::uint16_t AddOffsetBit = 0x0080;

// TBB [pc, Rm] and TBH [pc, Rm, lsl #1]: a table of byte or halfword offsets follows.
constexpr std::uint16_t TableBranch = 0xE8DF;
constexpr std::uint16_t TableBranchSecondMask = 0xFFE0;
constexpr std::uint16_t TableBranchSecond = 0xF000;
constexpr std::uint16_t TableHalfwordBit = 0x0010;

// VMOV Sn, Rt and VMOV Dm (or Sm, Sm+1), Rt, Rt2.
constexpr std::uint16_t VmovSingleMask = 0xFFF0;
constexpr std::uint16_t VmovSingle = 0xEE00;
constexpr std::uint16_t VmovSingleSecondMask = 0x0F7F;
constexpr std::uint16_t VmovSingleSecond = 0x0A10;
constexpr std::uint16_t VmovPairMask = 0xFFF0;
constexpr std::uint16_t VmovPair = 0xEC40;
constexpr std::uint16_t VmovPairSecondMask = 0x0ED0;
constexpr std::uint16_t VmovPairSecond = 0x0A10;

// BL, B.W and B<c>.W: the second halfword tells them apart; a condition 111x is no branch.
constexpr std::uint16_t BranchFirstMask = 0xF800;
constexpr std::uint16_t BranchFirst = 0xF000;
constexpr std::uint16_t BranchKindMask = 0xD000;
constexpr std::uint16_t BranchWithLink = 0xD000;
constexpr std::uint16_t BranchWide = 0x9000;
constexpr std::uint16_t BranchConditional = 0x8000;
constexpr std::uint16_t ConditionAlwaysMask = 0x0380;
constexpr std::uint16_t ConditionAlways = 0x0380;

std::uint32_t literalBase(const ThumbInstruction& instruction) { return (instruction.address + 4) & ~3u; }

std::uint32_t offsetFrom(std::uint32_t base, std::uint16_t first, std::uint32_t offset) {
    return (first & AddOffsetBit) ? base + offset : base - offset;
}

std::uint32_t signExtend(std::uint32_t value, int bits) {
    const std::uint32_t sign = 1u << (bits - 1);
    return (value ^ sign) - sign;
}

// The end of the offset table after a tbb or tbh: the lowest place a branch of it goes to,
// which is where the code after the table begins. An entry that would end the table before
// itself is the padding after an odd number of bytes.
std::optional<std::uint32_t> branchTableEnd(const ThumbCode& code, const ThumbInstruction& instruction) {
    if (instruction.first != TableBranch || (instruction.second & TableBranchSecondMask) != TableBranchSecond) {
        return std::nullopt;
    }
    const bool halfwords = (instruction.second & TableHalfwordBit) != 0;
    const std::uint64_t table = std::uint64_t{instruction.address} + 4;
    std::uint64_t end = instruction.spanEnd;
    for (std::uint64_t at = table; at < end; at += halfwords ? 2 : 1) {
        const auto place = static_cast<std::uint32_t>(at);
        const std::optional<std::uint16_t> entry =
            halfwords ? code.halfword(place) : std::optional<std::uint16_t>(code.byte(place));
        if (!entry || table + 2u * *entry < at + (halfwords ? 2 : 1)) break;
        end = std::min<std::uint64_t>(end, table + 2u * *entry);
    }
    return static_cast<std::uint32_t>(std::max(end, table));
}

struct ThumbWalk {
    ThumbWalk(const ThumbCode& code, std::vector<ThumbInstruction>& found)
        : code(code), literalWords(code.words.size()), found(found) {}

    const ThumbCode& code;
    std::vector<bool> literalWords;  // by word of .text
    std::vector<ThumbInstruction>& found;

    bool isLiteral(std::uint32_t address) const {
        const std::uint32_t index = (address - code.textAddr) / 4;
        return index < literalWords.size() && literalWords[index];
    }

    void markLiteral(const PcLiteral& literal) {
        const std::uint64_t end = std::uint64_t{literal.address} + literal.size;
        for (std::uint64_t word = literal.address & ~3u; word < end; word += 4) {
            const std::uint32_t index = (static_cast<std::uint32_t>(word) - code.textAddr) / 4;
            if (index < literalWords.size()) literalWords[index] = true;
        }
    }

    // The place after what begins at address; the same address when nothing more can be read.
    // The instruction is made whole before it is stored, and a load is decoded apart: a record
    // written in parts and then read whole keeps the processor waiting on every instruction.
    std::uint32_t step(std::uint32_t address, std::uint32_t spanEnd) {
        const std::uint32_t word = address & ~3u;
        if (isLiteral(word)) return word + 4;
        const std::optional<std::uint16_t> first = code.halfword(address);
        if (!first) return address;
        std::uint16_t second = 0;
        if ((*first >> 11) >= LongInstructionMin) {
            const std::optional<std::uint16_t> more = code.halfword(address + 2);
            if (!more) return address;
            second = *more;
        }
        const ThumbInstruction& instruction = found.emplace_back(ThumbInstruction{address, *first, second, spanEnd});
        if (mayLoadPcLiteral(instruction.first)) markLiteralOf(instruction);
        return branchTableEnd(code, instruction).value_or(instruction.next());
    }

    void markLiteralOf(const ThumbInstruction& instruction) {
        PcLiteral literal;
        if (decodePcLiteral(instruction, literal)) markLiteral(literal);
    }

    // A literal read by a load after it (an ldr.w can reach back) was taken for code before.
    void dropLiteralWords() {
        std::erase_if(found, [this](const ThumbInstruction& instruction) { return isLiteral(instruction.address); });
    }
};

// At most one instruction per halfword of .text that the spans cover, each read once: room
// for them all is made at once, so that the instructions of a large .text are not copied over
// and over as they are found.
std::size_t mostInstructions(const ThumbCode& code, const std::vector<CodeSpan>& spans) {
    const std::uint64_t textEnd = std::uint64_t{code.textAddr} + 4 * std::uint64_t{code.words.size()};
    std::uint64_t covered = 0;
    std::uint64_t coveredUpTo = code.textAddr;
    for (const auto& [start, end] : spans) {
        const std::uint64_t from = std::max<std::uint64_t>(start, coveredUpTo);
        const std::uint64_t to = std::min<std::uint64_t>(end, textEnd);
        if (to > from) covered += to - from + 2;
        coveredUpTo = std::max(coveredUpTo, to);
    }
    return static_cast<std::size_t>(std::min<std::uint64_t>(covered / 2, 2 * std::uint64_t{code.words.size()}));
}

}  // namespace

std::optional<std::uint32_t> ThumbCode::word(std::uint32_t address) const {
    const std::uint32_t offset = address - textAddr;
    if (offset % 4 != 0 || offset / 4 >= words.size()) return std::nullopt;
    return words[offset / 4];
}

std::optional<std::uint16_t> ThumbCode::halfword(std::uint32_t address) const {
    const std::optional<std::uint32_t> holding = word(address & ~3u);
    if (!holding) return std::nullopt;
    return static_cast<std::uint16_t>(*holding >> (address & 2 ? 16 : 0));
}

std::optional<std::uint8_t> ThumbCode::byte(std::uint32_t address) const {
    const std::optional<std::uint16_t> holding = halfword(address & ~1u);
    if (!holding) return std::nullopt;
    return static_cast<std::uint8_t>(*holding >> (address & 1 ? 8 : 0));
}

bool ThumbInstruction::isLong() const { return (first >> 11) >= LongInstructionMin; }

std::uint32_t ThumbInstruction::next() const { return address + (isLong() ? 4 : 2); }

bool decodePcLiteral(const ThumbInstruction& instruction, PcLiteral& literal) {
    const std::uint16_t first = instruction.first;
    const std::uint16_t second = instruction.second;
    const std::uint32_t base = literalBase(instruction);
    if ((first & LdrLiteralMask) == LdrLiteral) {
        literal = PcLiteral{base + 4u * (first & 0xFF), 4, static_cast<std::uint16_t>((first >> 8) & 7)};
    } else if ((first & LdrWideLiteralMask) == LdrWideLiteral) {
        literal = PcLiteral{offsetFrom(base, first, second & 0xFFFu), 4, static_cast<std::uint16_t>(second >> 12)};
    } else if ((first & LdrNarrowLiteralMask) == LdrNarrowLiteral) {
        literal = PcLiteral{offsetFrom(base, first, second & 0xFFFu), (first & LdrHalfwordBit) ? 2u : 1u, std::nullopt};
    } else if ((first & LdrdLiteralMask) == LdrdLiteral) {
        literal = PcLiteral{offsetFrom(base, first, 4u * (second & 0xFF)), 8, std::nullopt};
    } else if ((first & VldrLiteralMask) == VldrLiteral && (second & VldrCoprocessorMask) == VldrCoprocessor) {
        literal = PcLiteral{offsetFrom(base, first, 4u * (second & 0xFF)), (second & VldrDoubleBit) ? 8u : 4u,
                            std::nullopt};
    } else {
        return false;
    }
    return true;
}

bool movesToFpu(const ThumbInstruction& instruction, std::uint16_t reg) {
    const std::uint16_t first = instruction.first;
    const std::uint16_t second = instruction.second;
    if ((first & VmovSingleMask) == VmovSingle && (second & VmovSingleSecondMask) == VmovSingleSecond) {
        return (second >> 12) == reg;
    }
    if ((first & VmovPairMask) == VmovPair && (second & VmovPairSecondMask) == VmovPairSecond) {
        return (second >> 12) == reg || (first & 0xF) == reg;
    }
    return false;
}

std::optional<std::uint32_t> decodeBranchTarget(const ThumbInstruction& instruction) {
    const std::uint16_t first = instruction.first;
    const std::uint16_t second = instruction.second;
    if ((first & BranchFirstMask) != BranchFirst) return std::nullopt;
    const std::uint32_t sign = (first >> 10) & 1;
    const std::uint32_t j1 = (second >> 13) & 1;
    const std::uint32_t j2 = (second >> 11) & 1;
    const std::uint32_t kind = second & BranchKindMask;
    const std::uint32_t pc = instruction.address + 4;
    if (kind == BranchWithLink || kind == BranchWide) {
        const std::uint32_t i1 = ~(j1 ^ sign) & 1;
        const std::uint32_t i2 = ~(j2 ^ sign) & 1;
        const std::uint32_t offset =
            sign << 24 | i1 << 23 | i2 << 22 | (first & 0x3FFu) << 12 | (second & 0x7FFu) << 1;
        return pc + signExtend(offset, 25);
    }
    if (kind == BranchConditional && (first & ConditionAlwaysMask) != ConditionAlways) {
        const std::uint32_t offset = sign << 20 | j2 << 19 | j1 << 18 | (first & 0x3Fu) << 12 | (second & 0x7FFu) << 1;
        return pc + signExtend(offset, 21);
    }
    return std::nullopt;
}

void thumbInstructions(const ThumbCode& code, const std::vector<CodeSpan>& spans, std::vector<ThumbInstruction>& found) {
    found.clear();
    ThumbWalk walk(code, found);
    found.reserve(mostInstructions(code, spans));
    std::uint32_t walkedUpTo = 0;
    for (const auto& [start, end] : spans) {
        for (std::uint32_t address = std::max(start, walkedUpTo); address < end;) {
            const std::uint32_t next = walk.step(address, end);
            if (next <= address) break;
            address = next;
            walkedUpTo = std::max(walkedUpTo, address);
        }
    }
    walk.dropLiteralWords();
}

}  // namespace elf
