// The findings on instructions that need more than one instruction to tell: literal words and
// lui high halves that hold numbers rather than addresses, and the calls of JOIN blocks.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "job/conversion_job.h"
#include "elf/layout_warnings.h"
#include "support/elf_builder.h"
#include "support/test_files.h"

using namespace elf;

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr std::uint16_t MachineArm = 40;
constexpr std::uint16_t MachineMips = 8;
// With the code at address 0, small literals such as 0, 4 and 8 are addresses inside .text, so
// each of them would be reported if nothing showed it to be a number.
constexpr std::uint32_t ArmText = 0;
constexpr std::uint32_t MipsText = 0x9D000000;
constexpr std::uint8_t GlobalFunction = 0x12;
constexpr std::uint8_t LocalFunction = 0x02;

struct CodeWarningsTest : ::testing::Test {
    TempDir dir;
    PinnedClock clock;

    // Takes the file through the whole job, because the warnings are drawn from a job that has
    // been opened and generated. A step that fails is recorded but does not stop the run. The
    // lines keep the order in which layoutWarnings gives them, which the tests rely on.
    std::vector<std::string> warningsFor(const ElfBuilder& builder, BuildMode mode = BuildMode::Merge,
                                         WarningDetail detail = WarningDetail::Summary) {
        writeBytes(dir.file("prog.elf"), builder.build());
        ConversionJob job(widePath(dir.file("prog.elf")), mode == BuildMode::Merge ? u"Demo" : u"", u"", mode);
        job.delivery.toJobOnly = true;
        EXPECT_GE(job.openElf(), 0);
        job.routineKind = RoutineKind::CSub;
        EXPECT_GE(job.generate(), 0);
        std::vector<std::string> lines;
        for (const std::u16string& line : elf::layoutWarnings(job, detail)) lines.push_back(narrow(line));
        return lines;
    }
};

// Thumb code is a row of little-endian halfwords, so the halfword that comes first in memory is
// the low half of the word. This holds for the two halves of a 32-bit instruction as well.
std::uint32_t halfwords(std::uint32_t low, std::uint32_t high) { return low | high << 16; }

ElfBuilder codeFile(std::uint16_t machine, std::uint32_t text, const std::vector<std::uint32_t>& words) {
    ElfBuilder builder;
    builder.machine = machine;
    builder.addText(text, words);
    return builder;
}

// Thumb code whose literal word, if taken for an address, would be one of the block.
struct LiteralCase {
    const char* label;
    std::vector<std::uint32_t> words;
    bool found;
};

class ThumbLiterals : public CodeWarningsTest, public ::testing::WithParamInterface<LiteralCase> {};

TEST_P(ThumbLiterals, AreAddressesUnlessTheCodeShowsANumber) {
    ElfBuilder builder = codeFile(MachineArm, ArmText, GetParam().words);
    const auto size = static_cast<std::uint32_t>(4 * GetParam().words.size());
    // The symbol spans every word, the literal pool included, so the pool cannot be told from code
    // by the symbol's size.
    builder.addSymbol({"main", ArmText + 1, size, GlobalFunction, 1});
    const std::vector<std::string> found = warningsFor(builder);
    if (GetParam().found) {
        EXPECT_THAT(found, ElementsAre(HasSubstr("1 ldr instruction loads a literal address of .text or .rodata")));
    } else {
        EXPECT_THAT(found, IsEmpty());
    }
}

constexpr std::uint32_t BxLr = 0x4770;
constexpr std::uint32_t Nop = 0xBF00;

