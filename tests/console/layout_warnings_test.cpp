/*
 * Checks which warnings elf::layoutWarnings gives for ELF files whose layout costs code or data in
 * the conversion, or leaves addresses that are wrong on the device. Most tests describe a small
 * file with ElfBuilder; the fixture writes it to disk, opens and generates it through a
 * ConversionJob, and only then asks for the warnings. The conversion itself has to succeed, since
 * the warnings concern files that convert without an error. ElementsAre fixes the number and order
 * of the warnings, so an unexpected extra one fails a test too. The last suite runs the same path
 * over the bundled examples.
 */
#include "elf/layout_warnings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "job/conversion_job.h"
#include "support/elf_builder.h"
#include "support/test_files.h"

using namespace elf;

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr std::uint16_t MachineArm = 40;
constexpr std::uint16_t MachineMips = 8;
// Both link addresses are multiples of 0x100000, so the boundary warning stays out of tests that
// do not move .text.
constexpr std::uint32_t ArmText = 0x10000000;
constexpr std::uint32_t MipsText = 0x9D000000;
constexpr std::uint32_t FlagsA = 0x2;
// ELF section flags: alloc is 0x2 and execute 0x4, which makes AX 0x6.
constexpr std::uint32_t FlagsAX = 0x6;
// Alloc 0x2, merge 0x10 and strings 0x20, as compilers mark pooled string constants.
constexpr std::uint32_t FlagsAMS = 0x32;
// AX with the Arm pure-code bit 0x20000000 added.
constexpr std::uint32_t FlagsPureCode = 0x20000006;

// MIPS32 `j` and `jal` to an address in the same 256 MB region.
std::uint32_t jumpTo(std::uint32_t target) { return 0x08000000 | ((target >> 2) & 0x03FFFFFF); }
// Only 26 bits of the word address fit: 0x9D000010 shifted right by two and masked is 0x03400004,
// so the jal is 0x0F400004. The top four address bits are lost and come from the instruction's own
// region when it runs.
std::uint32_t callTo(std::uint32_t target) { return 0x0C000000 | ((target >> 2) & 0x03FFFFFF); }

// A file converted as a run without questions converts it, then the warnings on it.
struct LayoutWarningsTest : ::testing::Test {
    TempDir dir;
    PinnedClock clock;
    std::unique_ptr<ConversionJob> job;

    std::vector<std::string> warningsFor(const ElfBuilder& builder, BuildMode mode = BuildMode::Merge,
                                         WarningDetail detail = WarningDetail::Summary) {
        // The name is fixed, so a second call within a test replaces the earlier file.
        writeBytes(dir.file("prog.elf"), builder.build());
        return warningsForFile(widePath(dir.file("prog.elf")), mode, detail);
    }

    std::vector<std::string> warningsForFile(const std::u16string& path, BuildMode mode,
                                             WarningDetail detail = WarningDetail::Summary) {
        // Only MERGE gets a block name; JOIN is given an empty one.
        job = std::make_unique<ConversionJob>(path, mode == BuildMode::Merge ? u"Demo" : u"", u"", mode);
        // Keeps a test run from touching the user's clipboard.
        job->delivery.toClipboard = false;
        // Sends the output to the temporary folder, so converting a bundled example writes nothing
        // into the source tree.
        job->delivery.outputPath = widePath(dir.file("out.bas"));
        // A negative result means failure. EXPECT is used because ASSERT cannot return from a
        // function that yields a value.
        EXPECT_GE(job->openElf(), 0);
        job->routineKind = RoutineKind::CSub;
        EXPECT_GE(job->generate(), 0);
        std::vector<std::string> lines;
        // The warnings are read from the job after generate, and narrowed so that tests can
        // compare plain strings.
        for (const std::u16string& line : elf::layoutWarnings(*job, detail)) lines.push_back(narrow(line));
        return lines;
    }
};

