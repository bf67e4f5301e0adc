/*
 * Reads raw MIPS32 words by their bit fields to tell what a lui's register is used for, whether a
 * stretch of words may read a register, and where a call goes. MipsWord splits a word, small
 * predicates classify it, and the public functions combine the two. No state is kept between
 * calls, and the scans go in word order without following branches.
 */
#include "elf/mips_code.h"

#include <algorithm>

namespace elf {

namespace {

// The fields of a MIPS32 instruction word.
struct MipsWord {
    // The accessors slice the word whatever its format, so a field means a register only once the
    // opcode has been checked.
    std::uint32_t word;

    std::uint32_t opcode() const { return word >> 26; }
    std::uint32_t rs() const { return (word >> 21) & 0x1F; }
    std::uint32_t rt() const { return (word >> 16) & 0x1F; }
    std::uint32_t rd() const { return (word >> 11) & 0x1F; }
    std::uint32_t function() const { return word & 0x3F; }
    // Sign-extended but returned unsigned, so that a plain addition wraps to the right result:
    // 0xFFFC becomes 0xFFFFFFFC, and adding it subtracts 4.
    std::uint32_t lowHalf() const { return static_cast<std::uint32_t>(static_cast<std::int16_t>(word & 0xFFFF)); }
};

constexpr std::uint32_t Special = 0;
constexpr std::uint32_t RegImm = 1;
constexpr std::uint32_t Jump = 2;
constexpr std::uint32_t JumpAndLink = 3;
constexpr std::uint32_t BranchFirst = 4;  // beq, bne, blez, bgtz
constexpr std::uint32_t BranchLast = 7;
constexpr std::uint32_t ImmediateFirst = 8;  // addi .. lui
constexpr std::uint32_t Addiu = 9;
constexpr std::uint32_t Ori = 13;
constexpr std::uint32_t ImmediateLast = 15;
constexpr std::uint32_t Cop1 = 17;
constexpr std::uint32_t Special2 = 28;
constexpr std::uint32_t Special3 = 31;
constexpr std::uint32_t BranchLikelyFirst = 20;
constexpr std::uint32_t BranchLikelyLast = 23;
constexpr std::uint32_t LoadFirst = 32;  // lb .. lwr
constexpr std::uint32_t LoadLast = 38;
constexpr std::uint32_t StoreFirst = 40;  // sb .. swr
constexpr std::uint32_t StoreLast = 46;
constexpr std::uint32_t LoadLinked = 48;
constexpr std::uint32_t LoadsLast = 55;      // ll, lwc1, lwc2, pref, ldc1, ldc2
constexpr std::uint32_t Cop1MovesEnd = 8;    // mfc1 .. mthc1: the moves to and from a register
constexpr std::uint32_t FpuLoadStore[] = {49, 53, 57, 61};  // lwc1, ldc1, swc1, sdc1
constexpr std::uint32_t Cop1MoveTo = 4;                     // mtc1
constexpr std::uint32_t Cop1MoveToHigh = 7;                 // mthc1
constexpr std::uint32_t Cop1Branch = 8;
constexpr std::uint32_t JumpRegister = 8;
constexpr std::uint32_t JumpAndLinkRegister = 9;
constexpr std::uint32_t ReturnAddress = 31;
constexpr std::uint32_t BranchAndLinkFirst = 0x10;  // bltzal .. bgezall
constexpr std::uint32_t BranchAndLinkLast = 0x13;
constexpr std::uint32_t BranchAndLink = 0x11;  // bgezal $zero: bal
constexpr std::uint32_t JumpIndexMask = 0x03FFFFFF;
constexpr std::uint32_t RegionMask = 0xF0000000;
// An address's use comes within a few instructions of its lui, as gcc schedules them.
constexpr std::size_t UseReach = 16;

bool inRange(std::uint32_t value, std::uint32_t first, std::uint32_t last) { return value >= first && value <= last; }

bool addressesMemory(const MipsWord& instruction) {
    const std::uint32_t opcode = instruction.opcode();
    return inRange(opcode, LoadFirst, LoadLast) || inRange(opcode, StoreFirst, StoreLast) || opcode == LoadLinked ||
           std::find(std::begin(FpuLoadStore), std::end(FpuLoadStore), opcode) != std::end(FpuLoadStore);
}

bool movesToFpu(const MipsWord& instruction) {
    return instruction.opcode() == Cop1 &&
           (instruction.rs() == Cop1MoveTo || instruction.rs() == Cop1MoveToHigh);
}

bool writes(const MipsWord& instruction, std::uint32_t reg) {
    const std::uint32_t opcode = instruction.opcode();
    if (opcode == Special || opcode == Special2) return instruction.rd() == reg;
    // Some instructions of this opcode put their result into rd (seb) and others into rt (ext), so
    // a match in either field counts as a write.
    if (opcode == Special3) return instruction.rd() == reg || instruction.rt() == reg;
    if (inRange(opcode, ImmediateFirst, ImmediateLast) || inRange(opcode, LoadFirst, LoadLast) ||
        opcode == LoadLinked) {
        return instruction.rt() == reg;
    }
    // RegImm keeps the kind of branch in the rt field. The linking kinds and jal write $ra without
    // naming it in a register field; jalr names its link register in rd and is covered above.
    const bool links = opcode == JumpAndLink ||
                       (opcode == RegImm && inRange(instruction.rt(), BranchAndLinkFirst, BranchAndLinkLast));
    return links && reg == ReturnAddress;
}

bool hasDelaySlot(const MipsWord& instruction) {
    const std::uint32_t opcode = instruction.opcode();
    // Jumps through a register share opcode 0 with plain arithmetic, so only the function field
    // tells them apart.
    if (opcode == Special) {
        return instruction.function() == JumpRegister || instruction.function() == JumpAndLinkRegister;
    }
    return opcode == RegImm || opcode == Jump || opcode == JumpAndLink || inRange(opcode, BranchFirst, BranchLast) ||
           inRange(opcode, BranchLikelyFirst, BranchLikelyLast) || (opcode == Cop1 && instruction.rs() == Cop1Branch);
}

}  // namespace

// The word at index is taken to be a lui without a check, and index must lie within words.
HighHalfUse highHalfUse(const TextWords& words, std::size_t index) {
    const MipsWord lui{words[index]};
    const std::uint32_t reg = lui.rt();
    const std::uint32_t high = (lui.word & 0xFFFF) << 16;
    // At most 16 words after the lui are examined, fewer at the end of the code.
    std::size_t end = std::min(words.size(), index + 1 + UseReach);
    for (std::size_t at = index + 1; at < end; ++at) {
        const MipsWord instruction{words[at]};
        if (instruction.rs() == reg && instruction.opcode() == Addiu) {
            // The low half is signed, so the sum can fall below the lui's value: 0x9D01 with low
            // half 0x8000 gives 0x9D010000 - 0x8000 = 0x9D008000. The destination may differ from
            // the lui's register, so it is reported.
            return {HighHalfKind::Address, high + instruction.lowHalf(), instruction.rt()};
        }
        if (instruction.rs() == reg && addressesMemory(instruction)) {
            // The address exists only inside the memory access, so there is no register to report.
            return {HighHalfKind::Address, high + instruction.lowHalf(), std::nullopt};
        }
        const bool finishedAsNumber = instruction.opcode() == Ori && instruction.rs() == reg;
        if (finishedAsNumber || (movesToFpu(instruction) && instruction.rt() == reg)) {
            return {HighHalfKind::Number, 0, std::nullopt};
        }
        // This must follow the checks for uses, because one instruction can do both: lw $v0,
        // 16($v0) uses the high half and then overwrites it.
        if (writes(instruction, reg)) break;
        // The delay slot still runs with the register intact, so it is the last word examined: a
        // jal at 10 sets end to 12, and 11 is still looked at. The minimum keeps a later branch
        // from extending the search.
        if (hasDelaySlot(instruction)) end = std::min(end, at + 2);
    }
    // No deciding use was found, so the kind stays Unknown, as when addu $v0, $v0, $a0 overwrites
    // the register.
    return {};
}

bool mayRead(const TextWords& words, std::size_t first, std::size_t last, std::uint32_t reg) {
    // An end beyond the code is clamped, and an empty range reads nothing.
    for (std::size_t index = first; index < std::min(last, words.size()); ++index) {
        const MipsWord instruction{words[index]};
        const std::uint32_t opcode = instruction.opcode();
        // The 26 index bits fill the places of rs and rt here and could match the register number
        // by chance.
        if (opcode == Jump || opcode == JumpAndLink) continue;
        // In these formats rt is not a general register being read, so only rs counts: lw $t9,
        // 8($sp) does not read $t9, but sw $t9, 8($sp) does.
        const bool readsOnlyBase = inRange(opcode, ImmediateFirst, ImmediateLast) ||
                                   inRange(opcode, LoadFirst, LoadLast) || inRange(opcode, LoadLinked, LoadsLast);
        if (opcode == Cop1) {
            // For Cop1 the rs field holds the operation. Values below 8 are moves whose rt is a
            // general register; mfc1, which writes it, is counted too.
            if (instruction.rs() < Cop1MovesEnd && instruction.rt() == reg) return true;
        } else if (instruction.rs() == reg || (!readsOnlyBase && instruction.rt() == reg)) {
            return true;
        }
    }
    return false;
}

std::optional<MipsCall> mipsCall(std::uint32_t word, std::uint32_t address) {
    const MipsWord instruction{word};
    if (instruction.opcode() == JumpAndLink) {
        return MipsCall{((address + 4) & RegionMask) | ((word & JumpIndexMask) << 2), false};
    }
    // Only bgezal on $zero is a bal. A linking branch on another register, or a jalr, gives no
    // result.
    if (instruction.opcode() == RegImm && instruction.rs() == 0 && instruction.rt() == BranchAndLink) {
        // The offset counts words from the delay slot: a bal at 0x9D000100 with low half 0xFFFE
        // goes to 0x9D000104 - 8 = 0x9D0000FC.
        return MipsCall{address + 4 + (instruction.lowHalf() << 2), true};
    }
    return std::nullopt;
}

}  // namespace elf
