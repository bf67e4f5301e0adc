// The bundled examples converted with call-format comments from their C sources: the whole text
// against the expected files, and the same text with the comments taken out against the
// conversion without them, so that a comment can only add, never move or change a word.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "examples/bundled_example.h"
#include "examples/example_conversion.h"
#include "support/test_files.h"

namespace {

constexpr const char* RewriteVariable = "ELF2BAS_WRITE_EXPECTED";
constexpr const char* MergeCommentStart = "' Call Format for ";
constexpr const char* JoinCommentStart = "  ' Call Format for ";
constexpr const char* LineEnd = "\r\n";

struct CommentCase {
    BundledExample example;
    BuildMode mode;
    RoutineKind kind;
    std::string expectedFile;
    std::string firstComment;  // read from the C source by hand
};

void PrintTo(const CommentCase& c, std::ostream* out) { *out << c.expectedFile; }

const CommentCase CommentCases[] = {
    {ArmDemo, BuildMode::Merge, RoutineKind::CSub, "arm_demo_merge_comments.bas",
     "' Call Format for CSUB is \"  Demo INTEGER, FLOAT, STRING \""},
    {MipsDemo, BuildMode::Merge, RoutineKind::CFunction, "mips_demo_merge_cfunction_comments.bas",
     "' Call Format for CFUNCTION is \"  Demo ( INTEGER, FLOAT, STRING )  AS INTEGER \""},
    {ArmToolbox, BuildMode::Join, RoutineKind::CSub, "arm_toolbox_join_comments.bas",
     "  ' Call Format for CSUB is \"  sumIntegers INTEGER(), INTEGER, INTEGER \""},
    {MipsToolbox, BuildMode::Join, RoutineKind::CFunction, "mips_toolbox_join_cfunction_comments.bas", ""},
    {MipsToolbox, BuildMode::Join, RoutineKind::CSub, "mips_toolbox_join_csub_comments.bas", ""},
};

std::string caseName(const ::testing::TestParamInfo<CommentCase>& info) {
    return std::filesystem::path(info.param.expectedFile).stem().string();
}

std::filesystem::path expectedPath(const std::string& file) {
    return std::filesystem::path(ELF2BAS_SOURCE_DIR) / "tests" / "examples" / "expected" / file;
}

// MERGE comments fill a line of their own; JOIN comments end a block's header line.
std::string withoutComments(std::string text, BuildMode mode) {
    const std::string start = mode == BuildMode::Merge ? MergeCommentStart : JoinCommentStart;
    for (std::size_t at = text.find(start); at != std::string::npos; at = text.find(start, at)) {
        text.erase(at, text.find(LineEnd, at) - at);
    }
    return text;
}

struct ExampleCommentsTest : ::testing::TestWithParam<CommentCase> {
    TempDir withDir;
    TempDir withoutDir;
};

TEST_P(ExampleCommentsTest, AddsTheCommentsAndChangesNothingElse) {
    const CommentCase& c = GetParam();
    const ExampleConversion with = convertExample(c.example, c.mode, c.kind, withDir.path, true);
    const ExampleConversion without = convertExample(c.example, c.mode, c.kind, withoutDir.path, false);
    ASSERT_GT(with.result, 0);
    ASSERT_GT(without.result, 0);
    EXPECT_GT(with.written.size(), without.written.size());
    EXPECT_EQ(withoutComments(with.written, c.mode), without.written);
    if (!c.firstComment.empty()) {
        EXPECT_NE(with.written.find(c.firstComment), std::string::npos);
    }

    if (const char* folder = std::getenv(RewriteVariable)) {
        writeText(std::filesystem::path(folder) / c.expectedFile, with.written);
        GTEST_SKIP() << "written to " << folder;
    }
    const auto expected = expectedPath(c.expectedFile);
    ASSERT_TRUE(std::filesystem::is_regular_file(expected)) << expected;
    EXPECT_EQ(with.written, readFileBytes(expected));
}

INSTANTIATE_TEST_SUITE_P(Bundled, ExampleCommentsTest, ::testing::ValuesIn(CommentCases), caseName);

}  // namespace
