// The pieces every block is made of: word digits, word runs, block words, the MMPlus rewrite.
#include <gtest/gtest.h>

#include <string>

#include "basic/block_keywords.h"
#include "records/hex_word.h"
#include "records/mmplus_call.h"
#include "basic/word_run.h"

namespace {

TEST(HexWord, IsEightUpperCaseDigitsWithLeadingZeros) {
    for (auto [word, digits] : {std::pair<std::uint32_t, std::u16string>{0, u"00000000"},
                                {0xA, u"0000000A"},
                                {0x0411FFF7, u"0411FFF7"},
                                {0xDEADBEEF, u"DEADBEEF"},
                                {0xFFFFFFFF, u"FFFFFFFF"}}) {
        std::u16string text;
        basic::appendHexWord(text, word);
        EXPECT_EQ(text, digits);
    }
}

// The bytes of a word's digits are worked out all at once; the digits either side of 9 and A,
// and every nibble in every place, are where that would go wrong.
TEST(HexWord, BytesAreTheSameDigits) {
    for (const std::uint32_t word : {0x00000000u, 0x9A9A9A9Au, 0xA9A9A9A9u, 0x0123ABCDu, 0xDEADBEEFu, 0xFFFFFFFFu,
                                     0x89ABCDEFu, 0x76543210u, 0xF0000000u, 0x0000000Fu}) {
        char bytes[basic::HexWordLength];
        basic::writeHexWordBytes(bytes, word);
        std::u16string digits;
        basic::appendHexWord(digits, word);
        EXPECT_EQ(std::u16string(bytes, bytes + basic::HexWordLength), digits) << std::hex << word;
    }
}

TEST(WordRun, BreaksAfterEveryEighthWordAndRestartsItsCount) {
    std::u16string text = u"    ";
    {
        basic::WordRun run{text};
        for (std::uint32_t word = 1; word <= 9; ++word) run.append(word);
        run.appendPiece(u"|");
        run.restart();
        for (std::uint32_t word = 1; word <= 8; ++word) run.append(word);
    }
    EXPECT_EQ(text,
              u"    00000001 00000002 00000003 00000004 00000005 00000006 00000007 00000008\r\n    00000009 |"
              u"00000001 00000002 00000003 00000004 00000005 00000006 00000007 00000008\r\n    ");
}

TEST(WordRun, HandsOnEveryWordOfALongRunInOrder) {
    std::u16string text;
    {
        basic::WordRun run{text};
        for (std::uint32_t word = 0; word < 10000; ++word) run.append(word);
    }
    ASSERT_EQ(text.size(), 10000u * 9 + 1250u * 5);
    EXPECT_EQ(text.substr(0, 9), u"00000000 ");
    EXPECT_EQ(text.substr(text.size() - 14), u"0000270F\r\n    ");
}

struct RewriteCase {
    std::uint32_t word;
    std::int32_t wordIndex;
    std::uint32_t written;
};

TEST(MmplusCallRewrite, TurnsCallsIntoTheCodeIntoRelativeBranches) {
    const RewriteCase cases[] = {
        {0x0F400010, 4, 0x0411000B},   // forward
        {0x0F400002, 10, 0x0411FFF7},  // backward
        {0x0F400000, 0, 0x0411FFFF},   // to itself
        {0x0F4FFFFF, 0, 0x0411FFFE},   // the top of the window
        {0x0F420000, 0, 0x0413FFFF},   // a distance past 16 bits spills into the register field
        {0x0F3FFFFF, 3, 0x0F3FFFFF},   // just below the range
        {0x0F500000, 3, 0x0F500000},   // just above it
        {0x0C000010, 3, 0x0C000010},   // a jal elsewhere
    };
    for (const RewriteCase& rewrite : cases) {
        EXPECT_EQ(basic::rewriteMmplusCall(rewrite.word, rewrite.wordIndex), rewrite.written)
            << std::hex << rewrite.word;
    }
}

TEST(BlockKeywords, FollowPlatformAndKind) {
    using basic::blockEndLine;
    using basic::blockKeyword;
    EXPECT_EQ(blockKeyword(TargetPlatform::CMM2, RoutineKind::CFunction), u"CSUB ");
    EXPECT_EQ(blockEndLine(TargetPlatform::CMM2, RoutineKind::CFunction), u"END CSUB");
    EXPECT_EQ(blockKeyword(TargetPlatform::CMM2, RoutineKind::CSub), u"CSUB ");
    EXPECT_EQ(blockKeyword(TargetPlatform::MMPlus, RoutineKind::CFunction), u"CFUNCTION ");
    EXPECT_EQ(blockEndLine(TargetPlatform::MMPlus, RoutineKind::CFunction), u"END CFUNCTION");
    EXPECT_EQ(blockKeyword(TargetPlatform::MMPlus, RoutineKind::CSub), u"CSUB ");
    EXPECT_EQ(blockEndLine(TargetPlatform::MMPlus, RoutineKind::CSub), u"END CSUB");
    EXPECT_EQ(blockKeyword(TargetPlatform::None, RoutineKind::CSub), u"");
    EXPECT_EQ(blockEndLine(TargetPlatform::None, RoutineKind::CFunction), u"");
}

}  // namespace