ElfBuilder armFile(std::uint32_t textAddr = ArmText, std::uint32_t textFlags = FlagsAX) {
    ElfBuilder builder;
    builder.machine = MachineArm;
    // Two words of Thumb code, 8 bytes, so the next free address is textAddr + 8, where the tests
    // put .rodata.
    builder.addSection({".text", 1, textFlags, textAddr, wordsToBytes({0x4770BF00, 0xBF00BF00}), 0});
    // The odd value is the Thumb bit, not part of the address. 0x12 marks a global function, and 1
    // is the index of .text, the first section after the null one.
    builder.addSymbol({"main", textAddr + 1, 8, 0x12, 1});
    return builder;
}

ElfBuilder mipsFile(const std::vector<std::uint32_t>& words) {
    ElfBuilder builder;
    builder.machine = MachineMips;
    builder.addText(MipsText, words);
    return builder;
}

// The second .rodata would draw a warning if it held bytes: its flags are only A, and it follows
// another section of the same name.
TEST_F(LayoutWarningsTest, AFileLaidOutAsTheBlocksNeedGivesNone) {
    ElfBuilder builder = armFile();
    builder.addSection({".rodata", 1, FlagsAX, ArmText + 8, wordsToBytes({1, 2}), 0});
    builder.addSection({".rodata", 1, FlagsA, 0, {}, 0});  // empty: nothing is lost
    EXPECT_THAT(warningsFor(builder), IsEmpty());
}

TEST_F(LayoutWarningsTest, ConstantDataThatIsNotWrittenIsNamed) {
    ElfBuilder builder = armFile();
    // Name and type are right here; the flags alone, A instead of AX, keep the three words out of
    // the output.
    builder.addSection({".rodata", 1, FlagsA, ArmText + 8, wordsToBytes({1, 2, 3}), 0});
    EXPECT_THAT(warningsFor(builder),
                ElementsAre("section '.rodata' (12 bytes, type 1, flags 0x00000002) is not taken as constant data, "
                            "so it is not written: it needs type PROGBITS and flags AX, for example objcopy "
                            "--set-section-flags .rodata=alloc,load,readonly,code"));
}

TEST_F(LayoutWarningsTest, ConstantDataInSectionsOfOtherNamesIsNamed) {
    ElfBuilder builder = armFile();
    builder.addSection({".rodata.str1.4", 1, FlagsAMS, ArmText + 8, wordsToBytes({0x6C6C6568, 0x6F}), 0});
    // Has the flags that .rodata itself needs, which shows that the exact name is required as
    // well.
    builder.addSection({".rodata.cst8", 1, FlagsAX, ArmText + 16, wordsToBytes({1, 2}), 0});
    EXPECT_THAT(warningsFor(builder),
                ElementsAre("section '.rodata.str1.4' (8 bytes) is not written: only the section named .rodata is; "
                            "collect *(.rodata*) into .rodata in the linker script",
                            HasSubstr("section '.rodata.cst8' (8 bytes) is not written")));
}

// Both sections qualify, and the later one wins. The 4 bytes in the message are the single word of
// the first, the one that is lost.
TEST_F(LayoutWarningsTest, AnEarlierRodataReplacedByALaterOneIsNamed) {
    ElfBuilder builder = armFile();
    builder.addSection({".rodata", 1, FlagsAX, ArmText + 8, wordsToBytes({1}), 0});
    builder.addSection({".rodata", 1, FlagsAX, ArmText + 12, wordsToBytes({2, 3}), 0});
    EXPECT_THAT(warningsFor(builder),
                ElementsAre("section '.rodata' (4 bytes) is not written: a later section named .rodata takes its "
                            "place; merge them into one in the linker script"));
}

// JOIN refuses constant data that it recognises. With flags A the section is not recognised, so
// the conversion succeeds and the warning is what tells the user about the loss.
TEST_F(LayoutWarningsTest, JoinReportsConstantDataItWouldDropSilently) {
    ElfBuilder builder = armFile();
    builder.addSymbol({"helper", ArmText + 5, 4, 0x12, 1});
    builder.addSection({".rodata", 1, FlagsA, ArmText + 8, wordsToBytes({1}), 0});
    EXPECT_THAT(warningsFor(builder, BuildMode::Join), ElementsAre(HasSubstr("section '.rodata' (4 bytes")));
}

