/*
 * Tests the path from the bytes of a source file to a gathered declaration: sourceTextFromBytes
 * and loadSourceText turn CRLF into LF, SourceReader hands out lines under a length limit, and
 * gatherDeclaration appends cleaned lines until a parenthesis closes. The reader keeps its
 * position and its failed and endOfFile flags between calls, so the tests look at those as well as
 * the text. Comment state is shared outside the reader, which is why the gathering tests reset it.
 */
#include "callformat/source_reader.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "callformat/gather_declaration.h"
#include "callformat/source_text.h"
#include "callformat/strip_comments.h"
#include "callformat/straightforward_reading.h"
#include "support/test_files.h"

namespace {

// The flags are those left after the read: endOfFile without failed marks a last line that has no
// line end.
struct ReadResult {
    std::u16string line;
    bool failed;
    bool endOfFile;
};

std::vector<ReadResult> readAll(std::u16string_view text, std::size_t limit, int reads) {
    callformat::SourceReader reader(text);
    std::vector<ReadResult> results;
    for (int i = 0; i < reads; ++i) {
        const std::u16string line(reader.readLine(limit));
        results.push_back({line, reader.failed, reader.endOfFile});
    }
    return results;
}

void expectReads(const std::vector<ReadResult>& actual, const std::vector<ReadResult>& expected) {
    // Must stop here on a mismatch, since the loop indexes both vectors by the size of the first.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE("read " + std::to_string(i));
        EXPECT_EQ(actual[i].line, expected[i].line);
        EXPECT_EQ(actual[i].failed, expected[i].failed);
        EXPECT_EQ(actual[i].endOfFile, expected[i].endOfFile);
    }
}

TEST(SourceReaderTest, ReadsLinesWithTheLimitAndTheEndOfFileRules) {
    // A line of limit - 1 characters is read whole; one more leaves it for the next read.
    expectReads(readAll(u"abc\nd", 4, 3), {{u"abc", false, false}, {u"d", false, true}, {u"", true, true}});
    // The failure sticks, so later reads deliver neither the d nor the x.
    expectReads(readAll(u"abcd\nx", 4, 3), {{u"abc", true, false}, {u"", true, false}, {u"", true, false}});
    // The line end is consumed without touching the end of the text, so endOfFile appears with the
    // next read, which also fails.
    expectReads(readAll(u"abc\n", 4, 2), {{u"abc", false, false}, {u"", true, true}});
    expectReads(readAll(u"abc", 4, 2), {{u"abc", false, true}, {u"", true, true}});
    expectReads(readAll(u"", 4, 1), {{u"", true, true}});
    expectReads(readAll(u"\n\n", 4, 3), {{u"", false, false}, {u"", false, false}, {u"", true, true}});
    expectReads(readAll(u"a\rb\n", 4, 1), {{u"a\rb", false, false}});
}

TEST(SourceReaderTest, AnOverLongLineLeavesItsRestUnreadUntilARewind) {
    callformat::SourceReader reader(u"0123456789\nnext");
    EXPECT_EQ(reader.readLine(5), u"0123");
    EXPECT_TRUE(reader.failed);
    EXPECT_EQ(reader.position, 4u);
    reader.rewind();
    EXPECT_FALSE(reader.failed);
    EXPECT_EQ(reader.readLine(20), u"0123456789");
    EXPECT_EQ(reader.readLine(20), u"next");
    EXPECT_TRUE(reader.endOfFile);
}

TEST(SourceReaderTest, BehavesAsATextStreamGetline) {
    std::mt19937 random(7);
    const std::u16string alphabet = u"ab \n\r\x00e9";
    for (int round = 0; round < 400; ++round) {
        std::u16string text;
        const int length = static_cast<int>(random() % 30);
        for (int i = 0; i < length; ++i) text.push_back(alphabet[random() % alphabet.size()]);
        // Limits run from 1 to 6; with 1 there is no room for even one character.
        const std::size_t limit = 1 + random() % 6;
        callformat::SourceReader reader(text);
        straightforward::StreamSource stream(text);
        for (int read = 0; read < 12; ++read) {
            SCOPED_TRACE("round " + std::to_string(round) + " read " + std::to_string(read));
            EXPECT_EQ(std::u16string(reader.readLine(limit)), stream.readLine(limit));
            EXPECT_EQ(reader.failed, stream.failed());
            EXPECT_EQ(reader.endOfFile, stream.endOfFile());
            // Both sides must rewind together, about once in five reads, or they would compare
            // different places. Reading also goes on after a failure, so the flags are compared in
            // that state too.
            if (random() % 5 == 0) {
                reader.rewind();
                stream.rewind();
            }
        }
    }
}

