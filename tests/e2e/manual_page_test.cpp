// The manual page and the shell completions against the program: the page renders without
// warnings, and the help, the page and the completions of bash, zsh and fish, asked in the real
// shells, name the same options.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "e2e/cmake_project.h"
#include "support/pty_session.h"

namespace {

namespace fs = std::filesystem;
using Options = std::set<std::string>;

fs::path manualPage() { return sourceDir() / "doc" / "elf2bas.1"; }
fs::path completion() { return sourceDir() / "doc" / "elf2bas.bash-completion"; }
fs::path zshCompletion() { return sourceDir() / "doc" / "elf2bas.zsh-completion"; }
fs::path fishCompletion() { return sourceDir() / "doc" / "elf2bas.fish-completion"; }

BinaryRun runShell(const std::string& script) {
    BinaryRunOptions options;
    options.program = "sh";
    options.arguments = {"-c", script};
    return runBinary(options);
}

// The options of one entry: "-m, --merge NAME" gives -m and --merge, "--gdb[=PORT]" --gdb.
void addOptions(const std::string& entry, Options& options) {
    std::istringstream words(entry);
    std::string word;
    while (words >> word) {
        if (word.back() == ',') word.pop_back();
        word = word.substr(0, word.find_first_of("[="));
        if (word.size() > 1 && word[0] == '-') options.insert(word);
    }
}

// From the help: each line that begins, after its indent, with an option; the entry is what
// stands before the gap to its explanation.
Options helpOptions() {
    const BinaryRun help = runElf2bas({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    Options options;
    std::istringstream lines(help.out);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t start = line.find_first_not_of(' ');
        if (start == 0 || start == std::string::npos || line[start] != '-') continue;
        addOptions(line.substr(start, line.find("  ", start) - start), options);
    }
    return options;
}

// Roman text of a manual-page line: font changes dropped, \- as a plain hyphen.
std::string plainText(std::string line) {
    for (std::size_t at = line.find('\\'); at != std::string::npos; at = line.find('\\', at)) {
        if (line.compare(at, 2, "\\f") == 0) line.erase(at, 3);
        else if (line.compare(at, 2, "\\-") == 0) line.erase(at, 1);
        else ++at;
    }
    return line;
}

// From the page: the tag line after each .TP of the OPTIONS section.
Options manualOptions() {
    std::istringstream lines(readFileBytes(manualPage()));
    Options options;
    bool inOptions = false;
    bool tagNext = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(".SH", 0) == 0) inOptions = line == ".SH OPTIONS";
        if (!inOptions) continue;
        if (tagNext) addOptions(plainText(line), options);
        tagNext = line == ".TP";
    }
    return options;
}

TEST(ManualPage, RendersWithoutWarnings) {
    if (!programAvailable("groff")) GTEST_SKIP() << "groff is not on PATH";
    const BinaryRun groff = runShell("groff -ww -z -man '" + manualPage().string() + "'");
    EXPECT_EQ(groff.exitCode, 0);
    EXPECT_EQ(groff.err, "");
    if (!programAvailable("man")) return;
    // As man shows it in a terminal of 80 columns, where a long path may not fit a line.
    const BinaryRun man = runShell("MANWIDTH=80 man --warnings -l '" + manualPage().string() + "' > /dev/null");
    EXPECT_EQ(man.exitCode, 0);
    EXPECT_EQ(man.err, "");
}

TEST(ManualPage, NamesEveryOptionOfTheHelpAndNoOther) {
    const Options help = helpOptions();
    ASSERT_TRUE(help.count("--merge") && help.count("-V") && help.count("--")) << "the help was not read";
    EXPECT_EQ(manualOptions(), help);
}

TEST(BashCompletion, OffersTheOptionsOfTheManualPage) {
    if (!programAvailable("bash")) GTEST_SKIP() << "bash is not on PATH";
    BinaryRunOptions options;
    options.program = "bash";
    options.arguments = {"-c", "source \"$0\"; COMP_WORDS=(elf2bas -); COMP_CWORD=1; _elf2bas; "
                               "printf '%s\\n' \"${COMPREPLY[@]}\"",
                         completion().string()};
    const BinaryRun offered = runBinary(options);
    ASSERT_EQ(offered.exitCode, 0) << offered.err;
    Options completed;
    addOptions(offered.out, completed);
    EXPECT_EQ(completed, manualOptions());
}

// What the shell completes after the typed line, one match per line, in a folder that holds a
// file of each kind the completions tell apart.
struct CompletionFolder {
    TempDir dir;
    CompletionFolder() {
        for (const char* name : {"prog.elf", "prog.c", "prog.bas", "notes.txt"}) writeText(dir.file(name), "");
    }
};

std::set<std::string> lineSet(const std::string& text) {
    std::set<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.insert(line.substr(0, line.find('\t')));
    return lines;
}

// The real zsh, interactive in a pseudo-terminal of its own (zpty), completing a typed line.
std::set<std::string> zshCompletes(const std::string& line, const fs::path& folder) {
    BinaryRunOptions options;
    options.program = "zsh";
    options.arguments = {"-f", (sourceDir() / "tests/e2e/zsh_complete.zsh").string(), zshCompletion().string(), line};
    options.workingDirectory = folder;
    const BinaryRun completed = runBinary(options);
    EXPECT_EQ(completed.exitCode, 0) << completed.err;
    return lineSet(completed.out);
}

// The real fish, which completes a line on request (complete -C), with the matches before a tab.
std::set<std::string> fishCompletes(const std::string& line, const fs::path& folder) {
    BinaryRunOptions options;
    options.program = "fish";
    options.arguments = {"--no-config", "-c", "source $argv[1]; complete -C $argv[2]", fishCompletion().string(), line};
    options.workingDirectory = folder;
    const BinaryRun completed = runBinary(options);
    EXPECT_EQ(completed.exitCode, 0) << completed.err;
    return lineSet(completed.out);
}

struct ShellCase {
    const char* shell;
    std::set<std::string> (*completes)(const std::string& line, const fs::path& folder);
};

void PrintTo(const ShellCase& c, std::ostream* out) { *out << c.shell; }

class ShellCompletion : public ::testing::TestWithParam<ShellCase> {};

TEST_P(ShellCompletion, OffersTheOptionsOfTheManualPageAndTheFilesOfEachKind) {
    if (!programAvailable(GetParam().shell)) GTEST_SKIP() << GetParam().shell << " is not on PATH";
    CompletionFolder folder;
    const auto completes = [&folder](const std::string& line) { return GetParam().completes(line, folder.dir.path); };
    EXPECT_EQ(completes("elf2bas -"), manualOptions());
    EXPECT_EQ(completes("elf2bas --update "), std::set<std::string>{"prog.bas"});
    EXPECT_EQ(completes("elf2bas -j --source "), std::set<std::string>{"prog.c"});
    std::set<std::string> forElf = completes("elf2bas -j ");
    forElf.erase("--");  // the end of the options may come before FILE
    EXPECT_EQ(forElf, std::set<std::string>{"prog.elf"});
}

INSTANTIATE_TEST_SUITE_P(RealShells, ShellCompletion,
                         ::testing::Values(ShellCase{"zsh", zshCompletes}, ShellCase{"fish", fishCompletes}),
                         [](const ::testing::TestParamInfo<ShellCase>& info) { return std::string(info.param.shell); });

}  // namespace
