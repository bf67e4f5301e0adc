/*
 * Puts together the compiler command and linker script path for a target, and turns a linked ELF
 * into BASIC blocks through a ConversionJob. A test completes the command with the script, output
 * and sources, runs it, then hands the ELF to convertBuild. Any platform but CMM2 gets the MIPS
 * tools and flags.
 */
#include "emulation/kit_build.h"

#include <gtest/gtest.h>

#include "job/conversion_job.h"
#include "elf/layout_warnings.h"
#include "examples/shell_command.h"
#include "support/kit_flags.h"
#include "support/test_files.h"

namespace {

const char* compilerOf(TargetPlatform platform) {
    return platform == TargetPlatform::CMM2 ? "arm-none-eabi-gcc" : "mipsel-linux-gnu-gcc";
}

}  // namespace

std::string kitCompiler(TargetPlatform platform) {
    const char* flags = platform == TargetPlatform::CMM2 ? KitCmm2Flags : KitMmplusFlags;
    return std::string(compilerOf(platform)) + " " + flags + " " + KitCommonFlags;
}

bool kitCompilerInstalled(TargetPlatform platform) {
    return runs(std::string("command -v ") + compilerOf(platform) + " > /dev/null");
}

std::filesystem::path kitLinkerScript(TargetPlatform platform) {
    return std::filesystem::path(ELF2BAS_SOURCE_DIR) / "kit" / "ld" /
           (platform == TargetPlatform::CMM2 ? "cmm2.ld" : "mmplus.ld");
}

// The ELF is opened before generate, and the output is read back only after it. Both checks are
// non-fatal EXPECTs, so a failed conversion marks the test failed but still returns a result.
ConvertedBuild convertBuild(const std::filesystem::path& elf, BuildMode mode, const std::filesystem::path& output) {
    ConversionJob job(widePath(elf), mode == BuildMode::Merge ? u"Block" : u"", u"", mode);
    job.delivery.toClipboard = false;
    job.delivery.outputPath = widePath(output);
    ConvertedBuild converted;
    EXPECT_GE(job.openElf(), 0);
    job.routineKind = RoutineKind::CSub;
    EXPECT_GT(job.generate(), 0);
    converted.written = readFileBytes(output);
    converted.functionInfo = narrow(job.functionInfo);
    for (const std::u16string& line : elf::layoutWarnings(job)) converted.warnings.push_back(narrow(line));
    return converted;
}