TEST_F(LayoutWarningsTest, CodeThatIsNotRecognisedIsNamedWithItsFlags) {
    // Only the flags differ from the default file, so the one line expected also shows that
    // unrecognised code draws no further complaints.
    EXPECT_THAT(warningsFor(armFile(ArmText, FlagsPureCode)),
                ElementsAre("section '.text' (type 1, flags 0x20000006) is not taken as code, so no code is written: "
                            "code needs type PROGBITS and flags AX (0x6) or 0x10000006; build without -mpure-code or "
                            "-mexecute-only"));
}

TEST_F(LayoutWarningsTest, AFileWithoutTextIsNamed) {
    ElfBuilder builder;
    // Type, flags and address would all do for code; only the name is different.
    builder.addSection({".code", 1, FlagsAX, ArmText, wordsToBytes({1}), 0});
    EXPECT_THAT(warningsFor(builder), ElementsAre("no section is named .text, so no code is written: name the code "
                                                  "section .text in the linker script"));
}

TEST_F(LayoutWarningsTest, CodeOffTheMegabyteBoundaryIsNamed) {
    // 0x8000 is 32 KiB, well inside the first MiB rather than at its start.
    EXPECT_THAT(warningsFor(armFile(0x8000)),
                ElementsAre("section '.text' starts at 0x00008000, not at a 1 MiB boundary: main's offset word, the "
                            "JOIN file offsets and the MM+ call rewrite come out wrong; link .text at a multiple of "
                            "0x100000 (-Wl,-Ttext=ADDRESS or the linker script)"));
}

TEST_F(LayoutWarningsTest, TheSectionThatPushedTheCodeOffTheBoundaryIsNamed) {
    ElfBuilder builder;
    builder.machine = MachineMips;
    // Occupies 0x9D000000 to 0x9D000023, the start of the MiB in which .text should begin.
    builder.addSection({".note.gnu.build-id", 7, FlagsA, MipsText, std::vector<std::uint8_t>(0x24, 0), 0});
    builder.addSection({".data", 1, 0x3, 0xA0000000, wordsToBytes({1}), 0});  // another MiB: no part
    // With the note in front, the code starts 0x30 bytes past the boundary. The .data section also
    // has contents but lies in another MiB, so it must not be blamed.
    builder.addSection({".text", 1, FlagsAX, MipsText + 0x30, wordsToBytes({0, 0}), 0});
    EXPECT_THAT(warningsFor(builder),
                ElementsAre(HasSubstr("section '.text' starts at 0x9D000030, not at a 1 MiB boundary")));
    EXPECT_THAT(warningsFor(builder)[0],
                HasSubstr("; section '.note.gnu.build-id' lies before it in that MiB: place it after .text or leave "
                          "it out (for a build-id note, -Wl,--build-id=none)"));
}

// Jumps in two functions and outside any function; one j leaves .text.
ElfBuilder mipsFileWithJumps() {
    // The code spans offsets 0x00 to 0x1F. Four words count as jumps into it: the j at 0x04, 0x10,
    // 0x14 and 0x18. The jal at 0x00 is rewritten, and the j at 0x0C leads to the next MiB.
    const std::vector<std::uint32_t> words = {
        callTo(MipsText + 0x10),   // 0x00 first: jal, rewritten
        jumpTo(MipsText + 0x10),   // 0x04 first: j into .text
        0,                         // 0x08
        jumpTo(0x9D100000),        // 0x0C first: j out of .text, left alone
        jumpTo(MipsText),          // 0x10 second
        jumpTo(MipsText + 0x04),   // 0x14 second
        jumpTo(MipsText + 0x1C),   // 0x18 in no function
        0,                         // 0x1C
    };
    ElfBuilder builder = mipsFile(words);
    // The two functions cover 0x00 to 0x0F and 0x10 to 0x17, which leaves the jump at 0x18 to
    // neither.
    builder.addSymbol({"first", MipsText, 0x10, 0x12, 1});
    builder.addSymbol({"second", MipsText + 0x10, 0x08, 0x12, 1});
    return builder;
}

