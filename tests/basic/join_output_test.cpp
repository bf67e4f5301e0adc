// JOIN conversions written to the file, compared byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "basic/conversion_fixture.h"

namespace {

// The low four bits of st_info are the symbol's type, here 2 for a function; the 1 above them is
// global binding. GlobalNoType has type 0.
constexpr std::uint8_t GlobalFunction = 0x12;
constexpr std::uint8_t GlobalNoType = 0x10;

// Returns the builder unbuilt so that a test can still add symbols and sections. With .text added
// first, its section index is 1, the last value in the symbols below.
ElfBuilder mipsJoinFile(const std::vector<std::uint32_t>& text) {
    ElfBuilder builder;
    builder.machine = MachineMips;
    builder.addText(MipsTextAddr, text);
    return builder;
}

struct JoinOutputTest : ConversionTest {};

// The symbols are added out of address order, so the sorted output cannot come from the symbol
// table's own order. The words of main, 0xC01 and 0xC02, lie between the two blocks and must not
// appear.
TEST_F(JoinOutputTest, WritesOneBlockPerFunctionButMainInAddressOrder) {
    ElfBuilder builder = mipsJoinFile({0xA01, 0xA02, 0xA03, 0xC01, 0xC02, 0xB01, 0xB02});
    builder.addSymbol({"beta", MipsTextAddr + 20, 8, GlobalFunction, 1});
    builder.addSymbol({"main", MipsTextAddr + 12, 8, GlobalFunction, 1});
    builder.addSymbol({"alpha", MipsTextAddr, 12, GlobalFunction, 1});

    // Kept apart from the rest of the block because the insert offset points to its end, before
    // the line break.
    const std::string alphaHeader = "CSUB  alpha   ";
    const std::string alphaBlock = alphaHeader +
                                   "\r\n"
                                   "    00000000\r\n"
                                   "    00000A01 00000A02 00000A03 \r\n"
                                   "END CSUB\r\n";
    const std::string betaHeader = "CSUB  beta   ";
    const std::string expected = DemoHeader + alphaBlock + betaHeader +
                                 "\r\n"
                                 "    00000000\r\n"
                                 "    00000B01 00000B02 \r\n"
                                 "END CSUB\r\n"
                                 "\r\n";
    EXPECT_EQ(convertToText(builder.build(), BuildMode::Join), expected);

    ASSERT_EQ(job->joinEntries.size(), 2u);
    EXPECT_EQ(job->joinEntries[0].name, u"alpha");
    EXPECT_EQ(job->joinEntries[0].insertOffset, DemoHeader.size() + alphaHeader.size());
    EXPECT_EQ(job->joinEntries[1].name, u"beta");
    // Counts alpha's block without any comment in it, since offsets refer to the text before
    // insertion. Inserting at the first offset therefore shifts the place of the second.
    EXPECT_EQ(job->joinEntries[1].insertOffset, DemoHeader.size() + alphaBlock.size() + betaHeader.size());
}

// The call is the first word of its block but the sixth of the conversion, so its word index is 5:
// 7 - 5 + 0xFFFF = 0x10001, which combined with 0x04110000 gives 04110001. A counter restarted for
// each block would give 04110006.
TEST_F(JoinOutputTest, CountsCallRewritesAcrossBlocksOnMmplusOnly) {
    ElfBuilder mips = mipsJoinFile({1, 2, 3, 4, 5, 0x0F400007});
    mips.addSymbol({"first", MipsTextAddr, 20, GlobalFunction, 1});
    mips.addSymbol({"second", MipsTextAddr + 20, 4, GlobalFunction, 1});
    EXPECT_NE(convertToText(mips.build(), BuildMode::Join, RoutineKind::CFunction)
                  .find("CFUNCTION  second   \r\n    00000000\r\n    04110001 \r\nEND CFUNCTION\r\n"),
              std::string::npos);
    EXPECT_EQ(job->wordCounter, 6);

    // The same words on ARM stay as they are, and the block is a CSUB although CFunction was asked
    // for. The odd addresses carry the Thumb bit: 21 stands for byte 20, the sixth word.
    ElfBuilder arm;
    arm.machine = MachineArm;
    arm.addText(ArmTextAddr, {1, 2, 3, 4, 5, 0x0F400007});
    arm.addSymbol({"first", ArmTextAddr + 1, 20, GlobalFunction, 1});
    arm.addSymbol({"second", ArmTextAddr + 21, 4, GlobalFunction, 1});
    EXPECT_NE(convertToText(arm.build(), BuildMode::Join, RoutineKind::CFunction)
                  .find("CSUB  second   \r\n    00000000\r\n    0F400007 \r\nEND CSUB\r\n"),
              std::string::npos);
}

// The low 20 bits of the address, plus where .text lies in the file, give the words' place.
struct PlacementCase {
    // Becomes the name of the test case, so it may hold only letters, digits and underscores.
    const char* what;
    std::uint16_t machine;
    std::uint32_t textAddr;
    std::uint32_t textOffset;  // the folder section before .text makes room for it
    std::uint32_t address;
    std::string block;  // word i of .text holds 0x1000 + i
};

struct FunctionPlacementTest : ConversionTest, ::testing::WithParamInterface<PlacementCase> {};

// The word's value shows where it was read: 0x1040 is word 0x40, at byte 0x100 of .text.
TEST_P(FunctionPlacementTest, ReadsTheWordsWhereTheAddressPutsThem) {
    const PlacementCase& place = GetParam();
    // The first section's data follows the 52-byte ELF header directly, so a filler of textOffset
    // - 0x34 bytes puts .text at textOffset.
    constexpr std::uint32_t FirstSectionOffset = 0x34;
    ElfBuilder builder;
    builder.machine = place.machine;
    if (place.textOffset > FirstSectionOffset) {
        builder.addSection(
            {".filler", 1, 2, 0, std::vector<std::uint8_t>(place.textOffset - FirstSectionOffset, 0xEE), 0});
    }
    // The index is taken from addText because a filler section before .text moves it from 1 to 2.
    const std::uint16_t text = builder.addText(place.textAddr, numberedWords(0x1000, 0x48));
    builder.addSymbol({"f", place.address, 4, GlobalFunction, text});
    const std::vector<std::uint8_t> file = builder.build();
    const std::uint32_t shoff =
        file[32] | (file[33] << 8) | (file[34] << 16) | (static_cast<std::uint32_t>(file[35]) << 24);
    // Confirms that the builder placed .text as the case demands, from sh_offset at byte 16 of its
    // 40-byte section header. The low two bytes are enough for the offsets used here.
    ASSERT_EQ(file[shoff + 40 * text + 16] | (file[shoff + 40 * text + 17] << 8), place.textOffset);

    EXPECT_EQ(convertToText(file, BuildMode::Join), DemoHeader + place.block + "\r\n");
}

// For MMplus, 0x9D000040 keeps 0x40, and with .text at 0x1000 the word is read at 0x1040 in the
// file, which is word 0x10. The unknown machine is placed the same way, but its block has neither
// a keyword nor an end line.
INSTANTIATE_TEST_SUITE_P(
    Cases, FunctionPlacementTest,
    ::testing::Values(PlacementCase{"ArmDropsTheThumbBit", MachineArm, 0, 0x34, 0x101,
                                    "CSUB  f   \r\n    00000000\r\n    00001040 \r\nEND CSUB\r\n"},
                      PlacementCase{"MmplusKeepsTheLow20Bits", MachineMips, MipsTextAddr, 0x1000, 0x9D000040,
                                    "CSUB  f   \r\n    00000000\r\n    00001010 \r\nEND CSUB\r\n"},
                      PlacementCase{"UnknownMachineAsMmplusButBare", MachineOther, MipsTextAddr, 0x34, 0x9D000100,
                                    " f   \r\n    00000000\r\n    00001040 \r\n\r\n"}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.what); });