// A Thumb literal load counts from its own address plus 4, rounded down to a multiple of 4. In
// FloatPoolReadAsCode the halfword 0x4B00 lies at 14, so it would read at 16, where the word is 0,
// the start of .text. In PointerReturned the load at 0 reads at 4 + 4 = 8 and finds the value 8,
// which lies in the 12 bytes of code, and nothing marks it as a number.
INSTANTIATE_TEST_SUITE_P(
    Cases, ThumbLiterals,
    ::testing::Values(
        // vldr s15, [pc, #8]; vldr s0, [pc, #8]; bx lr: a pool of 8388608.0f and 0.0f, whose
        // halfword 0x4B00 reads as ldr r3, [pc, #0] of the 0.0f.
        LiteralCase{"FloatPoolReadAsCode",
                    {halfwords(0xEDDF, 0x7A02), halfwords(0xED9F, 0x0A02), halfwords(BxLr, Nop), 0x4B000000, 0},
                    false},
        // tbb [pc, r3] with the byte offsets 2 and 0x4B, padding, bx lr; 0x4B02 reads as
        // ldr r3, [pc, #8], whose word holds 0.
        LiteralCase{"BranchTableReadAsCode",
                    {halfwords(0xE8DF, 0xF003), halfwords(0x4B02, 0x0000), halfwords(BxLr, Nop), 0, 0},
                    false},
        // ldr r3, [pc, #4]; vmov s15, r3; bx lr: the bits of a float.
        LiteralCase{"LiteralMovedToTheFpu",
                    {halfwords(0x4B01, 0xEE07), halfwords(0x3A90, BxLr), 4},
                    false},
        // ldr r3, [pc, #4]; vmov d0, r2, r3; bx lr: the high word of a double.
        LiteralCase{"LiteralMovedToADoubleRegister",
                    {halfwords(0x4B01, 0xEC43), halfwords(0x2B10, BxLr), 4},
                    false},
        // ldr r3, [pc, #4]; vmov s15, r2; bx lr: another register goes into the FPU.
        LiteralCase{"OtherRegisterMovedToTheFpu",
                    {halfwords(0x4B01, 0xEE07), halfwords(0x2A90, BxLr), 4},
                    true},
        // ldr r0, [pc, #4]; bx lr: a pointer returned.
        LiteralCase{"PointerReturned", {halfwords(0x4801, BxLr), halfwords(Nop, Nop), 8}, true}),
    [](const auto& info) { return std::string(info.param.label); });

// MIPS32 words.
std::uint32_t lui(std::uint32_t reg, std::uint32_t high) { return 0x3C000000 | reg << 16 | high; }
// Source and target are the same register, so the low half joins what lui left there. It must fit
// 16 bits, or it would spill into the register fields.
std::uint32_t ori(std::uint32_t reg, std::uint32_t low) { return 0x34000000 | reg << 21 | reg << 16 | low; }
// The processor sign-extends this immediate, unlike that of ori, so 0x8000 or more would lower the
// address. The cases stay below that.
std::uint32_t addiu(std::uint32_t reg, std::uint32_t low) { return 0x24000000 | reg << 21 | reg << 16 | low; }
std::uint32_t lw(std::uint32_t reg, std::uint32_t low) { return 0x8C000000 | reg << 21 | reg << 16 | low; }
constexpr std::uint32_t JrRa = 0x03E00008;
constexpr std::uint32_t MipsNop = 0;
constexpr std::uint32_t MoveV0A0 = 0x00801021;  // addu v0, a0, zero
constexpr std::uint32_t Mtc1AtF0 = 0x44810000;
constexpr std::uint32_t V0 = 2;
constexpr std::uint32_t At = 1;
constexpr std::uint32_t T9 = 25;
// addu gp, gp, t9: position-independent MIPS code works out gp this way from its own address,
// which it expects in t9.
constexpr std::uint32_t AdduGpGpT9 = 0x0399E021;
// jalr t9. The instruction after it sits in the delay slot and still runs, hence the nop in the
// case that uses it.
constexpr std::uint32_t JalrT9 = 0x0320F809;

struct HighHalfCase {
    const char* label;
    std::vector<std::uint32_t> words;  // .text holds 32 bytes: 0x9D000000 .. 0x9D00001F
    bool found;
    bool helperAt8 = false;  // a function of 8 bytes at 0x9D000008, besides main over all
};

class MipsHighHalves : public CodeWarningsTest, public ::testing::WithParamInterface<HighHalfCase> {};

TEST_P(MipsHighHalves, AreAddressesOfTheBlockUnlessTheCodeShowsOtherwise) {
    std::vector<std::uint32_t> words = GetParam().words;
    // Padding to eight words fixes the end of .text at 0x9D00001F in every case, and that end
    // decides whether a formed address lies in the block.
    words.resize(8, MipsNop);
    ElfBuilder builder = codeFile(MachineMips, MipsText, words);
    builder.addSymbol({"main", MipsText, 32, GlobalFunction, 1});
    // The helper starts right after two instructions, so a lui and an addiu of 8 in front of it
    // form the helper's own address, 0x9D000008.
    if (GetParam().helperAt8) builder.addSymbol({"__helper", MipsText + 8, 8, GlobalFunction, 1});
    const std::vector<std::string> found = warningsFor(builder);
    if (GetParam().found) {
        EXPECT_THAT(found, ElementsAre(HasSubstr("1 lui instruction forms an address of .text or .rodata")));
    } else {
        EXPECT_THAT(found, IsEmpty());
    }
}

