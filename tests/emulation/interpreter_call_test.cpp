// A block that calls into the interpreter through a pointer: the interpreter's code runs with
// the interpreter's own $gp on MM+ (the kit's entry sets the block's for everything else), and
// a call through a pointer into the block still reaches the block's code with the block's.

#include <gtest/gtest.h>

#include <filesystem>

#include "e2e/cmake_project.h"
#include "emulation/argument_bytes.h"
#include "emulation/block_image.h"
#include "emulation/emulated_call.h"
#include "emulation/example_calls.h"
#include "support/pty_session.h"

namespace {

namespace fs = std::filesystem;

struct ServiceTarget {
    std::string toolchain;
    TargetPlatform platform;
    // The interpreter's service: returns 1 (MM+: only when $gp is the interpreter's, as the
    // harness sets it), as a long long.
    std::vector<std::uint32_t> service;
    std::uint32_t serviceAddress;
    std::uint32_t pointerBits;  // added to the address in the pointer (the Thumb bit)
};

void PrintTo(const ServiceTarget& target, std::ostream* out) { *out << target.toolchain; }

const ServiceTarget ServiceTargets[] = {
    {"cmm2", TargetPlatform::CMM2, {0x0001F04F, 0x47702100}, 0x3FF00000, 1},
    // lui v0, 0x5A5A; ori v0, v0, 8; subu v0, v0, gp; sltiu v0, v0, 1; jr ra; move v1, zero
    {"mmplus", TargetPlatform::MMPlus, {0x3C025A5A, 0x34420008, 0x005C1023, 0x2C420001, 0x03E00008, 0x00001825},
     0xBFD00000, 0},
};

class InterpreterCallTest : public ::testing::TestWithParam<ServiceTarget> {};

TEST_P(InterpreterCallTest, TheInterpretersCodeRunsWithItsOwnGpAndTheBlocksWithTheBlocks) {
    const ServiceTarget& target = GetParam();
    if (!programAvailable(crossCompilerOf(target.toolchain))) {
        GTEST_SKIP() << crossCompilerOf(target.toolchain) << " is not on PATH";
    }
    InstalledElf2bas installed;
    ASSERT_EQ(installed.install.exitCode, 0) << installed.install.out << installed.install.err;
    const fs::path build = installed.root.file("build");
    const BinaryRun configured = configureProject(sourceDir() / "tests" / "emulation" / "interpreter_call", build,
                                                  {"--toolchain", installed.toolchain(target.toolchain).string()});
    ASSERT_EQ(configured.exitCode, 0) << configured.out << configured.err;
    const BinaryRun built = buildProject(build);
    ASSERT_EQ(built.exitCode, 0) << built.out << built.err;
    const BlockImage image = mergeImage(readFileBytes(build / "service.bas"));

    for (const std::uint32_t address : loadAddressesFor(target.platform)) {
        for (const long long x : {3LL, 9LL}) {
            SCOPED_TRACE("x = " + std::to_string(x) + ", loaded at " + std::to_string(address));
            EmulatedCall call;
            call.platform = target.platform;
            call.words = image.words;
            call.loadAddress = address;
            call.entryOffset = image.entryOffset;
            call.interpreterWords = target.service;
            call.interpreterAddress = target.serviceAddress;
            call.arguments = {integers({target.serviceAddress + target.pointerBits}), integers({x})};
            const CallOutcome outcome = runCall(call);
            ASSERT_TRUE(outcome.returned) << outcome.fault;
            EXPECT_EQ(outcome.result, static_cast<std::uint64_t>(1000 + (x > 5 ? x + 1 : 1)));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, InterpreterCallTest, ::testing::ValuesIn(ServiceTargets),
                         [](const auto& info) { return info.param.toolchain; });

}  // namespace
