// 64-bit division from the cross compiler's own libgcc, its code let into .text by the linker
// script: as one MERGE block it runs the same wherever it is loaded and is not warned of (on
// MM+ the linker's stub that puts a helper's own address into $t9 included); as JOIN blocks,
// whose helpers are in no block, each call of a helper is named.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "console/conversion_job.h"
#include "elf/layout_warnings.h"
#include "emulation/argument_bytes.h"
#include "emulation/block_image.h"
#include "emulation/example_calls.h"
#include "examples/shell_command.h"
#include "support/kit_flags.h"
#include "support/test_files.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr const char* Division =
    "long long quotient(long long *a, long long *b) { return *a / *b; }\n"
    "long long remainder(long long *a, long long *b) { return *a % *b; }\n";

long long hostQuotient(long long a, long long b) { return a / b; }
long long hostRemainder(long long a, long long b) { return a % b; }

// The kit's linker script with libgcc's plain .text among the code.
constexpr const char* CodeInput = "    *(.text.*)\n";
constexpr const char* LibgccCode = "    *libgcc.a:*(.text)\n";

struct Target {
    TargetPlatform platform;
    const char* compiler;
    const char* flags;
    const char* script;
    const char* helper;  // what the JOIN warning names as called
};

std::ostream& operator<<(std::ostream& out, const Target& target) { return out << target.compiler; }

// Debian's MIPS libgcc objects are marked abicalls and hard-float, which the linker warns of.
std::string withoutFatalWarnings(std::string flags) {
    const std::string fatal = " -Wl,--fatal-warnings";
    const std::size_t at = flags.find(fatal);
    return at == std::string::npos ? flags : flags.erase(at, fatal.size());
}

class LibgccDivision : public ::testing::TestWithParam<Target> {
protected:
    TempDir dir;
    PinnedClock clock;

    void SetUp() override {
        if (!runs(std::string("command -v ") + GetParam().compiler + " > /dev/null")) GTEST_SKIP();
        std::string script = readFileBytes(std::filesystem::path(ELF2BAS_SOURCE_DIR) / "kit" / "ld" / GetParam().script);
        const std::size_t code = script.find(CodeInput);
        ASSERT_NE(code, std::string::npos);
        script.insert(code + std::string(CodeInput).size(), LibgccCode);
        writeText(dir.file("libgcc.ld"), script);
        writeText(dir.file("division.c"), Division);
        run(std::string(GetParam().compiler) + " " + GetParam().flags + " " + withoutFatalWarnings(KitCommonFlags) +
            " -T " + quoted(dir.file("libgcc.ld")) + " -o " + quoted(dir.file("division.elf")) + " " +
            quoted(dir.file("division.c")) + " -lgcc");
    }

    std::vector<std::string> convert(BuildMode mode, const std::string& output) {
        ConversionJob job(widePath(dir.file("division.elf")), mode == BuildMode::Merge ? u"Division" : u"", u"", mode);
        job.delivery.toClipboard = false;
        job.delivery.outputPath = widePath(dir.file(output));
        EXPECT_GE(job.openElf(), 0);
        job.routineKind = RoutineKind::CSub;
        EXPECT_GT(job.generate(), 0);
        functionInfo = narrow(job.functionInfo);
        std::vector<std::string> lines;
        for (const std::u16string& line : layoutWarnings(job)) lines.push_back(narrow(line));
        return lines;
    }

    std::string functionInfo;
};

TEST_P(LibgccDivision, RunsAnywhereAsOneBlockWithoutAWarning) {
    EXPECT_THAT(convert(BuildMode::Merge, "merge.bas"), IsEmpty());
    const std::vector<FunctionCall> calls = {
        {"quotient", {integers({-7000000000123LL}), integers({977})},
         [](std::vector<Bytes>& a) { return static_cast<std::uint64_t>(hostQuotient(*as<long long>(a[0]), *as<long long>(a[1]))); },
         true},
        {"remainder", {integers({-7000000000123LL}), integers({977})},
         [](std::vector<Bytes>& a) { return static_cast<std::uint64_t>(hostRemainder(*as<long long>(a[0]), *as<long long>(a[1]))); },
         true},
    };
    expectMergeFunctionsGiveHostResults(GetParam().platform, readFileBytes(dir.file("merge.bas")), functionInfo, calls);
}

TEST_P(LibgccDivision, NamesEachCallOfAHelperFromJoinBlocks) {
    EXPECT_THAT(convert(BuildMode::Join, "join.bas"),
                ElementsAre(AllOf(HasSubstr("2 calls reach code that is in no block, in 2 functions: "),
                                  HasSubstr(std::string("'quotient' at ")), HasSubstr(GetParam().helper))));
}

INSTANTIATE_TEST_SUITE_P(
    BothTargets, LibgccDivision,
    ::testing::Values(Target{TargetPlatform::CMM2, "arm-none-eabi-gcc", KitCmm2Flags, "cmm2.ld", "to '__aeabi_ldivmod'"},
                      Target{TargetPlatform::MMPlus, "mipsel-linux-gnu-gcc", KitMmplusFlags, "mmplus.ld",
                             "to '.pic.__divdi3'"}),
    [](const auto& info) { return info.param.platform == TargetPlatform::CMM2 ? "Cmm2" : "Mmplus"; });

}  // namespace