TEST(SourceTextTest, TakesBytesOneToOneAndCrLfAsOneLineEnd) {
    // Just the CR directly before an LF is dropped: of the two CRs after d the first stays, as do
    // the lone ones after c and at the end.
    EXPECT_EQ(callformat::sourceTextFromBytes("a\r\nb\nc\rd\r\r\ne\r"), u"a\nb\nc\rd\r\ne\r");
    // The length is given because the text holds a zero character, where a plain literal would
    // end.
    EXPECT_EQ(callformat::sourceTextFromBytes(std::string("\x80\xff\0x", 4)), std::u16string(u"\x80\xff\0x", 4));
}

TEST(SourceTextTest, ALineOfTheLimitEndedByCrLfIsReadWhole) {
    // With the CR still in place the first line would have 250 characters and fail under the limit
    // of 250.
    const std::u16string text = callformat::sourceTextFromBytes(std::string(249, 'x') + "\r\n" + std::string(250, 'y') + "\r\n");
    callformat::SourceReader reader(text);
    EXPECT_EQ(reader.readLine(250).size(), 249u);
    EXPECT_FALSE(reader.failed);
    EXPECT_EQ(reader.readLine(250), std::u16string(249, u'y'));
    EXPECT_TRUE(reader.failed);
}

TEST(SourceTextTest, LoadsTheFileOnceOrReportsThatItCannot) {
    TempDir folder;
    writeText(folder.file("prog.c"), "long f(long a);\r\nx\r");
    EXPECT_EQ(callformat::loadSourceText(widePath(folder.file("prog.c"))), std::u16string(u"long f(long a);\nx\r"));
    EXPECT_FALSE(callformat::loadSourceText(widePath(folder.file("missing.c"))).has_value());
}

class GatherDeclarationTest : public ::testing::Test {
protected:
    void SetUp() override { callformat::resetCommentState(); }
    void TearDown() override { callformat::resetCommentState(); }
};

TEST_F(GatherDeclarationTest, JoinsTheFollowingCleanedLinesUntilAClosingParenthesis) {
    callformat::SourceReader source(u"        MMFLOAT *b, /* the values */\n   char *c) {\nnever read\n");
    // No separator is put between lines: the blank left before the removed comment and three of
    // indentation make the four before char.
    EXPECT_EQ(gatherDeclaration(source, u"long long f(long long *a,"),
              u"long long f(long long *a,        MMFLOAT *b,    char *c) {");
    EXPECT_EQ(source.readLine(250), u"never read");
}

TEST_F(GatherDeclarationTest, ReadsNothingWhenTheLineIsClosedOrTheSourceEnded) {
    callformat::SourceReader source(u"next\n");
    EXPECT_EQ(gatherDeclaration(source, u"f(a)"), u"f(a)");
    EXPECT_EQ(source.position, 0u);
    // The first read takes next; the second finds nothing and sets endOfFile.
    source.readLine(250);
    source.readLine(250);
    ASSERT_TRUE(source.endOfFile);
    EXPECT_EQ(gatherDeclaration(source, u"f(a,"), u"f(a,");
}

TEST_F(GatherDeclarationTest, StopsAfterAnOverLongLineWithItsFirstCharacters) {
    const std::u16string text = u" long b" + std::u16string(300, u'x') + u")\nlast)";
    callformat::SourceReader source(text);
    // The limit of 250 cuts the line before its ), yet the gathering ends there and last) stays
    // unread.
    EXPECT_EQ(gatherDeclaration(source, u"f(long a,"), u"f(long a," + text.substr(0, 249));
    EXPECT_TRUE(source.failed);
}

TEST_F(GatherDeclarationTest, CarriesTheCommentStateIntoTheScanThatFollows) {
    callformat::SourceReader source(u"  long b /* open\n  still ) inside\n  */ char *c)\n");
    // The ) on the second line lies inside the comment and does not close the list.
    EXPECT_EQ(gatherDeclaration(source, u"f(long a,"), u"f(long a,  long b  char *c)");
    EXPECT_FALSE(callformat::inBlockComment);
    callformat::SourceReader open(u"  long b /* open\n");
    gatherDeclaration(open, u"f(long a,");
    EXPECT_TRUE(callformat::inBlockComment);
}

}  // namespace
