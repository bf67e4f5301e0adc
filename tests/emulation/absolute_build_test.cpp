// What the warning on absolute addresses stands for: the ARM demo built without -fPIE converts
// to the same kind of block, works at its link address and nowhere else.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "job/conversion_job.h"
#include "emulation/argument_bytes.h"
#include "emulation/block_image.h"
#include "emulation/emulated_call.h"
#include "emulation/example_calls.h"
#include "examples/shell_command.h"
#include "support/test_files.h"

namespace {

// Without -fPIE the addresses of constants are fixed by the link. -nostdlib leaves no library to
// call, so -fno-tree-loop-distribute-patterns matters: it keeps GCC from turning plain loops into
// memset or memcpy calls that nothing would resolve.
constexpr const char* ArmBuild =
    "arm-none-eabi-gcc -O2 -std=c11 -ffreestanding -fno-builtin -fno-tree-loop-distribute-patterns "
    "-ffunction-sections -fno-unwind-tables -fno-asynchronous-unwind-tables -nostdlib -Wl,--build-id=none -Wl,-n "
    "-mcpu=cortex-m7 -mthumb -mfpu=fpv5-d16 -mfloat-abi=hard";

TEST(AbsoluteBuild, TheArmDemoWithoutFpieRunsOnlyAtItsLinkAddress) {
    // A machine without the cross compiler skips the test instead of failing it.
    if (!runs("command -v arm-none-eabi-gcc > /dev/null")) GTEST_SKIP() << "arm-none-eabi-gcc missing";
    TempDir dir;
    PinnedClock clock;
    const std::filesystem::path examples = std::filesystem::path(ELF2BAS_SOURCE_DIR) / "examples" / "arm";
    run(std::string(ArmBuild) + " -T " + quoted(std::filesystem::path(ELF2BAS_SOURCE_DIR) / "kit" / "ld" / "cmm2.ld") + " -o " + quoted(dir.file("demo.elf")) + " " +
        quoted(examples / "demo.c"));
    ConversionJob job(widePath(dir.file("demo.elf")), u"Demo", u"", BuildMode::Merge);
    job.delivery.toClipboard = false;
    job.delivery.outputPath = widePath(dir.file("demo_CSUB.bas"));
    ASSERT_GE(job.openElf(), 0);
    job.routineKind = RoutineKind::CSub;
    // An ASSERT, because the next statement reads the listing back from job.delivery.outputPath
    // and has no use for a failed run.
    ASSERT_GT(job.generate(), 0);
    const BlockImage image = mergeImage(readFileBytes(dir.file("demo_CSUB.bas")));

    // The same words and entry offset are run at each address, so the load address is the only
    // thing that differs between a run that must return and one that must fault.
    for (const std::uint32_t address : loadAddressesFor(TargetPlatform::CMM2)) {
        EmulatedCall call;
        call.platform = TargetPlatform::CMM2;
        call.words = image.words;
        call.loadAddress = address;
        call.entryOffset = image.entryOffset;
        // The count is 2 and the array has three slots: 1 and 2 are the input, and the slot at
        // index 2 is there for the sum.
        call.arguments = {integers({2}), floats({1, 2, 0}), basicString("")};
        const CallOutcome outcome = runCall(call);
        if (address == 0) {
            EXPECT_TRUE(outcome.returned) << outcome.fault;
        } else {
            // Not returning is too weak a check by itself, since a broken block would pass it too;
            // the fault text below ties the failure to the absolute read.
            EXPECT_FALSE(outcome.returned) << "loaded at " << address;
            // putText, the first function, reads the banner at its link address, 0x120.
            EXPECT_THAT(outcome.fault, ::testing::HasSubstr("read of unmapped 0x00000120 at pc"));
        }
    }
}

}  // namespace
