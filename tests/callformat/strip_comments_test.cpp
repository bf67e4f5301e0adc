/*
 * Feeds source lines to the comment stripper one at a time and checks the text that comes back
 * together with the flag that says whether a block comment is still open. The flag is process-wide
 * and outlives a call, so the fixture clears it around each test. The table test sets it by hand
 * before each line, the next test lets it run on from line to line, and the last uses the variant
 * that works on a flag of the caller.
 */
#include "callformat/strip_comments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One line with the flag as it stands before and after the call, so that a row doesn't depend on
// the row before it.
struct CleaningCase {
    bool openBefore;
    std::u16string line;
    std::u16string cleaned;
    bool openAfter;
};

std::u16string repeated(std::u16string_view piece, int times) {
    std::u16string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

class StripCommentsTest : public ::testing::Test {
protected:
    // Clearing on both sides keeps a flag left open by one test from swallowing the first line of
    // another.
    void SetUp() override { callformat::resetCommentState(); }
    void TearDown() override { callformat::resetCommentState(); }
};

TEST_F(StripCommentsTest, CleansEachLineAndCarriesTheBlockCommentState) {
    const std::vector<CleaningCase> cases = {
        {false, u"// a whole-line comment", u"", false},
        {false, u"x = 1;// note", u"x = 1", false},
        {false, u"x = 1; // note", u"x = 1;", false},
        {false, u"int a; /* note */ int b;", u"int a;  int b;", false},
        {false, u"f(long a, /* x */ long b, /* y */ char *c)", u"f(long a,  long b,  char *c)", false},
        {false, u"int a; /* start", u"int a; ", true},
        {true, u"   still inside", u"", true},
        {true, u"end */ int c;", u" int c;", false},
        {false, u"abc/* open", u"ab ", true},
        {false, u"/* open at the start", u"", true},
        {false, u"/* a */ b /* c", u" b ", true},
        {true, u"x */ y /* z */ w", u" y  w", false},
        {true, u"// x */", u"", true},
        {true, u"a // x */", u"", true},
        {false, u"/*/", u"", false},
        {false, u"", u"", false},
        {true, u"", u"", true},
        {false, u"no comment at all", u"no comment at all", false},
        // A "*/" that closes no comment leaves the line as it is and ends its cleaning.
        {false, u"a */ b", u"a */ b", false},
        {false, u"a */ b /* c */ d", u"a */ b /* c */ d", false},
        {false, u"a */ b /* open", u"a */ b /* open", false},
        // Twenty comments are removed; a twenty-first stays.
        {false, repeated(u"a/**/", 20) + u"b", repeated(u"a", 20) + u"b", false},
        {false, repeated(u"a/**/", 21) + u"b", repeated(u"a", 20) + u"a/**/b", false},
        {true, u"*/" + repeated(u"a/**/", 20) + u"b", repeated(u"a", 19) + u"a/**/b", false},
        {false, repeated(u"a/**/", 20) + u"b /* open", repeated(u"a", 20) + u"b /* open", false},
    };
    for (const CleaningCase& c : cases) {
        // Names the row in a failure message; narrowing unit by unit is enough because the lines
        // are plain ASCII.
        SCOPED_TRACE(std::string(c.line.begin(), c.line.end()));
        callformat::inBlockComment = c.openBefore;
        EXPECT_EQ(callformat::stripComments(c.line), c.cleaned);
        // Has to follow the call above, which is what moves the flag.
        EXPECT_EQ(callformat::inBlockComment, c.openAfter);
    }
}

TEST_F(StripCommentsTest, AnOpenCommentRunsOverTheFollowingLines) {
    const std::vector<std::pair<std::u16string, std::u16string>> lines = {
        {u"int a; /* start", u"int a; "},
        {u"   still inside", u""},
        {u"   // not a line comment here */ ", u""},
        {u"end */ int c; /* again", u" int c; "},
        {u"*/long f(long a)", u"long f(long a)"},
    };
    // The order of the lines matters: each call starts from the flag that the one before it left.
    for (const auto& [line, cleaned] : lines) EXPECT_EQ(callformat::stripComments(line), cleaned);
    EXPECT_FALSE(callformat::inBlockComment);
}

TEST_F(StripCommentsTest, CleanLineKeepsItsStateApartFromTheProcessWideOne) {
    // Starts open while the process-wide flag is closed, so a mix-up of the two would show in the
    // text or in the checks below.
    bool open = true;
    EXPECT_EQ(callformat::cleanLine(u"inside */ out", open), u" out");
    EXPECT_FALSE(open);
    EXPECT_FALSE(callformat::inBlockComment);
    // Set by hand first, as the reset would otherwise have nothing to clear and the last check
    // would prove nothing.
    callformat::inBlockComment = true;
    callformat::resetCommentState();
    EXPECT_FALSE(callformat::inBlockComment);
}

}  // namespace