TEST_F(LayoutWarningsTest, MipsJumpsIntoTheCodeAreOneLineNamingTheFirstFunctions) {
    // The total counts jumps, but each function is listed once with its first: 'second' holds two,
    // and only the one at 0x9D000010 is shown.
    EXPECT_THAT(warningsFor(mipsFileWithJumps()),
                ElementsAre("4 j instructions jump into .text, in 2 functions and outside any function: 'first' at "
                            "0x9D000004, 'second' at 0x9D000010, outside any function at 0x9D000018; the call "
                            "rewrite leaves them as they are, so on the device they jump to an absolute address; "
                            "build with -fno-optimize-sibling-calls, which makes tail calls jal"));
}

TEST_F(LayoutWarningsTest, MipsJumpsIntoTheCodeAreNamedByFunctionInDetail) {
    // The same four jumps split as 1 + 2 + 1, the ones outside any function coming last under the
    // section's name.
    EXPECT_THAT(warningsFor(mipsFileWithJumps(), BuildMode::Merge, WarningDetail::PerFunction),
                ElementsAre("function 'first': 1 j instruction jumps into .text (the first at 0x9D000004) and the "
                            "call rewrite leaves them as they are, so on the device they jump to an absolute address; "
                            "build with -fno-optimize-sibling-calls, which makes tail calls jal",
                            HasSubstr("function 'second': 2 j instructions jump into .text (the first at 0x9D000010)"),
                            HasSubstr("section '.text': 1 j instruction jumps into .text (the first at 0x9D000018)")));
}

TEST_F(LayoutWarningsTest, JumpsOutsideEveryFunctionAreNamedByAddress) {
    ElfBuilder builder = mipsFile({jumpTo(MipsText), 0, jumpTo(MipsText), 0});
    // The second jump sits exactly at this symbol's address, but a size of zero gives an empty
    // range, so both jumps count as outside. Only the first address is printed.
    builder.addSymbol({"main", MipsText + 8, 0, 0x12, 1});  // no size: holds no instruction
    EXPECT_THAT(warningsFor(builder),
                ElementsAre(HasSubstr("2 j instructions jump into .text: outside any function at 0x9D000000; the "
                                      "call rewrite leaves them")));
}

// A clang build with tail calls everywhere: one line however many functions jump.
TEST_F(LayoutWarningsTest, ManyFunctionsWithJumpsStayOneLine) {
    constexpr std::uint32_t Functions = 400;
    std::vector<std::uint32_t> words;
    // One j for each function of 4 bytes, so function number index starts at offset 4 * index.
    for (std::uint32_t index = 0; index < Functions; ++index) words.push_back(jumpTo(MipsText));
    ElfBuilder builder = mipsFile(words);
    for (std::uint32_t index = 0; index < Functions; ++index) {
        builder.addSymbol({"f" + std::to_string(index), MipsText + 4 * index, 4, 0x12, 1});
    }
    // Three functions are named and the remaining 400 - 3 = 397 are only counted.
    EXPECT_THAT(warningsFor(builder),
                ElementsAre(HasSubstr("400 j instructions jump into .text, in 400 functions: 'f0' at 0x9D000000, "
                                      "'f1' at 0x9D000004, 'f2' at 0x9D000008 and 397 more (--verbose lists each); "
                                      "the call rewrite")));
    // Per-function detail has no such limit: each of the 400 functions gets its own line.
    EXPECT_EQ(warningsFor(builder, BuildMode::Join, WarningDetail::PerFunction).size(), Functions);
}

TEST_F(LayoutWarningsTest, JumpsAreLeftAloneOnArm) {
    ElfBuilder builder;
    builder.machine = MachineArm;
    // These words are j instructions only on MIPS; with the Arm machine number the same bits mean
    // something else, so the machine must be checked before the pattern.
    builder.addText(ArmText, {jumpTo(ArmText), jumpTo(ArmText)});
    builder.addSymbol({"main", ArmText + 1, 8, 0x12, 1});
    EXPECT_THAT(warningsFor(builder), IsEmpty());
}