// The line break and the next indent follow the eighth word at once, whether or not a ninth comes.
// A full line therefore has no trailing space, unlike a shorter one.
TEST_F(JoinOutputTest, AFullLastLineLeavesAnIndentedLineBeforeTheEndLine) {
    ElfBuilder builder = mipsJoinFile(numberedWords(1, 8));
    builder.addSymbol({"eight", MipsTextAddr, 32, GlobalFunction, 1});
    EXPECT_EQ(convertToText(builder.build(), BuildMode::Join),
              DemoHeader +
                  "CSUB  eight   \r\n"
                  "    00000000\r\n"
                  "    00000001 00000002 00000003 00000004 00000005 00000006 00000007 00000008\r\n"
                  "    \r\n"
                  "END CSUB\r\n"
                  "\r\n");
}

// Ten bytes are two and a half words, rounded up to three; the fourth word stays out.
TEST_F(JoinOutputTest, ASizeThatIsNoWholeWordCountsItsLastWord) {
    ElfBuilder builder = mipsJoinFile({1, 2, 3, 4});
    builder.addSymbol({"ten", MipsTextAddr, 10, GlobalFunction, 1});
    EXPECT_NE(convertToText(builder.build(), BuildMode::Join).find("    00000001 00000002 00000003 \r\nEND"),
              std::string::npos);
}

