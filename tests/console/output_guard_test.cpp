#include "console/output_guard.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "job/conversion_job.h"
#include "support/test_files.h"

using namespace console;

namespace {

namespace fs = std::filesystem;

TEST(SameFile, KnowsOneFileByAnyOfItsNames) {
    TempDir dir;
    writeText(dir.file("prog.elf"), "elf");
    writeText(dir.file("other.elf"), "elf");
    fs::create_directory(dir.file("sub"));
    fs::create_hard_link(dir.file("prog.elf"), dir.file("sub/hard.elf"));
    const std::u16string prog = widePath(dir.file("prog.elf"));

    EXPECT_TRUE(sameFile(prog, prog));
    EXPECT_TRUE(sameFile(prog, widePath(dir.file("sub") / ".." / "prog.elf")));
    EXPECT_TRUE(sameFile(prog, widePath(dir.file("sub/hard.elf"))));
    EXPECT_FALSE(sameFile(prog, widePath(dir.file("other.elf"))));
    // files that do not exist yet are told apart by their paths alone
    EXPECT_TRUE(sameFile(widePath(dir.file("new.bas")), widePath(dir.file("sub") / ".." / "new.bas")));
    EXPECT_FALSE(sameFile(widePath(dir.file("new.bas")), widePath(dir.file("sub/new.bas"))));
}

TEST(RefusedOutput, LooksAtTheOutputGenerateWillWrite) {
    TempDir dir;
    writeText(dir.file("prog.elf"), "elf");
    writeText(dir.file("prog_CSUB.bas"), "a C source named like the output");
    ConversionJob job(widePath(dir.file("prog.elf")), u"", u"", BuildMode::Join);
    EXPECT_FALSE(console::refusedOutput(job));  // prog_CSUB.bas beside the ELF file is no input

    job.sourcePath = widePath(dir.file("prog_CSUB.bas"));  // the usual output is now the source
    EXPECT_TRUE(console::refusedOutput(job));
    job.sourcePath = u"Not Set";  // the dialogue's mark for no source: no comments, nothing to guard
    EXPECT_FALSE(console::refusedOutput(job));

    job.delivery.outputPath = widePath(dir.file("prog.elf"));
    EXPECT_TRUE(console::refusedOutput(job));
    job.delivery.toStandardOutput = true;
    EXPECT_FALSE(console::refusedOutput(job));
}

}  // namespace