// The lui alone gives 0x9D000000, the first address of .text, so the code after it decides. An ori
// or a move to the FPU marks a number. An addiu forms an address that counts only inside the
// block: 0x9D000010 does, 0x9D000193 does not. The ori must act on the value of the lui: in the
// delay slot it still does, but after another write to the register, or beyond the delay slot of
// the return, it proves nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, MipsHighHalves,
    ::testing::Values(HighHalfCase{"OrBuildsANumber", {lui(V0, 0x9D00), ori(V0, 0x0004), JrRa, MipsNop}, false},
                      HighHalfCase{"OrInTheDelaySlot", {lui(V0, 0x9D00), JrRa, ori(V0, 0x0004)}, false},
                      HighHalfCase{"MovedToTheFpu", {lui(At, 0x9D00), Mtc1AtF0, JrRa, MipsNop}, false},
                      HighHalfCase{"AddedUpToAnAddressPastTheBlock", {lui(V0, 0x9D00), addiu(V0, 0x0193), JrRa}, false},
                      HighHalfCase{"AddedUpToAnAddressInTheBlock", {lui(V0, 0x9D00), addiu(V0, 0x0010), JrRa}, true},
                      HighHalfCase{"LoadFromTheBlock", {lui(V0, 0x9D00), lw(V0, 0x0008), JrRa}, true},
                      HighHalfCase{"OverwrittenBeforeTheOr", {lui(V0, 0x9D00), MoveV0A0, ori(V0, 4), JrRa}, true},
                      HighHalfCase{"OrAfterTheDelaySlot", {lui(V0, 0x9D00), JrRa, MipsNop, ori(V0, 4)}, true},
                      // The linker's stub before a function of an abicalls object: its own
                      // address into $t9, unused by a function that never reads $t9.
                      HighHalfCase{"OwnAddressBeforeAFunction", {lui(T9, 0x9D00), addiu(T9, 8), JrRa, MipsNop}, false,
                                   true},
                      HighHalfCase{"OwnAddressForAFunctionThatReadsIt",
                                   {lui(T9, 0x9D00), addiu(T9, 8), AdduGpGpT9, JrRa, MipsNop}, true, true},
                      HighHalfCase{"AddressCalledThroughT9",
                                   {lui(T9, 0x9D00), addiu(T9, 0x10), JalrT9, MipsNop, JrRa, MipsNop}, true, true}),
    [](const auto& info) { return std::string(info.param.label); });

// Thumb bl from one word-aligned address to another, as one word.
std::uint32_t thumbCall(std::uint32_t from, std::uint32_t to) {
    // A bl counts from its own address plus 4. A backward distance wraps to its two's complement:
    // from 20 to 8 it is 8 - 24 = -16, or 0xFFFFFFF0.
    const std::uint32_t offset = to - (from + 4);
    const std::uint32_t sign = offset >> 31;
    // Bits 23 and 22 of the distance are stored inverted and then xored with the sign, so a short
    // call has 1 in both places whether it goes forward or back.
    const std::uint32_t j1 = (~(offset >> 23) & 1) ^ sign;
    const std::uint32_t j2 = (~(offset >> 22) & 1) ^ sign;
    const std::uint32_t first = 0xF000 | sign << 10 | ((offset >> 12) & 0x3FF);
    const std::uint32_t second = 0xD000 | j1 << 13 | j2 << 11 | ((offset >> 1) & 0x7FF);
    // The call from 4 to 8 has distance 0 and gives the halfwords F000 F800; the one from 20 to 8
    // gives F7FF FFF8.
    return halfwords(first, second);
}

// A jal holds bits 2 to 27 of its target and takes the top four from the address of its delay
// slot, so both must lie in the same 256 MiB region. The target 0x9D000008 gives 0x0F400002.
std::uint32_t jal(std::uint32_t to) { return 0x0C000000 | ((to >> 2) & 0x03FFFFFF); }
// A bal counts words from its delay slot in a signed 16-bit field: from offset 20 back to 8 is -16
// bytes or -4 words, stored as 0xFFFC.
std::uint32_t bal(std::uint32_t from, std::uint32_t to) { return 0x04110000 | (((to - from - 4) >> 2) & 0xFFFF); }

constexpr std::uint32_t ThumbReturn = 0xBF004770;  // bx lr; nop

// Four functions of two words each: quotient, __divdi3, remainder, twice; each of the first
// three ends in a call whose word the test gives.
struct JoinFile {
    std::uint16_t machine;
    std::uint32_t text;
    // Added to the symbol values only. Call targets are given as plain addresses without it.
    std::uint32_t thumbBit;

