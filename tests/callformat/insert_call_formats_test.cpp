/*
 * Runs insertCallFormats on conversion jobs built over small C sources and checks the call-format
 * comments it puts into the output text. A merge job gets at most one comment, on the empty line
 * below its header; a join job gets at most one per entry, at the offset that entry holds. The
 * tests compare the whole text, the header lines or the returned code. Block-comment state lives
 * outside the job, so it has to be reset before each independent run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "callformat/call_format_job.h"
#include "callformat/strip_comments.h"
#include "job/error_codes.h"
#include "support/test_files.h"

namespace {

using callformat_test::blockHeaderLines;
using callformat_test::HeaderLine;
using callformat_test::joinJob;
using callformat_test::mergeJob;

class InsertCallFormatsTest : public ::testing::Test {
protected:
    // A source that ends inside a block comment leaves that state set, and the next test would
    // then read its first lines as comment text.
    void SetUp() override { callformat::resetCommentState(); }
    void TearDown() override { callformat::resetCommentState(); }

    // The file name is the same on each call, so a loop over cases must run each job before it
    // writes the next source.
    std::u16string source(const std::string& text) {
        writeText(folder.file("demo.c"), text);
        return widePath(folder.file("demo.c"));
    }

    // The MERGE text between the header line and the block header line.
    static std::u16string mergeCommentLine(const ConversionJob& job) {
        // The search starts at headerEnd itself, so a line that is still empty has its line end
        // right there and gives an empty string. The cases below use that to say that no comment
        // was made.
        const std::size_t end = job.outputText.find(u"\r\n", job.headerEnd);
        return job.outputText.substr(job.headerEnd, end - job.headerEnd);
    }

    TempDir folder;
};

TEST_F(InsertCallFormatsTest, MergeCommentFillsTheEmptyLineBelowTheHeader) {
    auto job = mergeJob(source("/* demo routine */\n"
                               "long long main(long long *count, MMFLOAT *values,\n"
                               "               char *text){\n"),
                        RoutineKind::CFunction);
    EXPECT_EQ(job->insertCallFormats(), 0);
    // The declaration closes on its second line, so the parameters come from both lines. The long
    // long before main supplies the type after AS, and the comment names the routine Demo, not
    // main. Comparing the whole text also shows that the lines below stay as they were.
    EXPECT_EQ(job->outputText,
              std::u16string(HeaderLine) +
                  u"' Call Format for CFUNCTION is \"  Demo ( INTEGER, FLOAT, STRING )  AS INTEGER \"\r\n"
                  u"CFUNCTION Demo\r\n    00000000\r\n    00000A01 \r\nEND CFUNCTION");
}

TEST_F(InsertCallFormatsTest, MergeTakesTheFirstLineThatDecides) {
    struct Case {
        std::string source;
        RoutineKind kind;
        std::u16string comment;
    };
    // A no-argument definition such as void main(void) ends the search without a comment, even
    // with a fuller declaration below it. int main(void) does not count as one and gets a comment
    // with an empty list. The word is matched as plain characters before a parenthesis, so
    // domain(y) decides, while mainly and a bare main do not. The search limit is 500, so 499
    // blanks are read whole; gathering uses 250, so the last case takes STRING from the first 249
    // characters and stops.
    const std::vector<Case> cases = {
        {"void main(void)\nlong long main(long long *a)\n", RoutineKind::CSub, u""},
        {"  main()\nlong long main(long long *a)\n", RoutineKind::CSub, u""},
        {"int main(void)\n", RoutineKind::CSub, u"' Call Format for CSUB is \"  Demo  \""},
        {"x = domain(y);\nvoid main(long long *a)\n", RoutineKind::CSub, u"' Call Format for CSUB is \"  Demo  \""},
        {"long mainly;\nint main\n", RoutineKind::CSub, u""},
        {"", RoutineKind::CFunction, u""},
        {"// main(long long *a)\n/* main(\n*/ MMFLOAT main(MMFLOAT *v)", RoutineKind::CFunction,
         u"' Call Format for CFUNCTION is \"  Demo ( FLOAT )  AS FLOAT \""},
        {"long long main(char *s,\r\n   long long *n)\r\n", RoutineKind::CSub,
         u"' Call Format for CSUB is \"  Demo STRING, INTEGER \""},
        // A line of 500 characters or more ends the scan, and nothing after it is looked at.
        {std::string(499, ' ') + "\nlong long main(long long *a)\n", RoutineKind::CSub,
         u"' Call Format for CSUB is \"  Demo INTEGER \""},
        {std::string(500, ' ') + "\nlong long main(long long *a)\n", RoutineKind::CSub, u""},
        // The gathering reads with the shorter limit, and stops at the first over-long line.
        {"long long main(long long *a,\n  char *s" + std::string(300, ' ') + ")\n", RoutineKind::CSub,
         u"' Call Format for CSUB is \"  Demo INTEGER, STRING \""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source.substr(0, 60));
        // A comment left open by one source would otherwise swallow the start of the next.
        callformat::resetCommentState();
        auto job = mergeJob(source(c.source), c.kind);
        EXPECT_EQ(job->insertCallFormats(), 0);
        EXPECT_EQ(mergeCommentLine(*job), c.comment);
    }
}