TEST_F(LayoutWarningsTest, ATextThatRunsPastTheEndOfTheFileIsExaminedAsFarAsItGoes) {
    ElfBuilder builder = mipsFile({jumpTo(MipsText)});
    builder.addSymbol({"main", MipsText, 4, 0x12, 1});
    std::vector<std::uint8_t> file = builder.build();
    // Bytes 32 onwards of a 32-bit ELF header hold the offset of the section headers. Reading two
    // of the four bytes is enough while that offset stays below 65536.
    const std::uint32_t shoff = static_cast<std::uint32_t>(file[32]) | (static_cast<std::uint32_t>(file[33]) << 8);
    // Section headers are 40 bytes long and the first is the null section, so + 40 reaches .text,
    // and + 20 is its size field.
    putLe32(file, shoff + 40 + 20, 0x7FFFFFFF);  // .text claims 2 GB
    writeBytes(dir.file("prog.elf"), file);
    // The one real instruction must still be found, although the claimed size reaches far beyond
    // the data.
    EXPECT_THAT(warningsForFile(widePath(dir.file("prog.elf")), BuildMode::Join),
                ElementsAre(HasSubstr("1 j instruction jumps into .text, in 1 function: 'main' at 0x9D000000")));
}

// MIPS32 `lui rt, imm`.
std::uint32_t loadUpper(std::uint32_t reg, std::uint32_t high) { return 0x3C000000 | reg << 16 | high; }

TEST_F(LayoutWarningsTest, MipsHighHalvesOfTheBlocksAddressesAreOneLine) {
    // A high half matters if a signed 16-bit low half can bring it into the block. 0x9D00 reaches
    // 0x9CFF8000 to 0x9D007FFF, which includes .text; 0x9D10 reaches down only to 0x9D0F8000, and
    // 0x8000 is nowhere near. That leaves the words at 0x00 and 0x10.
    ElfBuilder builder = mipsFile({
        loadUpper(2, 0x9D00),  // 0x00 main: the .text high half
        0x24420010,            // 0x04 addiu v0, v0, 0x10
        loadUpper(3, 0x8000),  // 0x08 main: a constant, not an address of the block
        loadUpper(4, 0x9D10),  // 0x0C main: the next MiB, out of reach of the block
        loadUpper(5, 0x9D00),  // 0x10 helper
        0x03E00008,            // 0x14
    });
    // main ends at 0x10, so the last lui belongs to helper and each function has one finding.
    builder.addSymbol({"main", MipsText, 0x10, 0x12, 1});
    builder.addSymbol({"helper", MipsText + 0x10, 0x08, 0x12, 1});
    EXPECT_THAT(warningsFor(builder),
                ElementsAre("2 lui instructions form addresses of .text or .rodata, in 2 functions: 'main' at "
                            "0x9D000000, 'helper' at 0x9D000010; the interpreter runs a block where it stores it, not "
                            "at its link address, so on the device they reach other memory; reach constants with "
                            "ELF2BAS_RUNTIME from elf2bas/position.h and build with -fno-jump-tables"));
    EXPECT_THAT(warningsFor(builder, BuildMode::Merge, WarningDetail::PerFunction),
                ElementsAre(HasSubstr("function 'main': 1 lui instruction forms an address of .text or .rodata (the "
                                      "first at 0x9D000000) and the interpreter runs a block where it stores it"),
                            HasSubstr("function 'helper': 1 lui instruction forms an address")));
}

// A lui forms addresses up to 32 KiB below its high half, with a negative low half.
TEST_F(LayoutWarningsTest, MipsHighHalvesReachingTheConstantsFromAboveAreFound) {
    ElfBuilder builder = mipsFile({loadUpper(2, 0x9D01), 0x8C42FFF0, 0x03E00008, 0});  // lw v0, -16(v0)
    builder.addSymbol({"main", MipsText, 0x10, 0x12, 1});
    // The load forms 0x9D010000 - 16 = 0x9D00FFF0, the first word here. .text lies below the reach
    // of that lui, so the warning can come only from this section.
    builder.addSection({".rodata", 1, FlagsAX, 0x9D00FFF0, wordsToBytes({1, 2, 3, 4}), 0});
    EXPECT_THAT(warningsFor(builder), ElementsAre(HasSubstr("1 lui instruction forms an address of .text or .rodata")));
}

// Thumb code that loads a word from its literal pool, which holds the value given.
struct LiteralCase {
    // Becomes the test's name, so it may hold only letters, digits and underscores.
    const char* label;
    std::vector<std::uint32_t> words;
    bool found;
};

