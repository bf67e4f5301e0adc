// A build without the emulator library (always the Windows build) refuses --run with one line and
// exit code 2 before it converts anything.

#include <gtest/gtest.h>

#include <filesystem>

#include "console/scripted_run.h"
#include "emulator/emulated_call.h"
#include "support/test_files.h"

namespace {

TEST(RunNotInThisBuild, EndsWithExitCode2AndWritesNothing) {
    if (emulator::emulatorBuiltIn()) GTEST_SKIP() << "this build runs blocks";
    TempDir dir;
    const std::filesystem::path elf = std::filesystem::path(ELF2BAS_SOURCE_DIR) / "examples" / "mips" / "demo.elf";
    const std::u16string output = widePath(dir.file("demo_CSUB.bas"));
    EXPECT_EQ(console::runCommandLine({u"-m", u"Demo", u"-f", u"--run", u"Demo(1, [0], \"\")", u"-o", output, widePath(elf)}), 2);
    EXPECT_FALSE(std::filesystem::exists(dir.file("demo_CSUB.bas")));
    const emulator::CallOutcome outcome = emulator::runCall({});
    EXPECT_FALSE(outcome.returned);
    EXPECT_EQ(outcome.faultKind, emulator::FaultKind::Setup);
}

}  // namespace