TEST_F(InsertCallFormatsTest, JoinCommentsEndTheHeaderLinesWithTheRunningShift) {
    auto job = joinJob(source("void blinkLed(long long *pin, long long *times, MMFLOAT *delay) {\n"
                              "}\n"
                              "void tick(void)\n"
                              "{\n"
                              "}\n"
                              "void setLevels(char *name, MMFLOAT levels[],\n"
                              "               long long n) {\n"
                              "}\n"),
                       RoutineKind::CSub, {u"blinkLed", u"tick", u"setLevels"});
    const std::u16string before = job->outputText;
    EXPECT_EQ(job->insertCallFormats(), 0);
    const std::u16string first = u"  ' Call Format for CSUB is \"  blinkLed INTEGER, INTEGER, FLOAT \"";
    // The brackets of levels[] add () to FLOAT, whereas the pointer MMFLOAT *delay gives plain
    // FLOAT.
    const std::u16string third = u"  ' Call Format for CSUB is \"  setLevels STRING, FLOAT(), INTEGER \"";
    EXPECT_EQ(blockHeaderLines(job->outputText),
              (std::vector<std::u16string>{u"CSUB  blinkLed   " + first, u"CSUB  tick   ", u"CSUB  setLevels   " + third}));
    std::u16string expected = before;
    expected.insert(job->joinEntries[0].insertOffset, first);
    // Offsets count from the text before any insertion. tick takes no arguments and adds nothing,
    // so the third comment is shifted by the length of the first alone.
    expected.insert(job->joinEntries[2].insertOffset + first.size(), third);
    EXPECT_EQ(job->outputText, expected);
}

TEST_F(InsertCallFormatsTest, JoinCFunctionCommentGivesTheReturnType) {
    auto job = joinJob(source("MMFLOAT average(MMFLOAT *values, long long *count) {\n"
                              "long long f(void *p)\n"),
                       RoutineKind::CFunction, {u"average", u"f", u"unknown"});
    // A name that no source line holds, such as unknown, gets no comment and does not turn the
    // result into an error.
    EXPECT_EQ(job->insertCallFormats(), 0);
    EXPECT_EQ(blockHeaderLines(job->outputText),
              (std::vector<std::u16string>{
                  u"CFUNCTION  average     ' Call Format for CFUNCTION is \"  average ( FLOAT, INTEGER )  AS FLOAT \"",
                  u"CFUNCTION  f     ' Call Format for CFUNCTION is \"   )  AS INTEGER \"", u"CFUNCTION  unknown   "}));
}

