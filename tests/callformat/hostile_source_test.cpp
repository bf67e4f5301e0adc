// A source whose parameter lists never close, taken with many functions: each function's scan
// would gather to the end of the source, making time and text in proportion to the product of
// the two. Beyond a bound in proportion to their sizes the source gives no comments at all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "callformat/call_format_job.h"
#include "callformat/join_call_formats.h"
#include "callformat/strip_comments.h"
#include "job/error_codes.h"
#include "support/test_files.h"

namespace {

using callformat_test::blockHeaderLines;
using callformat_test::joinJob;

std::vector<std::u16string> functionNames(std::size_t count) {
    std::vector<std::u16string> names;
    for (std::size_t i = 0; i < count; ++i) names.push_back(u"f" + widen(std::to_string(i)));
    return names;
}

// Each function's declaration opens on a line of its own at the top, and none ever closes:
// below them come lines of parameters, some 100 KB of them, fifteen to a line.
std::string neverClosedSource(std::size_t functions) {
    std::string text;
    for (std::size_t i = 0; i < functions; ++i) text += "long long f" + std::to_string(i) + "(char *s,\n";
    std::string line;
    for (int parameter = 0; parameter < 15; ++parameter) line += "int a,";
    for (int lines = 0; lines < 1200; ++lines) text += line + "\n";
    return text;
}

class HostileSourceTest : public ::testing::Test {
protected:
    void SetUp() override { callformat::resetCommentState(); }
    void TearDown() override { callformat::resetCommentState(); }

    std::unique_ptr<ConversionJob> jobOn(const std::string& text, std::size_t functions) {
        writeText(folder.file("demo.c"), text);
        return joinJob(widePath(folder.file("demo.c")), RoutineKind::CSub, functionNames(functions));
    }

    TempDir folder;
};

TEST_F(HostileSourceTest, GatheringBeyondTheBoundGivesNoCommentsAtAll) {
    auto job = jobOn(neverClosedSource(60), 60);
    const std::u16string before = job->outputText;
    EXPECT_EQ(job->insertCallFormats(), SourceFileNotOpened);
    EXPECT_EQ(job->outputText, before);
}

// Two functions gather the same 100 KB each: well within the bound, and each gets its comment
// in full, a type for every parameter (f0's list takes in f1's first line as well).
TEST_F(HostileSourceTest, GatheringWithinTheBoundGivesEveryCommentWhole) {
    auto job = jobOn(neverClosedSource(2), 2);
    EXPECT_EQ(job->insertCallFormats(), 0);
    const std::vector<std::u16string> lines = blockHeaderLines(job->outputText);
    ASSERT_EQ(lines.size(), 2u);
    const std::u16string opening = u"CSUB  f0     ' Call Format for CSUB is \"  f0 STRING, ";
    EXPECT_EQ(lines[0].substr(0, opening.size()), opening);
    std::size_t integers = 0;
    for (std::size_t at = lines[0].find(u"INTEGER"); at != std::u16string::npos; at = lines[0].find(u"INTEGER", at + 1)) {
        ++integers;
    }
    EXPECT_EQ(integers, 1 + 1200u * 15u);
    EXPECT_TRUE(lines[0].ends_with(u", INTEGER, INTEGER \""));
}

// The bound counts what is gathered, not how many functions there are: many functions with
// declarations of their own get their comments.
TEST_F(HostileSourceTest, ManyFunctionsWithClosedDeclarationsGetTheirComments) {
    std::string text;
    for (std::size_t i = 0; i < 2000; ++i) text += "void f" + std::to_string(i) + "(long long *a, MMFLOAT *b) { }\n";
    auto job = jobOn(text, 2000);
    EXPECT_EQ(job->insertCallFormats(), 0);
    const std::vector<std::u16string> lines = blockHeaderLines(job->outputText);
    ASSERT_EQ(lines.size(), 2000u);
    EXPECT_EQ(lines[1999], u"CSUB  f1999     ' Call Format for CSUB is \"  f1999 INTEGER, FLOAT \"");
}

}  // namespace
