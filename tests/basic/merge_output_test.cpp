// MERGE conversions written to the file, compared byte for byte.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "basic/conversion_fixture.h"

namespace {

// CMM2 addresses of code carry the Thumb bit.
ElfBuilder armMergeFile(const std::vector<std::uint32_t>& text) {
    ElfBuilder builder;
    builder.machine = MachineArm;
    builder.addText(ArmTextAddr, text);
    return builder;
}

// The address goes in as given, so an ARM caller adds the Thumb bit itself. Info 0x12 is a global
// function in ELF terms.
void addMain(ElfBuilder& builder, std::uint32_t address) { builder.addSymbol({"main", address, 8, 0x12, 1}); }

void addRodata(ElfBuilder& builder, std::uint32_t addr, std::vector<std::uint8_t> data) {
    builder.addSection({".rodata", 1, 6, addr, std::move(data), 0});
}

struct MergeOutputTest : ConversionTest {};

// Main begins at byte 8, so the offset word is 8 / 4 = 2 and the marker stands before the third
// word. The count of eight words to a line starts afresh after the marker: A03 to A0A fill one
// line exactly, which closes with a line break and leaves an indented empty line before .rodata.
TEST_F(MergeOutputTest, WritesTenWordsWithMainAfterTheSecondAndTwoOfRodata) {
    ElfBuilder builder = armMergeFile(numberedWords(0xA01, 10));
    addMain(builder, ArmTextAddr + 8 + 1);
    addRodata(builder, ArmTextAddr + 0x1000, wordsToBytes({0xB01, 0xB02}));

    const std::string expected = DemoHeader +
                                 "CSUB Demo\r\n"
                                 "    00000002\r\n"
                                 "    00000A01 00000A02  \r\n"
                                 "     'main \r\n"
                                 "    00000A03 00000A04 00000A05 00000A06 00000A07 00000A08 00000A09 00000A0A\r\n"
                                 "    \r\n"
                                 "    00000B01 00000B02 \r\n"
                                 "END CSUB";
    EXPECT_EQ(convertToText(builder.build(), BuildMode::Merge), expected);
    // The recorded header end lies two characters before the end of DemoHeader, not at the first
    // character of the block.
    EXPECT_EQ(job->headerEnd, DemoHeader.size() - 2);
    // The counter covers the ten words of .text; the two words of .rodata do not add to it.
    EXPECT_EQ(job->wordCounter, 10);
}

// A word from 0x0F400000 up is a MIPS jal whose low bits give the target as a word index into the
// code. It becomes a bal, 0x0411 with a 16-bit distance counted from the word after the call:
// distance = target - (index + 1).
TEST_F(MergeOutputTest, RewritesMmplusCallsIntoTheCodeButNotTheConstantData) {
    // Index 0 calls word 0: 0 - 1 = -1, or FFFF. Index 4 calls word 0x10: 16 - 5 = 11, or 000B.
    // Index 10 calls word 2: 2 - 11 = -9, or FFF7. The words 0x0F3FFFFF and 0x0F500000 lie just
    // outside the range on either side and must come through unchanged.
    std::vector<std::uint32_t> text = {0x0F400000, 0x0F3FFFFF, 0x0F500000, 0x12345678, 0x0F400010, 5,
                                       6,          7,          8,          9,          0x0F400002};
    ElfBuilder builder;
    builder.machine = MachineMips;
    builder.addText(MipsTextAddr, text);
    addMain(builder, MipsTextAddr);
    // The same bit pattern as the call at index 4, here as data: rewriting it would corrupt a
    // constant, so it has to appear unchanged in the expected text.
    addRodata(builder, MipsTextAddr + 0x1000, wordsToBytes({0x0F400010}));

    const std::string expected = DemoHeader +
                                 "CFUNCTION Demo\r\n"
                                 "    00000000\r\n"
                                 "     \r\n"
                                 "     'main \r\n"
                                 "    0411FFFF 0F3FFFFF 0F500000 12345678 0411000B 00000005 00000006 00000007\r\n"
                                 "    00000008 00000009 0411FFF7 \r\n"
                                 "    0F400010 \r\n"
                                 "END CFUNCTION";
    EXPECT_EQ(convertToText(builder.build(), BuildMode::Merge, RoutineKind::CFunction), expected);
}

TEST_F(MergeOutputTest, MmplusCsubBlocksAndArmBlocksKeepTheCallWords) {
    ElfBuilder mips;
    mips.machine = MachineMips;
    mips.addText(MipsTextAddr, {0x0F400010});
    EXPECT_NE(convertToText(mips.build(), BuildMode::Merge, RoutineKind::CSub).find("CSUB Demo\r\n"),
              std::string::npos);
    // The ten characters are the line break and "END CSUB", so the text stops right there with no
    // line break after it.
    EXPECT_EQ(job->outputText.substr(job->outputText.size() - 10), u"\r\nEND CSUB");

    // A CFunction is asked for, yet the block closes with END CSUB: for ARM the requested kind
    // does not change the keyword, and the call word stays as it is in the file.
    ElfBuilder arm = armMergeFile({0x0F400010});
    EXPECT_NE(convertToText(arm.build(), BuildMode::Merge, RoutineKind::CFunction).find("    0F400010 \r\nEND CSUB"),
              std::string::npos);
}

// Without a known machine there is neither a CSUB or CFUNCTION keyword before the name nor an END
// line, so the text ends with the line break after the last words. The offset word and the marker
// are written as for ARM.
TEST_F(MergeOutputTest, AnUnknownMachineGetsABareBlock) {
    ElfBuilder builder;
    builder.machine = MachineOther;
    builder.addText(ArmTextAddr, {1, 2});
    const std::string expected = DemoHeader +
                                 "Demo\r\n"
                                 "    00000000\r\n"
                                 "     \r\n"
                                 "     'main \r\n"
                                 "    00000001 00000002 \r\n";
    EXPECT_EQ(convertToText(builder.build(), BuildMode::Merge), expected);
}

// The offset is 0 here as well, but the marker belongs before a word, and with no word in .text it
// does not appear. What remains of the body is one indented empty line.
TEST_F(MergeOutputTest, AnEmptyTextHoldsOnlyTheOffsetWord) {
    ElfBuilder builder = armMergeFile({});
    EXPECT_EQ(convertToText(builder.build(), BuildMode::Merge),
              DemoHeader + "CSUB Demo\r\n    00000000\r\n    \r\nEND CSUB");
}

// Where main begins decides where the "'main" line stands, if anywhere.
struct MarkerCase {
    const char* what;
    // When false the file has no main symbol at all, and the expected text is the same as for a
    // main at offset 0.
    bool hasMain;
    std::uint32_t mainOffset;  // within .text
    std::string body;          // from the offset line to the end of the words
};

struct MainMarkerTest : ConversionTest, ::testing::WithParamInterface<MarkerCase> {};

TEST_P(MainMarkerTest, PlacesTheMarkerBeforeMainsFirstWord) {
    const MarkerCase& marker = GetParam();
    ElfBuilder builder = armMergeFile(numberedWords(0xA01, 10));
    // The 1 is the Thumb bit. The sum is unsigned and wraps: for BeforeText, 0xFFFFFFFF + 1 gives
    // 0, so the symbol holds the address of .text with the bit clear. Taking the bit off again
    // yields offset -1, and 0xFFFFFFFF / 4 is printed as 3FFFFFFF.
    if (marker.hasMain) addMain(builder, ArmTextAddr + marker.mainOffset + 1);
    EXPECT_EQ(convertToText(builder.build(), BuildMode::Merge),
              DemoHeader + "CSUB Demo\r\n" + marker.body + "\r\nEND CSUB");
}

// No space follows the eighth word, because a full line ends directly in its line break; a line
// that stops earlier keeps the space after its last word.
const std::string FirstEight = "00000A01 00000A02 00000A03 00000A04 00000A05 00000A06 00000A07 00000A08";

// The offset word is the byte offset divided by 4 and rounded down, while the marker needs a word
// that starts exactly at main. Offset 6 prints 1 but matches no word, so no marker appears. Offset
// 40 prints 0xA, one past the last index 9, with the same result. Offset 32 falls on a line
// boundary, where the break of the full line comes first and the marker follows.
INSTANTIATE_TEST_SUITE_P(
    Cases, MainMarkerTest,
    ::testing::Values(
        MarkerCase{"NoMain", false, 0,
                   "    00000000\r\n     \r\n     'main \r\n    " + FirstEight + "\r\n    00000A09 00000A0A "},
        MarkerCase{"AtZero", true, 0,
                   "    00000000\r\n     \r\n     'main \r\n    " + FirstEight + "\r\n    00000A09 00000A0A "},
        MarkerCase{"AfterTwoWords", true, 8,
                   "    00000002\r\n    00000A01 00000A02  \r\n     'main \r\n"
                   "    00000A03 00000A04 00000A05 00000A06 00000A07 00000A08 00000A09 00000A0A\r\n    "},
        MarkerCase{"AfterAFullLine", true, 32,
                   "    00000008\r\n    " + FirstEight + "\r\n     \r\n     'main \r\n    00000A09 00000A0A "},
        MarkerCase{"NotOnAWord", true, 6, "    00000001\r\n    " + FirstEight + "\r\n    00000A09 00000A0A "},
        MarkerCase{"AtTheEndOfText", true, 40, "    0000000A\r\n    " + FirstEight + "\r\n    00000A09 00000A0A "},
        // A main at the very start of the Thumb range lies one byte before .text.
        MarkerCase{"BeforeText", true, 0xFFFFFFFF, "    3FFFFFFF\r\n    " + FirstEight + "\r\n    00000A09 00000A0A "}),
    [](const ::testing::TestParamInfo<MarkerCase>& info) { return std::string(info.param.what); });

TEST_F(MergeOutputTest, ZeroWordsStandForDinitBetweenTextAndRodata) {
    ElfBuilder builder = armMergeFile({0xA01, 0xA02});
    // Offset 8 is the end of this two-word .text, so the offset word is 2 and no marker is
    // written.
    addMain(builder, ArmTextAddr + 8 + 1);
    // The fill of 0xEE shows that the contents of .dinit are not copied. Its size alone counts: 40
    // / 4 = 10 zero words.
    builder.addSection({".dinit", 1, 6, ArmTextAddr + 0x100, std::vector<std::uint8_t>(40, 0xEE), 0});
    addRodata(builder, ArmTextAddr + 0x200, wordsToBytes({0xB01, 0xB02}));

    const std::string zero = "00000000     ";
    // The ten zero words follow the last word of .text on the same line. The line breaks after the
    // ninth, not the eighth, so the tenth stands on a line of its own; an empty line then comes
    // before .rodata.
    const std::string expected = DemoHeader +
                                 "CSUB Demo\r\n"
                                 "    00000002\r\n"
                                 "    00000A01 00000A02     " +
                                 zero + zero + zero + zero + zero + zero + zero + zero +
                                 "00000000    \r\n"
                                 "    " +
                                 zero +
                                 "\r\n"
                                 "\r\n"
                                 "    00000B01 00000B02 \r\n"
                                 "END CSUB";
    EXPECT_EQ(convertToText(builder.build(), BuildMode::Merge), expected);
}

struct DinitPlacement {
    const char* what;
    std::uint32_t dinitAddr;
    bool withRodata;
};

struct DinitPlacementTest : ConversionTest, ::testing::WithParamInterface<DinitPlacement> {};

// Zero words need .dinit to lie above the start of .text and below .rodata. Each case breaks one
// of these conditions, and the text must then equal that of a file with no .dinit at all.
TEST_P(DinitPlacementTest, WritesNoZeroWordsOutsideTheGap) {
    auto file = [](std::optional<std::uint32_t> dinitAddr, bool withRodata) {
        ElfBuilder builder = armMergeFile({0xA01});
        if (dinitAddr) builder.addSection({".dinit", 1, 6, *dinitAddr, std::vector<std::uint8_t>(8, 0), 0});
        if (withRodata) addRodata(builder, ArmTextAddr + 0x200, wordsToBytes({0xB01}));
        return builder.build();
    };
    const std::string withoutDinit = convertToText(file(std::nullopt, GetParam().withRodata), BuildMode::Merge);
    EXPECT_EQ(convertToText(file(GetParam().dinitAddr, GetParam().withRodata), BuildMode::Merge), withoutDinit);
    // Four spaces after the zeros mark a .dinit word. The offset line also holds 00000000 but goes
    // straight to its line break, so it does not match.
    EXPECT_EQ(withoutDinit.find("00000000    "), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Cases, DinitPlacementTest,
                         ::testing::Values(DinitPlacement{"AfterRodata", ArmTextAddr + 0x300, true},
                                           DinitPlacement{"BeforeText", ArmTextAddr - 0x100, true},
                                           DinitPlacement{"AtText", ArmTextAddr, true},
                                           DinitPlacement{"WithoutRodata", ArmTextAddr + 0x100, false}),
                         [](const ::testing::TestParamInfo<DinitPlacement>& info) {
                             return std::string(info.param.what);
                         });

// Six bytes make two words: the second has only 02 0B of its own and is written as 00000B02, with
// the upper half zero.
TEST_F(MergeOutputTest, APartialRodataWordIsWrittenWhole) {
    ElfBuilder builder = armMergeFile({0xA01});
    addRodata(builder, ArmTextAddr + 0x200, {0x01, 0x0B, 0x00, 0x00, 0x02, 0x0B});
    const std::string text = convertToText(builder.build(), BuildMode::Merge);
    EXPECT_NE(text.find("\r\n    00000B01 00000B02 \r\nEND CSUB"), std::string::npos) << text;
}

}  // namespace