    ElfBuilder build(std::uint32_t firstCall, std::uint32_t thirdCall, std::uint8_t twiceInfo = GlobalFunction) const {
        const std::uint32_t back = machine == MachineArm ? ThumbReturn : JrRa;
        // The given calls land at text + 4 and text + 20. Both bl and bal depend on their own
        // address, so the tests have to encode them for exactly these places.
        ElfBuilder builder = codeFile(machine, text, {back, firstCall, back, back, back, thirdCall, back, back});
        builder.addSymbol({"quotient", text + thumbBit, 8, GlobalFunction, 1});
        builder.addSymbol({"__divdi3", text + 8 + thumbBit, 8, GlobalFunction, 1});
        builder.addSymbol({"remainder", text + 16 + thumbBit, 8, GlobalFunction, 1});
        builder.addSymbol({"twice", text + 24 + thumbBit, 8, twiceInfo, 1});
        return builder;
    }
};

constexpr JoinFile ArmJoin{MachineArm, ArmText, 1};
constexpr JoinFile MipsJoin{MachineMips, MipsText, 0};

TEST_F(CodeWarningsTest, JoinCallsToCodeInNoBlockNameCallerAndCallee) {
    // Both calls go to offset 8, the start of __divdi3, whose leading underscore keeps it out of
    // the blocks. The summary joins both callers in one line, while PerFunction gives a line to
    // each.
    const ElfBuilder arm = ArmJoin.build(thumbCall(4, 8), thumbCall(20, 8));
    EXPECT_THAT(warningsFor(arm, BuildMode::Join),
                ElementsAre("2 calls reach code that is in no block, in 2 functions: 'quotient' at 0x00000004 to "
                            "'__divdi3', 'remainder' at 0x00000014 to '__divdi3'; a JOIN block holds the words of its "
                            "own function only, so on the device such a call jumps to whatever lies there; convert "
                            "with MERGE, whose one block holds all of .text, or keep such calls out of JOIN functions "
                            "(a helper such as __aeabi_ldivmod or __divdi3 and any other name that begins with _, a "
                            "static function, main)"));
    EXPECT_THAT(warningsFor(arm, BuildMode::Join, WarningDetail::PerFunction),
                ElementsAre(HasSubstr("function 'quotient': 1 call reaches code that is in no block (the first at "
                                      "0x00000004, to '__divdi3') and a JOIN block holds"),
                            HasSubstr("function 'remainder': 1 call reaches code that is in no block (the first at "
                                      "0x00000014, to '__divdi3')")));
    EXPECT_THAT(warningsFor(arm), IsEmpty()) << "MERGE writes all of .text";

    // The jal names its target and the bal a distance; both must resolve to the same callee.
    const ElfBuilder mips = MipsJoin.build(jal(MipsText + 8), bal(MipsText + 20, MipsText + 8));
    EXPECT_THAT(warningsFor(mips, BuildMode::Join),
                ElementsAre(HasSubstr("2 calls reach code that is in no block, in 2 functions: 'quotient' at "
                                      "0x9D000004 to '__divdi3', 'remainder' at 0x9D000014 to '__divdi3'; a JOIN")));
}

TEST_F(CodeWarningsTest, JoinCallsToLocalFunctionsMainAndAddressesOutsideTheCodeAreNamed) {
    // The local twice has no block but can still be named from its symbol. 0x400 lies beyond the
    // 32 bytes of code, where no symbol covers it, so the message shows the bare address.
    ElfBuilder arm = ArmJoin.build(thumbCall(4, 24), thumbCall(20, 0x400), LocalFunction);
    EXPECT_THAT(warningsFor(arm, BuildMode::Join, WarningDetail::PerFunction),
                ElementsAre(HasSubstr("function 'quotient': 1 call reaches code that is in no block (the first at "
                                      "0x00000004, to 'twice')"),
                            HasSubstr("function 'remainder': 1 call reaches code that is in no block (the first at "
                                      "0x00000014, to 0x00000400)")));
    ElfBuilder mips = codeFile(MachineMips, MipsText, {jal(MipsText + 8), JrRa, JrRa, MipsNop});
    mips.addSymbol({"helper", MipsText, 8, GlobalFunction, 1});
    // main is global and has a size, but JOIN gives it no block, so the call from helper is a
    // finding.
    mips.addSymbol({"main", MipsText + 8, 8, GlobalFunction, 1});
    EXPECT_THAT(warningsFor(mips, BuildMode::Join),
                ElementsAre(HasSubstr("1 call reaches code that is in no block, in 1 function: 'helper' at "
                                      "0x9D000000 to 'main';")));
}