TEST_F(InsertCallFormatsTest, JoinTakesTheFirstLineThatHoldsTheName) {
    struct Case {
        std::string what;
        std::string source;
        std::u16string header;
    };
    // The f in buffer already decides and hides the real declaration below it. Unlike in the merge
    // search, a no-argument definition is passed over, so the scan goes on to x = f() + 1 and
    // makes a comment with an empty list. The limit is 250: 249 blanks are read whole, 250 end the
    // scan. An over-long line is still examined by its first 249 characters, which hold long long
    // and char, but nothing is gathered after it, so MMFLOAT *b is left out.
    const std::vector<Case> cases = {
        {"a prototype before the definition", "long long f(char *s);\nvoid f(long long *a, MMFLOAT *b) {\n",
         u"CSUB  f     ' Call Format for CSUB is \"  f STRING \""},
        {"a use inside a longer word", "x = buffer(a);\nvoid f(long long *a) {\n",
         u"CSUB  f     ' Call Format for CSUB is \"  f  \""},
        {"a no-argument definition passed over for a later use", "void f(void)\n{\n}\nx = f() + 1;\n",
         u"CSUB  f     ' Call Format for CSUB is \"  f  \""},
        {"a no-argument definition and nothing else", "void f(void)\n{\n}\n", u"CSUB  f   "},
        {"a mention in a comment only", "/* f(long long *a) */\n// f(long long *a)\n", u"CSUB  f   "},
        {"an over-long line before the declaration", std::string(250, ' ') + "\nvoid f(long long *a)\n",
         u"CSUB  f   "},
        {"a line of 249 characters before it", std::string(249, ' ') + "\nvoid f(long long *a)\n",
         u"CSUB  f     ' Call Format for CSUB is \"  f INTEGER \""},
        {"the name in the first 249 characters of an over-long line",
         "void f(long long *a, char *" + std::string(300, 'x') + ")\nMMFLOAT *b)\n",
         u"CSUB  f     ' Call Format for CSUB is \"  f INTEGER, STRING \""},
        {"a last line without a line end", "\nvoid f(char *s)", u"CSUB  f     ' Call Format for CSUB is \"  f STRING \""},
        {"a list that never closes", "void f(long long *a,\n  MMFLOAT *b,\n\n", 
         u"CSUB  f     ' Call Format for CSUB is \"  f INTEGER, FLOAT \""},
        {"an empty source", "", u"CSUB  f   "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        callformat::resetCommentState();
        auto job = joinJob(source(c.source), RoutineKind::CSub, {u"f"});
        EXPECT_EQ(job->insertCallFormats(), 0);
        EXPECT_EQ(blockHeaderLines(job->outputText), std::vector<std::u16string>{c.header});
    }
}

// Every function's scan starts again from the first line: an over-long line ends only the
// scans that reach it.
TEST_F(InsertCallFormatsTest, JoinScansStartAgainFromTheFirstLine) {
    // The line of 300 characters stops both scans for late, while early is found above it. Placing
    // early between the two shows that a failed scan does not spoil the one after it.
    auto job = joinJob(source("void early(char *s) {\n" + std::string(300, 'x') + "\nvoid late(char *s) {\n"),
                       RoutineKind::CSub, {u"late", u"early", u"late"});
    job->insertCallFormats();
    EXPECT_EQ(blockHeaderLines(job->outputText),
              (std::vector<std::u16string>{u"CSUB  late   ",
                                           u"CSUB  early     ' Call Format for CSUB is \"  early STRING \"",
                                           u"CSUB  late   "}));
}

// The comment state that one function's gathering leaves open runs into the next function's
// scan, from the first line of the file.
TEST_F(InsertCallFormatsTest, JoinBlockCommentLeftOpenByAGatheringCoversTheNextScan) {
    // The gathering for first ends at char *c), whose line leaves a comment open. The scan for
    // second starts inside it: the prototype with char *s is skipped, the third line closes the
    // comment, the fourth opens another, and the fifth closes that and offers MMFLOAT *v. Hence
    // FLOAT and not STRING.
    auto job = joinJob(source("void second(char *s);\n"
                              "void first(long long *a, /* open\n"
                              "  still a comment ) */ MMFLOAT *b,\n"
                              "  char *c) /* opens again\n"
                              "*/ void second(MMFLOAT *v);\n"),
                       RoutineKind::CSub, {u"first", u"second"});
    job->insertCallFormats();
    EXPECT_EQ(blockHeaderLines(job->outputText),
              (std::vector<std::u16string>{u"CSUB  first     ' Call Format for CSUB is \"  first INTEGER, FLOAT, STRING \"",
                                           u"CSUB  second     ' Call Format for CSUB is \"  second FLOAT \""}));
    EXPECT_FALSE(callformat::inBlockComment);
}

TEST_F(InsertCallFormatsTest, AMissingSourceLeavesTheTextAsItIs) {
    // The folder holds no gone.c, so the source cannot be opened; in both modes the failure must
    // come before the first insertion.
    for (BuildMode mode : {BuildMode::Merge, BuildMode::Join}) {
        auto job = mode == BuildMode::Merge ? mergeJob(widePath(folder.file("gone.c")), RoutineKind::CSub)
                                            : joinJob(widePath(folder.file("gone.c")), RoutineKind::CSub, {u"f"});
        const std::u16string before = job->outputText;
        EXPECT_EQ(job->insertCallFormats(), SourceFileNotOpened);
        EXPECT_EQ(job->outputText, before);
    }
}

TEST_F(InsertCallFormatsTest, OffsetsPastTheTextGetNoComment) {
    auto job = joinJob(source("void f(char *s);\nvoid g(char *s);\n"), RoutineKind::CSub, {u"f", u"g"});
    // One past the size is the smallest offset that std::u16string::insert refuses with an
    // exception; an offset equal to the size still appends. The entry is skipped, and f keeps its
    // comment.
    job->joinEntries[1].insertOffset = static_cast<std::uint32_t>(job->outputText.size() + 1);
    job->insertCallFormats();
    EXPECT_EQ(blockHeaderLines(job->outputText),
              (std::vector<std::u16string>{u"CSUB  f     ' Call Format for CSUB is \"  f STRING \"", u"CSUB  g   "}));
}

// Entries are made in text order; should they come otherwise, each comment still goes to its
// offset plus what was inserted before it.
TEST_F(InsertCallFormatsTest, FallingOffsetsAreShiftedByEarlierComments) {
    auto job = joinJob(source("void f(char *s);\nvoid g(char *s);\n"), RoutineKind::CSub, {u"f", u"g"});
    std::swap(job->joinEntries[0], job->joinEntries[1]);
    std::u16string expected = job->outputText;
    const std::u16string forG = u"  ' Call Format for CSUB is \"  g STRING \"";
    const std::u16string forF = u"  ' Call Format for CSUB is \"  f STRING \"";
    expected.insert(job->joinEntries[0].insertOffset, forG);
    // The shift is the total inserted so far, wherever it went: g stands later in the text, yet
    // the length of its comment is still added to the offset of f.
    expected.insert(job->joinEntries[1].insertOffset + forG.size(), forF);
    job->insertCallFormats();
    EXPECT_EQ(job->outputText, expected);
}

}  // namespace
