// The line table read from what gcc writes, against binutils' own reading of it: every
// instruction address of a small block gets the same C line as addr2line gives it. A table cut
// short anywhere is read as far as it goes.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "job/conversion_job.h"
#include "emulation/small_block.h"
#include "emulator/elf_facts.h"
#include "examples/shell_command.h"
#include "support/test_files.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* Source =
    "static const int table[4] = {3, 1, 4, 1};\n"
    "__attribute__((noinline)) int pick(int n) {\n"
    "    return table[n & 3];\n"
    "}\n"
    "__attribute__((noinline)) long long sum(long long *values, long long n) {\n"
    "    long long total = 0;\n"
    "    for (long long i = 0; i < n; i++)\n"
    "        total += values[i] * pick((int)i);\n"
    "    return total;\n"
    "}\n"
    "void main(long long *values, long long *n) {\n"
    "    values[0] = sum(values, *n);\n"
    "}\n";

struct Target {
    TargetPlatform platform;
    std::string tools;  // the prefix of the binutils
    std::string flags;
    // Also the stride of the address walk, so no instruction start is passed over.
    std::uint32_t step;  // the smallest instruction
};

// "lines.c:7" of "/tmp/x/lines.c:7 (discriminator 1)"; empty for "??:0".
std::string fileAndLine(std::string line) {
    // Cuts at the first space, which drops a discriminator note; without a space the whole line
    // stays. The directory goes too, since only file name and line are compared.
    line = line.substr(0, line.find(' '));
    if (line.starts_with("??")) return {};
    return fs::path(line).filename().string();
}

// The int is the DWARF version, which debugFlags turns into compiler options.
class LineTableTest : public ::testing::TestWithParam<std::tuple<Target, int>> {};

TEST_P(LineTableTest, GivesEachInstructionTheLineThatAddr2lineGives) {
    const auto& [target, version] = GetParam();
    if (!crossCompilerFor(target.platform)) GTEST_SKIP() << "no cross compiler";
    TempDir dir;
    const fs::path elf =
        buildSmallBlock(dir.path, "lines", target.platform, Source, target.flags + " " + debugFlags(version));
    ConversionJob job(widePath(elf), u"F", u"", BuildMode::Merge);
    ASSERT_GE(job.openElf(), 0);
    const emulator::ElfFacts facts = emulator::readElfFacts(job);
    // Were there no rows and addr2line knew nothing either, every comparison below would be empty
    // against empty and pass.
    ASSERT_FALSE(facts.lines.rows.empty());

    std::string addresses;
    std::vector<std::uint32_t> asked;
    // The end is exclusive. On ARM a step of 2 also asks about the second half of a 4-byte
    // instruction: one at 0x100 is looked up at 0x100 and 0x102, and both readers must agree there
    // too.
    for (std::uint32_t address = job.textAddr; address < job.textAddr + job.textSize; address += target.step) {
        char hex[16];
        // At most 12 bytes with the terminator: a space, 0x, eight digits and the null.
        std::snprintf(hex, sizeof hex, " 0x%X", address);
        addresses += hex;
        asked.push_back(address);
    }
    // addr2line prints one line per address in the order given, so the loop below pairs its output
    // with asked by position.
    std::istringstream lines(outputOf(target.tools + "addr2line -e " + quoted(elf) + addresses, dir.path));
    for (const std::uint32_t address : asked) {
        std::string expected;
        std::getline(lines, expected);
        const std::optional<emulator::SourceLine> found = facts.lines.lineAt(address);
        // An address without a row gives the empty string, which is also what fileAndLine makes of
        // an unknown location.
        const std::string got = found ? fs::path(found->file).filename().string() + ":" + std::to_string(found->line) : "";
        EXPECT_EQ(got, fileAndLine(expected)) << "at " << address;
    }
}

TEST_P(LineTableTest, ReadsATableCutShortAsFarAsItGoes) {
    const Target& target = std::get<0>(GetParam());
    const int version = std::get<1>(GetParam());
    if (!crossCompilerFor(target.platform)) GTEST_SKIP() << "no cross compiler";
    TempDir dir;
    const fs::path elf =
        buildSmallBlock(dir.path, "lines", target.platform, Source, target.flags + " " + debugFlags(version));
    const auto sectionOf = [&](const std::string& name) {
        const fs::path out = dir.file(name + ".bin");
        // objcopy gets a separate output file because without one it would rewrite the ELF in
        // place. If the command fails, the section counts as empty; .debug_line_str, for one,
        // belongs to DWARF 5.
        const bool present = runs(target.tools + "objcopy --dump-section " + name + "=" + quoted(out) + " " + quoted(elf) +
                                  " " + quoted(dir.file("copy.elf")) + " 2> /dev/null");
        return present ? readFileBytes(out) : std::string();
    };
    const std::string line = sectionOf(".debug_line");
    const std::string lineStrings = sectionOf(".debug_line_str");
    const std::size_t whole = emulator::readLineTable({line, lineStrings, {}}).rows.size();
    ASSERT_GT(whole, 0u);
    // Tries each length from 0 to one byte short of the full section, so cuts fall inside headers
    // as well as inside the line program. The strings stay whole; a cut table may lose rows but
    // must not gain any.
    for (std::size_t length = 0; length < line.size(); ++length) {
        const emulator::LineTable cut = emulator::readLineTable({std::string_view(line).substr(0, length), lineStrings, {}});
        EXPECT_LE(cut.rows.size(), whole);
    }
}

const Target Targets[] = {
    {TargetPlatform::CMM2, "arm-none-eabi-", "-fPIE", 2},
    {TargetPlatform::MMPlus, "mipsel-linux-gnu-", "-msoft-float", 4},
};

// Two targets times four versions give eight instances of each test, with names such as ArmDwarf5.
INSTANTIATE_TEST_SUITE_P(Versions, LineTableTest, ::testing::Combine(::testing::ValuesIn(Targets), ::testing::Values(2, 3, 4, 5)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).platform == TargetPlatform::CMM2 ? "Arm" : "Mips") +
                                    "Dwarf" + std::to_string(std::get<1>(info.param));
                         });

}  // namespace
