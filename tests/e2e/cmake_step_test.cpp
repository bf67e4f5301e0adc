// The CMake function of the README, cut out of the page, used by a small project that
// turns prog.elf into prog_CSUB.bas as a build step.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <string>

#include "e2e/binary_run.h"
#include "support/pty_session.h"
#include "support/test_files.h"

namespace {

namespace fs = std::filesystem;
using ::testing::StartsWith;

constexpr std::string_view FenceStart = "```cmake\n";
constexpr std::string_view FenceEnd = "```";
constexpr std::string_view FunctionStart = "function(elf2bas_basic target elf)";

fs::path sourceDir() { return fs::path(ELF2BAS_SOURCE_DIR); }

// The CMake block of the README that defines the function.
std::string documentedFunction() {
    const std::string page = readFileBytes(sourceDir() / "README.md");
    for (std::size_t start = page.find(FenceStart); start != std::string::npos;
         start = page.find(FenceStart, start + 1)) {
        const std::size_t body = start + FenceStart.size();
        const std::string block = page.substr(body, page.find(FenceEnd, body) - body);
        if (block.find(FunctionStart) != std::string::npos) return block;
    }
    return {};
}

std::string withoutDate(const std::string& basic) {
    static const std::regex date(" Written [A-Z][a-z]{2} [A-Z][a-z]{2} \\d{2} \\d{2}:\\d{2}:\\d{2} \\d{4}\n");
    return std::regex_replace(basic, date, " Written <date>\n", std::regex_constants::format_first_only);
}

BinaryRun runCmake(std::vector<std::string> arguments) {
    BinaryRunOptions options;
    options.program = "cmake";
    options.arguments = std::move(arguments);
    return runBinary(options);
}

// What elf2bas writes for the file when run by hand.
std::string joinTextOf(const fs::path& elf, const TempDir& scratch) {
    const fs::path out = scratch.file("by-hand.bas");
    const BinaryRun run = runElf2bas({"-j", "--no-clipboard", "-o", out.string(), elf.string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return withoutDate(readFileBytes(out));
}

TEST(CmakeBuildStep, TurnsTheElfFileIntoBasicTextAndMakesItAgainWhenTheFileChanges) {
    if (!programAvailable("cmake")) GTEST_SKIP() << "cmake is not on PATH";
    TempDir work;
    const std::string function = documentedFunction();
    ASSERT_THAT(function, ::testing::HasSubstr("function(elf2bas_basic target elf)"));
    writeText(work.file("elf2bas.cmake"), function);
    const fs::path elf = work.file("prog.elf");
    fs::copy_file(sourceDir() / "examples" / "arm" / "toolbox.elf", elf);

    std::vector<std::string> configure = {"-S", (sourceDir() / "tests" / "e2e" / "cmake_step").string(),
                                          "-B", work.file("build").string(),
                                          "-DELF2BAS_FUNCTION_FILE=" + work.file("elf2bas.cmake").string(),
                                          "-DELF2BAS_EXECUTABLE=" + std::string(ELF2BAS_BINARY),
                                          "-DPROG_ELF=" + elf.string()};
    if (programAvailable("ninja")) configure.insert(configure.end(), {"-G", "Ninja"});
    const BinaryRun configured = runCmake(configure);
    ASSERT_EQ(configured.exitCode, 0) << configured.out << configured.err;
    const BinaryRun built = runCmake({"--build", work.file("build").string()});
    ASSERT_EQ(built.exitCode, 0) << built.out << built.err;

    const fs::path basic = work.file("prog_CSUB.bas");
    EXPECT_EQ(withoutDate(readFileBytes(basic)), joinTextOf(elf, work));
    EXPECT_THAT(readFileBytes(work.file("build/merge.bas")), StartsWith("'File prog_CSUB.bas Written "));

    // A new ELF file, newer than the text made from the old one, is converted again.
    fs::remove(elf);
    fs::copy_file(sourceDir() / "examples" / "mips" / "toolbox.elf", elf);
    fs::last_write_time(elf, fs::last_write_time(basic) + std::chrono::seconds{10});
    const BinaryRun rebuilt = runCmake({"--build", work.file("build").string()});
    ASSERT_EQ(rebuilt.exitCode, 0) << rebuilt.out << rebuilt.err;
    EXPECT_EQ(withoutDate(readFileBytes(basic)), joinTextOf(elf, work));
    EXPECT_THAT(readFileBytes(basic), ::testing::HasSubstr("CSUB  sumRange"));
}

}  // namespace
