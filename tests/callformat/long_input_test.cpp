// Texts far longer than the regular-expression engine of the standard library can take (it
// recurses once per character matched). The matchers must give, on texts of megabytes, what
// the regular expressions give on the same texts made small; and the call-format step must
// give, on a source of one multi-megabyte line or with a parameter list that never closes,
// what the plain reading gives on the small form of that source.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "callformat/call_format_job.h"
#include "callformat/main_declaration.h"
#include "callformat/map_param_type.h"
#include "callformat/no_arg_definition.h"
#include "callformat/source_text.h"
#include "callformat/straightforward_reading.h"
#include "callformat/strip_comments.h"
#include "support/test_files.h"

using namespace callformat;

namespace {

constexpr std::size_t Small = 40;
constexpr std::size_t Huge = 1'000'000;

std::u16string run(std::u16string_view piece, std::size_t times) {
    std::u16string text;
    text.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) text += piece;
    return text;
}

using TextOfSize = std::function<std::u16string(std::size_t)>;

const std::vector<TextOfSize> HostileTexts = {
    [](std::size_t n) { return u"long" + run(u" ", n) + u"*"; },
    [](std::size_t n) { return run(u" ", n) + u"MMFLOAT" + run(u"\t", n) + u"[" + run(u"x", n) + u"]"; },
    [](std::size_t n) { return u"int\t" + run(u"\t ", n); },
    [](std::size_t n) { return run(u"lon", n) + u"char " + run(u"[", n); },
    [](std::size_t n) { return u"[" + run(u"x", n); },
    [](std::size_t n) { return run(u" ", n) + u"void" + run(u" ", n) + u"main" + run(u"\t", n) + u"(" + run(u" ", n) + u")"; },
    [](std::size_t n) { return run(u" ", n) + u"main(" + run(u" ", n) + u"x)"; },
    [](std::size_t n) { return u"main" + run(u" ", n) + u"(" + run(u"mai", n); },
    [](std::size_t n) { return run(u"main ", n); },
};

TEST(LongInputTest, MatchersOnMegabyteTextsAgreeWithThePatternsOnSmallOnes) {
    for (std::size_t index = 0; index < HostileTexts.size(); ++index) {
        SCOPED_TRACE("text " + std::to_string(index));
        const std::u16string small = HostileTexts[index](Small);
        const std::u16string huge = HostileTexts[index](Huge);
        ASSERT_GE(huge.size(), Huge);
        EXPECT_EQ(mapParamType(huge), straightforward::mapParamType(small));
        EXPECT_EQ(holdsMainDeclaration(huge), straightforward::holdsMainDeclaration(small));
        EXPECT_EQ(isNoArgDefinition(huge, u"main"), straightforward::isNoArgDefinition(small, u"main"));
        EXPECT_EQ(mapParamType(small), straightforward::mapParamType(small));
    }
}

class LongSourceTest : public ::testing::Test {
protected:
    void SetUp() override { callformat::resetCommentState(); }
    void TearDown() override { callformat::resetCommentState(); }

    // The comment lines the fast step gives on the huge source, and the plain reading on the small one.
    std::pair<std::u16string, std::u16string> comments(const std::function<std::string(std::size_t)>& source,
                                                       BuildMode mode, RoutineKind kind) {
        const std::string huge = source(Huge);
        writeText(folder.file("huge.c"), huge);
        auto fast = makeJob(widePath(folder.file("huge.c")), mode, kind);
        callformat::resetCommentState();
        EXPECT_EQ(fast->insertCallFormats(), 0);

        auto plain = makeJob(u"", mode, kind);
        callformat::resetCommentState();
        straightforward::insertCallFormats(*plain, callformat::sourceTextFromBytes(source(Small)));
        return {commentOf(*fast), commentOf(*plain)};
    }

    static std::unique_ptr<ConversionJob> makeJob(const std::u16string& path, BuildMode mode, RoutineKind kind) {
        return mode == BuildMode::Merge ? callformat_test::mergeJob(path, kind)
                                        : callformat_test::joinJob(path, kind, {u"f", u"g"});
    }

    static std::u16string commentOf(const ConversionJob& job) {
        if (job.mode == BuildMode::Merge) {
            return job.outputText.substr(job.headerEnd, job.outputText.find(u"\r\n", job.headerEnd) - job.headerEnd);
        }
        std::u16string lines;
        for (const std::u16string& line : callformat_test::blockHeaderLines(job.outputText)) lines += line + u"|";
        return lines;
    }

    TempDir folder;
};

std::string repeated(const std::string& piece, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) text += piece;
    return text;
}

TEST_F(LongSourceTest, ASourceOfOneMultiMegabyteLine) {
    const auto source = [](std::size_t n) {
        return "long long f(long long *a, MMFLOAT *b) " + repeated(" main( g(char *s) ", n / 5 + 40);
    };
    for (BuildMode mode : {BuildMode::Merge, BuildMode::Join}) {
        for (RoutineKind kind : {RoutineKind::CSub, RoutineKind::CFunction}) {
            const auto [fast, plain] = comments(source, mode, kind);
            EXPECT_EQ(fast, plain);
        }
    }
    EXPECT_EQ(comments(source, BuildMode::Join, RoutineKind::CSub).first,
              u"CSUB  f     ' Call Format for CSUB is \"  f INTEGER, FLOAT \"|"
              u"CSUB  g     ' Call Format for CSUB is \"  g INTEGER, FLOAT \"|");
    EXPECT_EQ(comments(source, BuildMode::Merge, RoutineKind::CSub).first, u"");
}

// The list is gathered to the end of the file into one text of megabytes, most of it one
// parameter: blanks, comments, and at last the type.
TEST_F(LongSourceTest, AParameterListThatNeverCloses) {
    const auto source = [](std::size_t n) {
        return "long long main(long long *a,\n" + repeated("          \n", n / 10) + "  /* x */\n" +
               repeated("\t/* comment\n  still */ \n", n / 100) + "  MMFLOAT *b,\nlong long f(char *s,\n" +
               repeated("        \n", n / 10) + "  g  \n";
    };
    for (BuildMode mode : {BuildMode::Merge, BuildMode::Join}) {
        for (RoutineKind kind : {RoutineKind::CSub, RoutineKind::CFunction}) {
            const auto [fast, plain] = comments(source, mode, kind);
            EXPECT_EQ(fast, plain);
        }
    }
    EXPECT_EQ(comments(source, BuildMode::Merge, RoutineKind::CFunction).first,
              u"' Call Format for CFUNCTION is \"  Demo ( INTEGER, FLOAT, INTEGER,  )  AS INTEGER \"");
}

}  // namespace
