// Code built the way that reaches constants through their link addresses, by the real
// compilers: the warning on absolute addresses names it, as it names none of the examples.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "job/conversion_job.h"
#include "elf/layout_warnings.h"
#include "examples/shell_command.h"
#include "support/test_files.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Begins with a blank, as do the target's flags, because build appends them directly to the
// compiler's name.
constexpr const char* CommonFlags =
    " -O2 -std=c11 -ffreestanding -fno-builtin -fno-tree-loop-distribute-patterns -ffunction-sections"
    " -fno-unwind-tables -fno-asynchronous-unwind-tables -nostdlib -Wl,--build-id=none -Wl,-n";
// Kept apart from its flags because SetUp looks up the bare name on PATH.
constexpr const char* ArmCompiler = "arm-none-eabi-gcc";
constexpr const char* ArmFlags = " -mcpu=cortex-m7 -mthumb -mfpu=fpv5-d16 -mfloat-abi=hard";
constexpr const char* MipsCompiler = "mipsel-linux-gnu-gcc";
constexpr const char* MipsFlags =
    " -march=mips32r2 -G0 -mno-abicalls -fno-pic -no-pie -fno-optimize-sibling-calls -fno-jump-tables -msoft-float";

// A table read by index: the compiler forms the table's address.
constexpr const char* TableReader =
    "static const long long table[4] = {1, 22, 333, 4444};\n"
    "long long pick(long long *n) { return table[*n & 3]; }\n";
// The same table kept inside .text.
constexpr const char* TableInText =
    "__attribute__((section(\".text.table\"))) const long long table[4] = {1, 22, 333, 4444};\n"
    "long long pick(long long *n) { return table[*n & 3]; }\n";

// The folder is "arm" or "mips", the same word that chooses the linker script.
std::filesystem::path source(const std::string& folder, const std::string& name) {
    return std::filesystem::path(ELF2BAS_SOURCE_DIR) / "examples" / folder / name;
}

// The kit's linker script of the target whose examples lie in the folder.
std::filesystem::path linkerScript(const std::string& folder) {
    return std::filesystem::path(ELF2BAS_SOURCE_DIR) / "kit" / "ld" / (folder == "arm" ? "cmm2.ld" : "mmplus.ld");
}

// Each test gets a fresh temporary folder and a pinned clock; the helpers build an ELF file there
// and return the warnings its conversion gives.
struct AbsoluteAddressWarning : ::testing::Test {
    TempDir dir;
    PinnedClock clock;

    // Both compilers are required for each test, even one that uses a single target. A skip in
    // SetUp keeps the test body from running.
    void SetUp() override {
        for (const char* compiler : {ArmCompiler, MipsCompiler}) {
            if (!runs(std::string("command -v ") + compiler + " > /dev/null")) GTEST_SKIP() << compiler << " missing";
        }
    }

    std::filesystem::path build(const std::string& compiler, const std::string& flags, const std::string& folder,
                                const std::filesystem::path& c) {
        // The name is fixed, so a second build in one test replaces the first: read the warnings
        // of one ELF file before building the next.
        const auto elf = dir.file("prog.elf");
        run(compiler + CommonFlags + flags + " -T " + quoted(linkerScript(folder)) + " -o " + quoted(elf) + " " +
            quoted(c));
        return elf;
    }

    // Writes the text to prog.c in the temporary folder and hands it to build; a later call
    // overwrites both the source and the ELF file.
    std::filesystem::path buildText(const std::string& compiler, const std::string& flags, const std::string& folder,
                                    const std::string& text) {
        writeText(dir.file("prog.c"), text);
        return build(compiler, flags, folder, dir.file("prog.c"));
    }

