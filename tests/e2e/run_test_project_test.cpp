// elf2bas_test in projects outside the source tree, against an install in a temporary prefix:
// a test passes when --run prints its EXPECT lines and fails when it prints others; the
// starter project's own test passes, and --run prints what it states.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "e2e/cmake_project.h"
#include "emulator/emulated_call.h"
#include "support/pty_session.h"
#include "support/starter_call.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* MipsCompiler = "mipsel-linux-gnu-gcc";

class RunTestProject : public ::testing::Test {
protected:
    // The missing emulator and the missing compiler are tested first, so a machine without them
    // skips. An install that fails is a real failure and stops the test. The install has already
    // run by then, as part of constructing the member below.
    void SetUp() override {
        if (!emulator::emulatorBuiltIn()) GTEST_SKIP() << "this build cannot --run";
        if (!programAvailable(MipsCompiler)) GTEST_SKIP() << MipsCompiler << " is not on PATH";
        ASSERT_EQ(installed.install.exitCode, 0) << installed.install.out << installed.install.err;
    }

    // Configures and builds the project for MM+; the result of ctest in its build folder.
    BinaryRun buildAndTest(const fs::path& source, const fs::path& build) {
        const BinaryRun configured =
            configureProject(source, build, {"--toolchain", installed.toolchain("mmplus").string()});
        // EXPECT and not ASSERT, since the fatal form cannot be used in a function that returns a
        // value. A failed step therefore goes on to the next, and its output is attached here.
        EXPECT_EQ(configured.exitCode, 0) << configured.out << configured.err;
        const BinaryRun built = buildProject(build);
        EXPECT_EQ(built.exitCode, 0) << built.out << built.err;
        BinaryRunOptions options;
        // Taken from the folder of the cmake in use, so that another ctest on PATH is not picked
        // up.
        options.program = fs::path(ELF2BAS_CMAKE).parent_path() / "ctest";
        // Without --output-on-failure ctest would hide the expected and printed lines that the
        // first test looks for.
        options.arguments = {"--test-dir", build.string(), "--output-on-failure"};
        return runBinary(options);
    }

    InstalledElf2bas installed;
};

TEST_F(RunTestProject, PassesWhereTheLinesAreThoseExpectedAndFailsWhereNot) {
    const fs::path source = installed.root.file("project");
    fs::create_directory(source);
    fs::copy_file(sourceDir() / "tests" / "e2e" / "run_project" / "CMakeLists.txt", source / "CMakeLists.txt");
    fs::copy_file(sourceDir() / "examples" / "mips" / "demo.c", source / "demo.c");
    fs::copy_file(sourceDir() / "examples" / "mips" / "toolbox.c", source / "toolbox.c");
    const BinaryRun tested = buildAndTest(source, installed.root.file("build"));
    EXPECT_NE(tested.exitCode, 0);
    // One of the three tests states a wrong result on purpose: 2 of 3 pass, which ctest rounds to
    // 67%. ctest then returns a nonzero code, so that code is the correct outcome here.
    EXPECT_THAT(tested.out, HasSubstr("67% tests passed, 1 tests failed out of 3"));
    EXPECT_THAT(tested.out, HasSubstr("(Failed)"));
    EXPECT_THAT(tested.out, HasSubstr("demo_with_a_wrong_result"));
    EXPECT_THAT(tested.out, HasSubstr("expected:\nresult = 999\n"));
    EXPECT_THAT(tested.out, HasSubstr("printed:\nresult = 1000\n"));
    // The count alone does not tell which test failed; these two make sure it was not one of the
    // good ones.
    EXPECT_THAT(tested.out, Not(HasSubstr("demo_as_on_the_host (Failed)")));
    EXPECT_THAT(tested.out, Not(HasSubstr("toolbox_sum_range (Failed)")));
}

TEST_F(RunTestProject, TheStarterPassesItsOwnTestAndPrintsWhatItStates) {
    const fs::path source = installed.root.file("starter");
    // Built from a copy outside the install, as a user would start a project from it.
    fs::copy(installed.kit() / "starter", source, fs::copy_options::recursive);
    const fs::path build = installed.root.file("build");
    const BinaryRun tested = buildAndTest(source, build);
    EXPECT_EQ(tested.exitCode, 0) << tested.out << tested.err;
    EXPECT_THAT(tested.out, HasSubstr("100% tests passed, 0 tests failed out of 1"));

    BinaryRunOptions options;
    options.program = (installed.prefix / "bin" / "elf2bas").string();
    options.arguments = {"-m", "Starter", "--run", StarterCall, (build / "starter.elf").string()};
    // Uses the installed binary on the ELF file that the project has just built.
    const BinaryRun run = runBinary(options);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::string expected;
    // Each value stands on a line of its own, the last one included, so the output must end in a
    // line break.
    for (const std::string& line : StarterValues) expected += line + "\n";
    EXPECT_EQ(run.out, expected);
}

}  // namespace
