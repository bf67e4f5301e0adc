// A project outside the source tree that knows elf2bas only through its install: the toolchain
// file of the kit and find_package(elf2bas). Built with the real cross compilers, it must give
// the BASIC text of the bundled example, and make it again when the C changes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "e2e/cmake_project.h"
#include "support/pty_session.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

struct KitTarget {
    std::string toolchain;      // the kit's name for the target
    std::string exampleFolder;  // where the bundled demo.c lies
    std::string expectedFile;   // its MERGE "Demo" text with comments, under tests/
    std::string blockKind;      // what the project asks for
};

void PrintTo(const KitTarget& target, std::ostream* out) { *out << target.toolchain; }

const KitTarget KitTargets[] = {
    // The kit builds the ARM demo as examples/build.sh does: the example tests' text.
    {"cmm2", "arm", "examples/expected/arm_demo_merge_comments.bas", "CSUB"},
    // On MM+ the kit's entry, which sets $gp for plain C's constants, is the block's main.
    {"mmplus", "mips", "e2e/kit_project/mips_demo_kit.bas", "CFUNCTION"},
};

fs::path expectedPath(const std::string& file) { return sourceDir() / "tests" / file; }

// The project and its C source in a folder of their own.
struct KitProject {
    TempDir work;
    fs::path source = work.file("project");
    fs::path build = work.file("build");

    explicit KitProject(const KitTarget& target) {
        fs::create_directory(source);
        fs::copy_file(sourceDir() / "tests" / "e2e" / "kit_project" / "CMakeLists.txt", source / "CMakeLists.txt");
        fs::copy_file(sourceDir() / "examples" / target.exampleFolder / "demo.c", source / "demo.c");
    }
    fs::path basic() const { return build / "demo_CSUB.bas"; }
    fs::path elf() const { return build / "demo.elf"; }
};

// The block of a MERGE text, from its header line to its end line.
std::string blockOf(const std::string& basic, const std::string& kind) {
    const std::size_t start = basic.find(kind + " Demo\r\n");
    if (start == std::string::npos) return {};
    const std::size_t end = basic.find("\n", basic.find("END " + kind, start));
    return basic.substr(start, end == std::string::npos ? end : end + 1 - start);
}

class KitProjectTest : public ::testing::TestWithParam<KitTarget> {
protected:
    void SetUp() override {
        if (!programAvailable(crossCompilerOf(GetParam().toolchain))) {
            GTEST_SKIP() << crossCompilerOf(GetParam().toolchain) << " is not on PATH";
        }
        ASSERT_EQ(installed.install.exitCode, 0) << installed.install.out << installed.install.err;
    }

    BinaryRun configure(const KitProject& project, std::vector<std::string> arguments = {}) {
        arguments.push_back("--toolchain");
        arguments.push_back(installed.toolchain(GetParam().toolchain).string());
        return configureProject(project.source, project.build, arguments);
    }

    InstalledElf2bas installed;
};

TEST_P(KitProjectTest, BuildsTheBundledExampleIntoItsBasicTextAndAgainWhenTheCChanges) {
    KitProject project(GetParam());
    const BinaryRun configured = configure(project);
    ASSERT_EQ(configured.exitCode, 0) << configured.out << configured.err;
    const BinaryRun built = buildProject(project.build);
    ASSERT_EQ(built.exitCode, 0) << built.out << built.err;
    const std::string expected = withoutDate(readFileBytes(expectedPath(GetParam().expectedFile)));
    EXPECT_EQ(withoutDate(readFileBytes(project.basic())), expected);

    // A changed banner is a changed .rodata: the ELF file and its text are made again.
    std::string c = readFileBytes(project.source / "demo.c");
    c.replace(c.find("Made by elf2bas"), 15, "Made by CMake!!");
    writeText(project.source / "demo.c", c);
    fs::last_write_time(project.source / "demo.c", fs::last_write_time(project.basic()) + std::chrono::seconds{10});
    const BinaryRun rebuilt = buildProject(project.build);
    ASSERT_EQ(rebuilt.exitCode, 0) << rebuilt.out << rebuilt.err;
    const std::string remade = withoutDate(readFileBytes(project.basic()));
    EXPECT_NE(remade, expected);
    const fs::path byHand = project.work.file("by-hand.bas");
    const BinaryRun converted = runElf2bas({"-m", "Demo", GetParam().blockKind == "CFUNCTION" ? "-f" : "-s",
                                            "--source", (project.source / "demo.c").string(), "--no-clipboard",
                                            "-o", byHand.string(), project.elf().string()});
    ASSERT_EQ(converted.exitCode, 0) << converted.err;
    EXPECT_EQ(remade, withoutDate(readFileBytes(byHand)));
}

TEST_P(KitProjectTest, KeepsTheBlocksOfABasicProgramCurrent) {
    const BinaryRun help = runElf2bas({"--help"});
    if (help.out.find("--update") == std::string::npos) GTEST_SKIP() << "this elf2bas has no --update";
    KitProject project(GetParam());
    const fs::path program = project.work.file("program.bas");
    writeText(program, "PRINT \"before\"\r\n");
    const BinaryRun configured = configure(project, {"-DPROGRAM=" + program.string()});
    ASSERT_EQ(configured.exitCode, 0) << configured.out << configured.err;
    const BinaryRun built = buildProject(project.build);
    ASSERT_EQ(built.exitCode, 0) << built.out << built.err;

    const std::string updated = readFileBytes(program);
    EXPECT_THAT(updated, HasSubstr("PRINT \"before\"\r\n"));
    const std::string block = blockOf(readFileBytes(project.basic()), GetParam().blockKind);
    ASSERT_FALSE(block.empty());
    EXPECT_THAT(updated, HasSubstr(block));
}

INSTANTIATE_TEST_SUITE_P(Targets, KitProjectTest, ::testing::ValuesIn(KitTargets),
                         [](const auto& info) { return info.param.toolchain; });

}  // namespace