    // Runs a whole MERGE conversion up to the written file, then asks for the warnings on the
    // finished job. The output settings come before generate, which uses them.
    std::vector<std::string> warningsOn(const std::filesystem::path& elf) {
        ConversionJob job(widePath(elf), u"Demo", u"", BuildMode::Merge);
        job.delivery.toClipboard = false;
        job.delivery.outputPath = widePath(dir.file("out.bas"));
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and do not
        // compile in a function that returns a vector.
        EXPECT_GE(job.openElf(), 0);
        job.routineKind = RoutineKind::CSub;
        EXPECT_GT(job.generate(), 0);
        std::vector<std::string> lines;
        // The warnings are UTF-16 lines; narrowing them lets the tests match them with ordinary
        // string literals.
        for (const std::u16string& line : elf::layoutWarnings(job)) lines.push_back(narrow(line));
        return lines;
    }
};

// ElementsAre with one matcher demands exactly one warning, which sums up both functions. The
// match ends before the first address, so where weigh lies is left open.
TEST_F(AbsoluteAddressWarning, NamesTheArmDemoBuiltWithoutFpie) {
    const auto elf = build(ArmCompiler, ArmFlags, "arm", source("arm", "demo.c"));
    EXPECT_THAT(warningsOn(elf), ElementsAre(HasSubstr("2 ldr instructions load literal addresses of .text or .rodata, "
                                                       "in 2 functions: 'weigh' at ")));
}

// One source, built twice: the warning appears without -fPIE and is gone with it, which ties it to
// that flag alone.
TEST_F(AbsoluteAddressWarning, NamesArmCodeThatReadsATableWithoutFpie) {
    const auto elf = buildText(ArmCompiler, ArmFlags, "arm", TableReader);
    EXPECT_THAT(warningsOn(elf), ElementsAre(HasSubstr("1 ldr instruction loads a literal address of .text or .rodata, "
                                                       "in 1 function: 'pick' at ")));
    // Safe to overwrite prog.elf now, as the warnings of the first build have already been
    // checked.
    const auto pie = buildText(ArmCompiler, std::string(ArmFlags) + " -fPIE", "arm", TableReader);
    EXPECT_THAT(warningsOn(pie), ::testing::IsEmpty());
}

// The address is part of the match here, so a linker script that places pick elsewhere makes this
// test fail.
TEST_F(AbsoluteAddressWarning, NamesMipsCodeThatReadsATableByItsLinkAddress) {
    const auto elf = buildText(MipsCompiler, MipsFlags, "mips", TableReader);
    EXPECT_THAT(warningsOn(elf), ElementsAre(HasSubstr("1 lui instruction forms an address of .text or .rodata, in 1 "
                                                       "function: 'pick' at 0x9D0000")));
}

// Moving the table into .text does not help on MIPS: the code still builds the table's link
// address with lui, so the warning must stay.
TEST_F(AbsoluteAddressWarning, NamesMipsCodeThatKeepsItsTableInText) {
    const auto elf = buildText(MipsCompiler, MipsFlags, "mips", TableInText);
    EXPECT_THAT(warningsOn(elf), ElementsAre(HasSubstr("1 lui instruction forms an address of .text or .rodata")));
}

// The table and the index are those of TableReader; only the access through ELF2BAS_RUNTIME
// differs, so the missing warning is owed to it.
TEST_F(AbsoluteAddressWarning, IsNotGivenForMipsCodeThatReachesTheTableThroughTheKitHeader) {
    const std::filesystem::path kit = std::filesystem::path(ELF2BAS_SOURCE_DIR) / "kit" / "include";
    // The include path travels with the flags, since build has no parameter of its own for it.
    const auto elf = buildText(MipsCompiler, std::string(MipsFlags) + " -I " + quoted(kit), "mips",
                               "#include <elf2bas/position.h>\n"
                               "static const long long table[4] = {1, 22, 333, 4444};\n"
                               "long long pick(long long *n) { return ELF2BAS_RUNTIME(table)[*n & 3]; }\n");
    EXPECT_THAT(warningsOn(elf), ::testing::IsEmpty());
}

}  // namespace