// In Thumb code the pc reads as the instruction's address plus 4, so at offset 0 the load takes 0
// + 4 + 4 = 0x08, the third word of each case.
constexpr std::uint32_t LdrR1Literal = 0x4901;     // ldr r1, [pc, #4]: the word at 0x08
// The 32-bit form as a little-endian word: its first halfword, 0xF8DF, sits in the low half.
constexpr std::uint32_t LdrWideR1Literal = 0x1004F8DF;  // ldr.w r1, [pc, #4]
constexpr std::uint32_t AddR1Pc = 0x4479;
constexpr std::uint32_t BxLr = 0x4770;
constexpr std::uint32_t Nop = 0xBF00;

// The low half comes first in memory, so halfwords(LdrR1Literal, BxLr) is 0x47704901, the load
// followed by the return.
std::uint32_t halfwords(std::uint32_t low, std::uint32_t high) { return low | high << 16; }

class ArmLiteralWarnings : public LayoutWarningsTest, public ::testing::WithParamInterface<LiteralCase> {};

TEST_P(ArmLiteralWarnings, NameLiteralAddressesOfTheBlockLoadedWithoutThePc) {
    ElfBuilder builder;
    builder.machine = MachineArm;
    builder.addText(ArmText, GetParam().words);
    // The 12 bytes take in the literal word as well as the two words of code.
    builder.addSymbol({"main", ArmText + 1, 12, 0x12, 1});
    const std::vector<std::string> found = warningsFor(builder);
    // The address reported is that of the ldr, without the Thumb bit of main's symbol value, and
    // not that of the literal.
    if (GetParam().found) {
        EXPECT_THAT(found, ElementsAre("1 ldr instruction loads a literal address of .text or .rodata, in 1 function: "
                                       "'main' at 0x10000000; the interpreter runs a block where it stores it, not at "
                                       "its link address, so on the device they reach other memory; build with -fPIE, "
                                       "which reaches constants relative to the pc"));
    } else {
        EXPECT_THAT(found, IsEmpty());
    }
}

// The first two cases hold addresses inside the 12 bytes of .text, and the odd ArmText + 5 must
// count as well. The third holds the same value as the first, but adding the pc makes it an
// offset, so it is left alone. The fourth points outside the block.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArmLiteralWarnings,
    ::testing::Values(
        LiteralCase{"Absolute", {halfwords(LdrR1Literal, BxLr), halfwords(Nop, Nop), ArmText + 4}, true},
        LiteralCase{"WideAbsolute", {LdrWideR1Literal, halfwords(BxLr, Nop), ArmText + 5}, true},
        LiteralCase{"PcAddedAsFpieCodeDoes", {halfwords(LdrR1Literal, AddR1Pc), halfwords(BxLr, Nop), ArmText + 4}, false},
        LiteralCase{"OutsideTheBlock", {halfwords(LdrR1Literal, BxLr), halfwords(Nop, Nop), 0x20000000}, false}),
    [](const auto& info) { return std::string(info.param.label); });

class BundledExampleWarnings : public LayoutWarningsTest,
                               public ::testing::WithParamInterface<std::tuple<const char*, BuildMode>> {};

// Guards both sides: an example that is rebuilt with a bad layout fails here, and so does a new
// check that complains about good files.
TEST_P(BundledExampleWarnings, AreNone) {
    const auto [example, mode] = GetParam();
    const std::string path = std::string(ELF2BAS_SOURCE_DIR) + "/examples/" + example;
    EXPECT_THAT(warningsForFile(widen(path), mode), IsEmpty());
}

// The demos hold constant data, which JOIN refuses.
INSTANTIATE_TEST_SUITE_P(Examples, BundledExampleWarnings,
                         ::testing::Values(std::tuple("arm/demo.elf", BuildMode::Merge),
                                           std::tuple("arm/toolbox.elf", BuildMode::Merge),
                                           std::tuple("arm/toolbox.elf", BuildMode::Join),
                                           std::tuple("mips/demo.elf", BuildMode::Merge),
                                           std::tuple("mips/toolbox.elf", BuildMode::Merge),
                                           std::tuple("mips/toolbox.elf", BuildMode::Join)));

}  // namespace
