/*
 * Checks how the path of a C source is derived from the path of an ELF file. The candidate tests
 * need only strings: they fix where the name is cut and when the result is empty. The derive tests
 * add real files in a temporary folder, since a candidate counts there only if it can be opened as
 * a file.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "console/source_path.h"
#include "support/test_files.h"

namespace {

struct CandidateCase {
    std::u16string elfPath;
    std::u16string candidate;
};

class SourcePathCandidate : public testing::TestWithParam<CandidateCase> {};

TEST_P(SourcePathCandidate, CutsAtTheFirstDotOfTheFileName) {
    EXPECT_EQ(console::sourcePathCandidate(GetParam().elfPath), GetParam().candidate) << narrow(GetParam().elfPath);
}

// Only dots after the last separator count: "prog.v2.elf" is cut at its first dot and gives
// "prog.c", while the dot in "C:\\my.dir\\prog" belongs to a folder and leaves the result empty.
INSTANTIATE_TEST_SUITE_P(Table, SourcePathCandidate,
                         testing::Values(CandidateCase{u"C:\\work\\prog.elf", u"C:\\work\\prog.c"},
                                         CandidateCase{u"C:\\my.dir\\prog.elf", u"C:\\my.dir\\prog.c"},
                                         CandidateCase{u"prog.v2.elf", u"prog.c"},
                                         CandidateCase{u"prog.", u"prog.c"},
                                         CandidateCase{u"dir/.elf", u"dir/.c"},
                                         CandidateCase{u"prog", u""},
                                         CandidateCase{u"C:\\my.dir\\prog", u""},
                                         CandidateCase{u"/a.b/c.d\\prog", u""},
                                         CandidateCase{u"", u""}));

#ifndef _WIN32
// Only POSIX takes '/' as a separator as well.
TEST(SourcePathCandidate, CutsAtTheFirstDotAfterTheLastSlash) {
    // If only the backslash separated folders, the cut would fall inside "my.dir" and give
    // "/home/u/my.c".
    EXPECT_EQ(console::sourcePathCandidate(u"/home/u/my.dir/prog.elf"), u"/home/u/my.dir/prog.c");
    EXPECT_EQ(console::sourcePathCandidate(u"C:/my.dir\\sub/prog"), u"");
}
#endif

TEST(DeriveSourcePath, IsTheCandidateOnlyWhenItCanBeOpened) {
    TempDir folder;
    const std::filesystem::path dotted = folder.file("my.dir");
    std::filesystem::create_directory(dotted);
    const std::u16string elfPath = widePath(dotted / "prog.elf");
    // The order matters: the same path gives nothing until prog.c is written below. The ELF file
    // itself is never created, so its absence does not count.
    EXPECT_EQ(console::deriveSourcePath(elfPath), u"");
    writeText(dotted / "prog.c", "int main(void) { return 0; }\n");
    EXPECT_EQ(console::deriveSourcePath(elfPath), widePath(dotted / "prog.c"));
}

TEST(DeriveSourcePath, IsEmptyWithoutADotEvenWhenTheElfPathItselfExists) {
    TempDir folder;
    writeText(folder.file("prog"), "not C");
    EXPECT_EQ(console::deriveSourcePath(widePath(folder.file("prog"))), u"");
}

TEST(DeriveSourcePath, TakesNoFolderForTheSource) {
    TempDir folder;
    // A folder can be opened for reading on some systems, so a successful open alone would not
    // prove that there is a source file.
    std::filesystem::create_directory(folder.file("prog.c"));
    EXPECT_EQ(console::deriveSourcePath(widePath(folder.file("prog.elf"))), u"");
}

}  // namespace
