/*
 * Turns the outcome of a failed call into one line of text, joined from fixed phrases.
 * explainFault puts together what happened, the pc and its place in the block, and for a fault at
 * an outside address at most one note on where that address comes from. Two kinds of address meet
 * here: those of the run, which become block offsets by taking off loadAddress, and link
 * addresses, by which symbols and C lines are found.
 */
#include "emulator/fault_explanation.h"

#include <cstdio>

namespace emulator {
namespace {

constexpr std::string_view ReadOf = "read of ";
constexpr std::string_view WriteTo = "write to ";
constexpr std::string_view JumpTo = "jump to ";
constexpr std::string_view OutsideEverything = " outside the block, its arguments and its stack";
constexpr std::string_view OutsideBlock = " outside the block";
constexpr std::string_view IntoBlockStart = " into the block's own words (";
constexpr std::string_view IntoBlockEnd = ")";
constexpr std::string_view MissingInstruction = "an instruction the core lacks";
constexpr std::string_view MissingFpu =
    " (the MM+ core, MIPS32 release 2, has no FPU: build with -msoft-float, as the kit's toolchain file does)";
constexpr std::string_view BudgetStart = "no return within ";
constexpr std::string_view BudgetEnd = " instructions (--run-steps N allows more); the last one ran";
constexpr std::string_view ExceptionStart = "processor exception ";
constexpr std::string_view AtPc = ", at pc ";
constexpr std::string_view FromPc = ", from pc ";
constexpr std::string_view InFunction = ", in ";
constexpr std::string_view PastArgumentStart = "; that is byte ";
constexpr std::string_view PastArgumentMiddle = " of argument ";
constexpr std::string_view PastArgumentEnd = ", which has ";
constexpr std::string_view ByteUnit = " bytes";
constexpr std::string_view LinkStart = "; ";
constexpr std::string_view LinkMiddle = " is the link address of ";
constexpr std::string_view ReachesData = ": the code reaches its own data by absolute address, ";
constexpr std::string_view ReachesCode = ": the code jumps to an absolute address, ";
constexpr std::string_view HoldsOnlyAtLink = "which holds only for a block stored where it was linked; ";
constexpr std::string_view ArmAdvice = "build with -fPIE, as the kit's toolchain file does";
constexpr std::string_view MipsAdvice =
    "build with the kit's toolchain file (toolchains/mmplus.cmake), as the starter project does";

// The exceptions a block may raise besides those told apart above, by their number in the core.
struct ExceptionName {
    TargetPlatform platform;
    std::uint64_t number;
    // Begins with a space, because it is put straight after the number.
    std::string_view name;
};
constexpr ExceptionName ExceptionNames[] = {
    {TargetPlatform::CMM2, 2, " (a supervisor call, svc)"},
    {TargetPlatform::CMM2, 4, " (a data abort: an unaligned address for this instruction)"},
    {TargetPlatform::CMM2, 7, " (a breakpoint, bkpt)"},
    {TargetPlatform::MMPlus, 12, " (an address error on a load: an unaligned address)"},
    {TargetPlatform::MMPlus, 13, " (an address error on a store: an unaligned address)"},
    {TargetPlatform::MMPlus, 17, " (a syscall)"},
    {TargetPlatform::MMPlus, 18, " (a break)"},
    {TargetPlatform::MMPlus, 21, " (an integer overflow of add or sub)"},
    {TargetPlatform::MMPlus, 22, " (a trap)"},
};

std::string_view exceptionName(TargetPlatform platform, std::uint64_t number) {
    for (const ExceptionName& known : ExceptionNames) {
        if (known.platform == platform && known.number == number) return known.name;
    }
    // A number not in the table adds no words, so the message ends with the number itself.
    return {};
}

// These kinds carry an address outside the block in faultAddress, which can be compared with link
// addresses and argument ranges. An Exception keeps its number in that field, so it must stay out
// of here.
bool reachesMemory(FaultKind kind) {
    return kind == FaultKind::ReadOutside || kind == FaultKind::WriteOutside || kind == FaultKind::JumpOutside;
}

std::string quoted(const std::string& name) { return "'" + name + "'"; }

// The place of an address of the run: the byte of the block, its function and C line.
std::string placeOf(std::uint64_t address, std::uint32_t loadAddress, const CodeLayout& layout, const ElfFacts& facts) {
    // A pc below the block would wrap to a huge offset. With no place to tell, the message shows
    // the pc alone.
    if (address < loadAddress) return {};
    const CodeSpan* span = layout.spanAtOffset(address - loadAddress);
    if (span == nullptr) return {};
    // With loadAddress 0x1000, a span starting at 0x40 and linked at 0x200, address 0x1048 is byte
    // 8 of the span and link address 0x208. Symbols and lines know only the link address, so the
    // run's address must be converted before either lookup.
    const std::uint64_t inSpan = address - loadAddress - span->start;
    std::string text = " (" + layout.byteOf(*span, inSpan);
    const auto link = static_cast<std::uint32_t>(span->linkAddress + inSpan);
    if (const ElfSymbol* symbol = facts.symbolAt(link)) text += std::string(InFunction) + symbol->name;
    if (const std::optional<SourceLine> line = facts.lines.lineAt(link)) {
        text += ", " + line->file + ":" + std::to_string(line->line);
    }
    return text + ")";
}

std::string whatHappened(const CallOutcome& outcome, std::uint32_t loadAddress, const CodeLayout& layout,
                         std::uint64_t budget) {
    const std::string address = hexAddress(outcome.faultAddress);
    switch (outcome.faultKind) {
        case FaultKind::ReadOutside: return std::string(ReadOf) + address + std::string(OutsideEverything);
        case FaultKind::WriteOutside: return std::string(WriteTo) + address + std::string(OutsideEverything);
        case FaultKind::JumpOutside: return std::string(JumpTo) + address + std::string(OutsideBlock);
        case FaultKind::WriteIntoBlock: {
            // The layout counts from the first stored word, hence loadAddress is taken off before
            // the lookup and the span's start after it.
            const CodeSpan* span = layout.spanAtOffset(outcome.faultAddress - loadAddress);
            const std::string byte = span ? layout.byteOf(*span, outcome.faultAddress - loadAddress - span->start) : "";
            return std::string(WriteTo) + address + std::string(IntoBlockStart) + byte + std::string(IntoBlockEnd);
        }
        case FaultKind::MissingInstruction:
            // The FPU hint fits only the MM+ core; for another platform the empty view adds
            // nothing.
            return std::string(MissingInstruction) +
                   std::string(layout.platform == TargetPlatform::MMPlus ? MissingFpu : std::string_view());
        case FaultKind::BudgetExhausted:
            return std::string(BudgetStart) + std::to_string(budget) + std::string(BudgetEnd);
        case FaultKind::RegisterChanged:
            return outcome.faultWhat;
        case FaultKind::Exception:
            // For this kind faultAddress is the exception's number, so it is printed in decimal
            // and not as the hex address made above.
            return std::string(ExceptionStart) + std::to_string(outcome.faultAddress) +
                   std::string(exceptionName(layout.platform, outcome.faultAddress));
        case FaultKind::Setup:
        // explainFault returns before calling here for these two kinds, so the fallback below
        // serves only as a last resort.
        case FaultKind::None: break;
    }
    return outcome.fault;
}

// An address just past an argument's memory: the code ran over its end.
constexpr std::uint64_t PastArgumentReach = 0x1000;
// Example: argument 2 lies at 0x2000 with 16 bytes and the fault is at 0x2010. The end is 0x2010,
// so the note tells of byte 16 of argument 2, which has 16 bytes. Bytes count from 0 and arguments
// from 1. The first range that fits, in argument order, is the one named.
std::string pastArgument(const CallOutcome& outcome) {
    for (std::size_t index = 0; index < outcome.argumentRanges.size(); ++index) {
        const MemoryRange& range = outcome.argumentRanges[index];
        // Widened to 64 bits first, so that a range reaching the top of the 32-bit address space
        // does not get an end of 0.
        const std::uint64_t end = std::uint64_t{range.start} + range.size;
        // The comparison with end comes first, since the difference would wrap for an address
        // below it.
        if (outcome.faultAddress < end || outcome.faultAddress - end >= PastArgumentReach) continue;
        return std::string(PastArgumentStart) + std::to_string(outcome.faultAddress - range.start) +
               std::string(PastArgumentMiddle) + std::to_string(index + 1) + std::string(PastArgumentEnd) +
               std::to_string(range.size) + std::string(ByteUnit);
    }
    return {};
}

// An address that the block's own words have in the ELF file: the code was linked to reach it there.
std::string linkAddressNote(const CallOutcome& outcome, const CodeLayout& layout, const ElfFacts& facts) {
    // Here the run's fault address is read as if it were a link address. Code that kept an
    // absolute address from linking goes to that place even though the block is stored elsewhere,
    // and so the two coincide.
    const CodeSpan* span = layout.spanAtLinkAddress(outcome.faultAddress);
    if (span == nullptr) return {};
    const auto link = static_cast<std::uint32_t>(outcome.faultAddress);
    std::string text = std::string(LinkStart) + hexAddress(link) + std::string(LinkMiddle) +
                       layout.byteOf(*span, link - span->linkAddress);
    if (const ElfSymbol* symbol = facts.symbolAt(link)) text += " (" + quoted(symbol->name) + ")";
    // Only reads, writes and jumps outside get this far, so whatever is not a jump is an access to
    // data.
    text += outcome.faultKind == FaultKind::JumpOutside ? ReachesCode : ReachesData;
    text += HoldsOnlyAtLink;
    text += layout.platform == TargetPlatform::CMM2 ? ArmAdvice : MipsAdvice;
    return text;
}

}  // namespace

// Pads to eight digits, so 0x200 becomes 0x00000200. A wider value takes up to sixteen, which with
// the prefix and the final zero makes 19 characters, within the buffer.
std::string hexAddress(std::uint64_t address) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%08llX", static_cast<unsigned long long>(address));
    return text;
}

std::string explainFault(const CallOutcome& outcome, std::uint32_t loadAddress, const CodeLayout& layout,
                         const ElfFacts& facts, std::uint64_t instructionBudget) {
    // These kinds have no pc or address worth explaining; the text already in the outcome is
    // handed on unchanged.
    if (outcome.faultKind == FaultKind::Setup || outcome.faultKind == FaultKind::None) return outcome.fault;
    std::string line = whatHappened(outcome, loadAddress, layout, instructionBudget);
    // For a jump, faultPc is the instruction that jumped and not the place it reached, hence the
    // other wording.
    line += outcome.faultKind == FaultKind::JumpOutside ? FromPc : AtPc;
    line += hexAddress(outcome.faultPc);
    line += placeOf(outcome.faultPc, loadAddress, layout, facts);
    if (reachesMemory(outcome.faultKind)) {
        const std::string note = linkAddressNote(outcome, layout, facts);
        // The link address note wins, because it names a cause in the build; nearness to an
        // argument is looked at only without it.
        line += note.empty() ? pastArgument(outcome) : note;
    }
    return line;
}

}  // namespace emulator