TEST_F(CodeWarningsTest, JoinCallsBetweenBlocksThatLieAsInTheCodeAreNoFinding) {
    // first and second call each other; code that is in no block lies only after them.
    ElfBuilder arm = codeFile(MachineArm, ArmText,
                              {ThumbReturn, thumbCall(4, 8), ThumbReturn, thumbCall(12, 0), ThumbReturn, 0});
    arm.addSymbol({"first", ArmText + 1, 8, GlobalFunction, 1});
    arm.addSymbol({"second", ArmText + 9, 8, GlobalFunction, 1});
    // The underscore keeps _pad out of the blocks. It lies after both of them, so leaving it out
    // moves neither, and the calls from 4 to 8 and from 12 to 0 keep their distances.
    arm.addSymbol({"_pad", ArmText + 17, 8, GlobalFunction, 1});
    EXPECT_THAT(warningsFor(arm, BuildMode::Join), IsEmpty());

    ElfBuilder mips = codeFile(MachineMips, MipsText, {JrRa, jal(MipsText + 8), JrRa, bal(MipsText + 12, MipsText)});
    mips.addSymbol({"first", MipsText, 8, GlobalFunction, 1});
    mips.addSymbol({"second", MipsText + 8, 8, GlobalFunction, 1});
    EXPECT_THAT(warningsFor(mips, BuildMode::Join), IsEmpty());
}

TEST_F(CodeWarningsTest, JoinCallsAcrossCodeThatIsInNoBlockAreNamed) {
    // quotient (a block) calls remainder across __divdi3; remainder calls twice, both after it.
    const ElfBuilder arm = ArmJoin.build(thumbCall(4, 16), thumbCall(20, 24));
    // Without __divdi3 the blocks close up by 8 bytes: remainder moves from 16 to 8 and twice from
    // 24 to 16. The call at 4 then needs to span 4 bytes instead of 12 and is reported. The call
    // from 20 to 24 spans 4 bytes either way, since caller and callee move together.
    EXPECT_THAT(warningsFor(arm, BuildMode::Join),
                ElementsAre("1 call reaches a block at a distance that the blocks do not keep, in 1 function: "
                            "'quotient' at 0x00000004 to 'remainder'; the blocks lie back to back without what lies "
                            "between them in .text (code that is in no block, padding), so on the device such a call "
                            "misses its target; convert with MERGE, or put the code that is in no block (main, a "
                            "static function, a helper) after the JOIN functions in .text"));
    // The rewritten jal goes to a word number: every block after the gap is out of place, the
    // bal keeps its distance between two of them.
    const ElfBuilder mips = MipsJoin.build(jal(MipsText + 24), bal(MipsText + 20, MipsText + 24));
    EXPECT_THAT(warningsFor(mips, BuildMode::Join),
                ElementsAre(HasSubstr("1 call reaches a block at a distance that the blocks do not keep, in 1 "
                                      "function: 'quotient' at 0x9D000004 to 'twice';")));
}

TEST_F(CodeWarningsTest, ManyCalleesOfOneFunctionAreListedInFullOnlyInDetail) {
    std::vector<std::uint32_t> words = {thumbCall(0, 0x100), thumbCall(4, 0x200), thumbCall(8, 0x300),
                                        thumbCall(12, 0x400), thumbCall(16, 0x100), ThumbReturn};
    // The five calls reach four different addresses, as 0x100 is called twice but listed once. The
    // summary shows three of them and counts the rest; the line per function shows all four.
    ElfBuilder arm = codeFile(MachineArm, ArmText, words);
    arm.addSymbol({"caller", ArmText + 1, 24, GlobalFunction, 1});
    EXPECT_THAT(warningsFor(arm, BuildMode::Join),
                ElementsAre(HasSubstr("5 calls reach code that is in no block, in 1 function: 'caller' at 0x00000000 "
                                      "to 0x00000100, 0x00000200, 0x00000300 and 1 more; a JOIN block")));
    EXPECT_THAT(warningsFor(arm, BuildMode::Join, WarningDetail::PerFunction),
                ElementsAre(HasSubstr("(the first at 0x00000000, to 0x00000100, 0x00000200, 0x00000300 and "
                                      "0x00000400) and")));
}

}  // namespace
