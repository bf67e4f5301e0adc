// The starter project of the kit, copied and built for each target with the commands the README
// gives, from an install in a temporary prefix.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "e2e/cmake_project.h"
#include "support/pty_session.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

constexpr std::string_view FenceStart = "```sh\n";
constexpr std::string_view FenceEnd = "```";
constexpr std::string_view DocumentedKit = "/usr/share/elf2bas";
constexpr std::string_view DocumentedToolchain = "mmplus.cmake";

// The README's commands from copying the starter to having its BASIC file.
std::string documentedCommands() {
    // When no fence matches, the function returns an empty string, and the test's check for the
    // toolchain name then fails before a shell is started.
    const std::string page = readFileBytes(sourceDir() / "README.md");
    for (std::size_t start = page.find(FenceStart); start != std::string::npos;
         start = page.find(FenceStart, start + 1)) {
        const std::size_t body = start + FenceStart.size();
        // The count passed to substr is the distance from the body to the closing fence. With no
        // closing fence the subtraction gives a huge count, which substr cuts at the end of the
        // page.
        const std::string block = page.substr(body, page.find(FenceEnd, body) - body);
        if (block.find("elf2bas/starter") != std::string::npos) return block;
    }
    return {};
}

std::string replaced(std::string text, std::string_view from, const std::string& to) {
    // The search resumes behind the inserted text, so a replacement that contains the searched
    // text is not matched again. For the mmplus target, "mmplus.cmake" is replaced by itself, and
    // restarting at the same position would loop forever. The searched text must not be empty.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// An absolute address into the block in MIPS code: a lui of an upper half within
// 0x9D000000-0x9D3FFFFF, the range the block is linked for.
bool reachesAbsoluteAddresses(const fs::path& elf) {
    BinaryRunOptions options;
    options.program = "llvm-objdump-14";
    options.arguments = {"-d", elf.string()};
    const std::string disassembly = runBinary(options).out;
    static const std::regex upperHalf("lui\\s+\\$\\w+, (0x[0-9a-f]+|\\d+)");
    for (std::sregex_iterator at(disassembly.begin(), disassembly.end(), upperHalf), end; at != end; ++at) {
        // Base 0 lets stoul take both spellings the pattern admits, so 0x9d00 and 40192 give the
        // same value.
        const unsigned long value = std::stoul((*at)[1].str(), nullptr, 0);
        // The mask drops the low six bits of the upper half: 0x9D00 to 0x9D3F all become 0x9D00,
        // while 0x9D40 keeps its bit and is rejected.
        if ((value & 0xFFC0) == 0x9D00) return true;
    }
    return false;
}

class StarterTest : public ::testing::TestWithParam<std::string> {};

TEST_P(StarterTest, BuildsWithTheReadmeCommandsIntoABlockThatNeedsNoFixedAddress) {
    const std::string& target = GetParam();
    if (!programAvailable(crossCompilerOf(target))) GTEST_SKIP() << crossCompilerOf(target) << " is not on PATH";
    InstalledElf2bas installed;
    ASSERT_EQ(installed.install.exitCode, 0) << installed.install.out << installed.install.err;
    std::string commands = documentedCommands();
    // Without this name in the commands the replacement below would change nothing, and the cmm2
    // case would not get its own toolchain file.
    ASSERT_THAT(commands, HasSubstr(std::string(DocumentedToolchain)));
    commands = replaced(replaced(commands, DocumentedKit, installed.kit().string()), DocumentedToolchain,
                        target + ".cmake");

    BinaryRunOptions options;
    options.program = "sh";
    // With -e the shell stops at the first failing command, so the exit code covers the whole
    // block and not just its last command.
    options.arguments = {"-e", "-c", commands};
    options.workingDirectory = installed.root.path;
    const BinaryRun run = runBinary(options);
    ASSERT_EQ(run.exitCode, 0) << commands << run.out << run.err;

    const fs::path build = installed.root.file("myext") / "build";
    const std::string basic = readFileBytes(build / "starter_CSUB.bas");
    EXPECT_THAT(basic, HasSubstr("' Call Format for CSUB is \"  Starter INTEGER, INTEGER \"\r\nCSUB Starter\r\n"));
    EXPECT_THAT(basic, HasSubstr("END CSUB"));
    // The address range applies to MIPS code only, and a machine without the disassembler still
    // runs the checks above.
    if (target == "mmplus" && programAvailable("llvm-objdump-14")) {
        EXPECT_FALSE(reachesAbsoluteAddresses(build / "starter.elf"));
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, StarterTest, ::testing::Values("cmm2", "mmplus"),
                         [](const auto& info) { return info.param; });

}  // namespace
