// The CMake function of the installed package, used by a small project that turns prog.elf
// into prog_CSUB.bas as a build step.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "e2e/cmake_project.h"

namespace {

namespace fs = std::filesystem;
using ::testing::StartsWith;

// What elf2bas writes for the file when run by hand.
std::string joinTextOf(const fs::path& elf, const TempDir& scratch) {
    const fs::path out = scratch.file("by-hand.bas");
    const BinaryRun run = runElf2bas({"-j", "--no-clipboard", "-o", out.string(), elf.string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return withoutDate(readFileBytes(out));
}

TEST(CmakeBuildStep, TurnsTheElfFileIntoBasicTextAndMakesItAgainWhenTheFileChanges) {
    InstalledElf2bas installed;
    ASSERT_EQ(installed.install.exitCode, 0) << installed.install.out << installed.install.err;
    TempDir work;
    const fs::path elf = work.file("prog.elf");
    fs::copy_file(sourceDir() / "examples" / "arm" / "toolbox.elf", elf);

    const BinaryRun configured =
        configureProject(sourceDir() / "tests" / "e2e" / "cmake_step", work.file("build"),
                         {"-DCMAKE_PREFIX_PATH=" + installed.prefix.string(), "-DPROG_ELF=" + elf.string()});
    ASSERT_EQ(configured.exitCode, 0) << configured.out << configured.err;
    const BinaryRun built = buildProject(work.file("build"));
    ASSERT_EQ(built.exitCode, 0) << built.out << built.err;

    const fs::path basic = work.file("prog_CSUB.bas");
    EXPECT_EQ(withoutDate(readFileBytes(basic)), joinTextOf(elf, work));
    EXPECT_THAT(readFileBytes(work.file("build/merge.bas")), StartsWith("'File prog_CSUB.bas Written "));

    // A new ELF file, newer than the text made from the old one, is converted again.
    fs::remove(elf);
    fs::copy_file(sourceDir() / "examples" / "mips" / "toolbox.elf", elf);
    fs::last_write_time(elf, fs::last_write_time(basic) + std::chrono::seconds{10});
    const BinaryRun rebuilt = buildProject(work.file("build"));
    ASSERT_EQ(rebuilt.exitCode, 0) << rebuilt.out << rebuilt.err;
    EXPECT_EQ(withoutDate(readFileBytes(basic)), joinTextOf(elf, work));
    EXPECT_THAT(readFileBytes(basic), ::testing::HasSubstr("CSUB  sumRange"));
}

}  // namespace