// Without a header there is also no zero word and no indent, yet the end line is still written.
// Such a symbol gets no join entry either, as there is no header line for a comment to go to.
TEST_F(JoinOutputTest, ASymbolThatIsNoFunctionGetsItsWordsWithoutAHeader) {
    ElfBuilder builder = mipsJoinFile({0xA01, 0xA02, 0xB01});
    builder.addSymbol({"table", MipsTextAddr, 8, GlobalNoType, 1});
    builder.addSymbol({"f", MipsTextAddr + 8, 4, GlobalFunction, 1});
    EXPECT_EQ(convertToText(builder.build(), BuildMode::Join), DemoHeader +
                                                                   "00000A01 00000A02 \r\n"
                                                                   "END CSUB\r\n"
                                                                   "CSUB  f   \r\n"
                                                                   "    00000000\r\n"
                                                                   "    00000B01 \r\n"
                                                                   "END CSUB\r\n"
                                                                   "\r\n");
    ASSERT_EQ(job->joinEntries.size(), 1u);
    EXPECT_EQ(job->joinEntries[0].name, u"f");
}

TEST_F(JoinOutputTest, NoBlockButMainLeavesOnlyTheHeader) {
    ElfBuilder onlyMain = mipsJoinFile({1});
    onlyMain.addSymbol({"main", MipsTextAddr, 4, GlobalFunction, 1});
    EXPECT_EQ(convertToText(onlyMain.build(), BuildMode::Join), DemoHeader + "\r\n");
    // Checked before the next conversion, which replaces the job.
    EXPECT_TRUE(job->joinEntries.empty());

    // A file with no symbols at all gives the same text as one with only main.
    EXPECT_EQ(convertToText(mipsJoinFile({1}).build(), BuildMode::Join), DemoHeader + "\r\n");
}

TEST_F(JoinOutputTest, ConstantDataEndsTheConversionBeforeAnythingIsWritten) {
    ElfBuilder builder = mipsJoinFile({1});
    builder.addSymbol({"f", MipsTextAddr, 4, GlobalFunction, 1});
    builder.addSection({".rodata", 1, 6, MipsTextAddr + 0x100, wordsToBytes({2}), 0});
    // Uses convert because convertToText would go on to read the output file, which must not exist
    // here.
    EXPECT_EQ(convert(builder.build(), BuildMode::Join), -52);
    EXPECT_FALSE(std::filesystem::exists(basicFile()));
    EXPECT_TRUE(job->outputText.empty());
}

}  // namespace
