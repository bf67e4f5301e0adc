// JOIN with the installed kit: the toolbox examples, which have no main, keep every function
// through the kit's dead-code removal and give the example tests' JOIN text; of the block
// runtime only what a block calls comes in.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e/cmake_project.h"
#include "support/pty_session.h"

namespace {

namespace fs = std::filesystem;

// The toolchain name picks the cross compiler, the toolchain file of the kit and the name of the
// test. The other fields tell which toolbox example belongs to the target and how its blocks
// begin.
struct JoinTarget {
    std::string toolchain;
    std::string exampleFolder;
    std::string expectedFile;  // under tests/examples/expected
    std::string blockKind;
};

// GoogleTest finds this function by argument-dependent lookup and prints the target's name for a
// parameter instead of its bytes.
void PrintTo(const JoinTarget& target, std::ostream* out) { *out << target.toolchain; }

const JoinTarget JoinTargets[] = {
    {"cmm2", "arm", "arm_toolbox_join.bas", "CSUB"},
    {"mmplus", "mips", "mips_toolbox_join_cfunction.bas", "CFUNCTION"},
};

class KitJoinTest : public ::testing::TestWithParam<JoinTarget> {};

TEST_P(KitJoinTest, KeepsEveryFunctionOfItsOwnAndOfTheRuntimeOnlyWhatIsCalled) {
    const JoinTarget& target = GetParam();
    // Checked before the install, so a machine without the compiler skips the test without doing
    // that work.
    if (!programAvailable(crossCompilerOf(target.toolchain))) {
        GTEST_SKIP() << crossCompilerOf(target.toolchain) << " is not on PATH";
    }
    InstalledElf2bas installed;
    ASSERT_EQ(installed.install.exitCode, 0) << installed.install.out << installed.install.err;
    const fs::path source = installed.root.file("project");
    const fs::path build = installed.root.file("build");
    fs::create_directory(source);
    // The sources end up side by side in one folder, whichever target's toolbox.c is taken, so one
    // CMakeLists.txt serves both targets.
    fs::copy_file(sourceDir() / "tests" / "e2e" / "kit_join" / "CMakeLists.txt", source / "CMakeLists.txt");
    fs::copy_file(sourceDir() / "tests" / "e2e" / "kit_join" / "copy_text.c", source / "copy_text.c");
    fs::copy_file(sourceDir() / "examples" / target.exampleFolder / "toolbox.c", source / "toolbox.c");

    const BinaryRun configured =
        configureProject(source, build, {"--toolchain", installed.toolchain(target.toolchain).string()});
    ASSERT_EQ(configured.exitCode, 0) << configured.out << configured.err;
    const BinaryRun built = buildProject(build);
    ASSERT_EQ(built.exitCode, 0) << built.out << built.err;
    const fs::path expected = sourceDir() / "tests" / "examples" / "expected" / target.expectedFile;
    // Both texts have their header date replaced, since the expected file comes from another run.
    EXPECT_EQ(withoutDate(readFileBytes(build / "toolbox_CSUB.bas")), withoutDate(readFileBytes(expected)));

    const std::string copyText = readFileBytes(build / "copy_text_CSUB.bas");
    EXPECT_THAT(copyText, ::testing::HasSubstr(target.blockKind + "  copyText"));
    EXPECT_THAT(copyText, ::testing::HasSubstr(target.blockKind + "  memcpy"));
    // memmove stands for the runtime functions that nothing calls: finding it would mean that the
    // link kept more than copyText needs.
    EXPECT_THAT(copyText, ::testing::Not(::testing::HasSubstr("memmove")));
}

INSTANTIATE_TEST_SUITE_P(Targets, KitJoinTest, ::testing::ValuesIn(JoinTargets),
                         [](const auto& info) { return info.param.toolchain; });

}  // namespace
