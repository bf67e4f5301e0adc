#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/elf_builder.h"
#include "support/sample_programs.h"
#include "terminal_run.h"

// The text goes to the desktop's clipboard program when there is one, else to the terminal.

namespace {

using Environment = std::vector<std::pair<std::string, std::optional<std::string>>>;

struct Clipboard : ProgramInTerminal {
    std::filesystem::path elf = folder.file("prog.elf");
    std::filesystem::path output = folder.file("prog_CSUB.bas");
    std::filesystem::path tools = folder.file("tools");
    std::filesystem::path captured = folder.file("clipboard.txt");
    std::filesystem::path capturedArguments = folder.file("arguments.txt");

    void SetUp() override {
        writeBytes(elf, cmm2Program());
        std::filesystem::create_directory(tools);
    }

    // A clipboard program that keeps what it is given, and how it was called.
    void installRecordingTool(const std::string& name) {
        const std::string keepInput = "/bin/cat > \"" + captured.string() + "\"\n";
        const std::string keepArguments =
            "for argument in \"$@\"; do echo \"$argument\"; done > \"" + capturedArguments.string() + "\"\n";
        installTool(name, keepInput + keepArguments);
    }
    void installTool(const std::string& name, const std::string& body) {
        const std::filesystem::path tool = tools / name;
        writeText(tool, "#!/bin/sh\n" + body);
        chmod(tool.c_str(), 0755);
    }

    // A CMM2 MERGE conversion to its result screen and end; the exit code.
    int convert(const Environment& environment, const std::string& mergeName = "Demo") {
        start({elf.string()}, environment);
        if (!answer(LayoutQuestion, "m\n") || !answer(MergeNamePrompt, mergeName + "\n") ||
            !answer(CallFormatQuestion, "n\n") || !pressKeyAt(PressAnyKeyToExit)) {
            ADD_FAILURE() << screen();
            return -1;
        }
        return exitCode();
    }

    Environment onlyTools(Environment more) {
        more.push_back({"PATH", tools.string()});
        return more;
    }
};

TEST_F(Clipboard, GoesToTheTerminalWhenNoClipboardProgramIsFound) {
    ASSERT_EQ(convert(withoutDisplay()), 0);
    EXPECT_EQ(terminalClipboardTexts(session->raw), std::vector<std::string>{readFileBytes(output)});
}

// Terminals refuse or choke on larger escapes: past 1 MiB of payload the terminal is not asked.
TEST_F(Clipboard, AsksTheTerminalForNoTextAboveItsLimit) {
    ElfBuilder builder;
    builder.machine = 40;
    builder.addText(0, std::vector<std::uint32_t>(100000, 0x12345678));
    builder.addSymbol({"main", 0x1, 400000, 0x12, 1});
    writeBytes(elf, builder.build());
    ASSERT_EQ(convert(withoutDisplay()), 0);
    ASSERT_GT(readFileBytes(output).size() / 3 * 4, 1024u * 1024u);
    EXPECT_TRUE(terminalClipboardTexts(session->raw).empty());
}

struct ProviderCase {
    const char* what;
    Environment environment;
    std::vector<std::string> tools;
    std::string chosen;
    std::string arguments;
};

struct ClipboardProvider : Clipboard, testing::WithParamInterface<ProviderCase> {};

// The file holds one byte per character, the clipboard the same text as UTF-8.
TEST_P(ClipboardProvider, ReceivesTheTextAsUtf8OnItsInput) {
    for (const std::string& tool : GetParam().tools) {
        if (tool == GetParam().chosen) {
            installRecordingTool(tool);
        } else {
            installTool(tool, "exit 0\n");
        }
    }
    ASSERT_EQ(convert(onlyTools(GetParam().environment), "D\xC3\xA9mo"), 0);
    const std::string file = readFileBytes(output);
    EXPECT_NE(file.find("CSUB D\xE9mo\r\n"), std::string::npos);
    std::string asUtf8 = file;
    asUtf8.replace(asUtf8.find('\xE9'), 1, "\xC3\xA9");
    EXPECT_EQ(readFileBytes(captured), asUtf8);
    EXPECT_EQ(readFileBytes(capturedArguments), GetParam().arguments);
    EXPECT_TRUE(terminalClipboardTexts(session->raw).empty()) << "the terminal is not asked as well";
}

INSTANTIATE_TEST_SUITE_P(
    Table, ClipboardProvider,
    testing::Values(
        ProviderCase{"wayland", {{"WAYLAND_DISPLAY", "wayland-9"}, {"DISPLAY", std::nullopt}}, {"wl-copy", "xclip"},
                     "wl-copy", ""},
        ProviderCase{"wayland before X", {{"WAYLAND_DISPLAY", "wayland-9"}, {"DISPLAY", ":9"}}, {"wl-copy", "xclip"},
                     "wl-copy", ""},
        ProviderCase{"X with xclip", {{"WAYLAND_DISPLAY", std::nullopt}, {"DISPLAY", ":9"}},
                     {"xclip", "xsel", "wl-copy"}, "xclip", "-selection\nclipboard\n"},
        ProviderCase{"X with xsel only", {{"WAYLAND_DISPLAY", std::nullopt}, {"DISPLAY", ":9"}}, {"xsel"}, "xsel",
                     "--clipboard\n--input\n"}),
    [](const testing::TestParamInfo<ProviderCase>& info) { return "case" + std::to_string(info.index); });

TEST_F(Clipboard, StopsWaitingForAClipboardProgramThatHangs) {
    installTool("xclip", "exec /bin/sleep 600\n");
    EXPECT_EQ(convert(onlyTools({{"WAYLAND_DISPLAY", std::nullopt}, {"DISPLAY", ":9"}})), 0);
    EXPECT_EQ(readFileBytes(output), cmm2MergeText("prog", headerDateWithin(readFileBytes(output), window), "Demo"));
}

TEST_F(Clipboard, IgnoresAClipboardProgramThatFails) {
    installTool("xclip", "echo 'cannot open display' >&2\nexit 1\n");
    EXPECT_EQ(convert(onlyTools({{"WAYLAND_DISPLAY", std::nullopt}, {"DISPLAY", ":9"}})), 0);
    EXPECT_EQ(screen().find("cannot open display"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(output));
}

struct DesktopClipboard : Clipboard {
    void SetUp() override {
        if (!programAvailable("xvfb-run") || !programAvailable("xclip")) GTEST_SKIP() << "needs xvfb-run and xclip";
        Clipboard::SetUp();
    }
};

// On a real X display: after the run the clipboard holds exactly the file's text. It is read
// back while the display still runs, by a second xclip.
TEST_F(DesktopClipboard, HoldsTheFilesTextAfterTheRun) {
    const std::string readBack =
        "\"$1\" \"$2\"; status=$?; xclip -o -selection clipboard > \"$3\"; exit $status";
    PtyOptions options;
    // Parallel test runs search for a free display from different numbers.
    const std::string firstDisplay = std::to_string(100 + getpid() % 5000);
    options.arguments = {"xvfb-run", "-a",         "-n",           firstDisplay,      "sh", "-c",
                         readBack,   "sh",         ELF2BAS_BINARY, elf.string(), captured.string()};
    options.environment = withoutDisplay();
    options.workingDirectory = folder.path;
    window = RunWindow{};
    session = std::make_unique<PtySession>(options);
    ASSERT_TRUE(answer(LayoutQuestion, "j\n"));
    ASSERT_TRUE(answer(CallFormatQuestion, "n\n"));
    ASSERT_TRUE(pressKeyAt(PressAnyKeyToExit));
    ASSERT_EQ(exitCode(), 0) << screen();
    const std::string file = readFileBytes(output);
    EXPECT_EQ(file, cmm2JoinText("prog", headerDateWithin(file, window)));
    EXPECT_EQ(readFileBytes(captured), file);
}

TEST_F(DesktopClipboard, RunsOnWhenTheDisplayCannotBeReached) {
    EXPECT_EQ(convert({{"WAYLAND_DISPLAY", std::nullopt}, {"DISPLAY", ":987"}}), 0);
    EXPECT_TRUE(std::filesystem::exists(output));
    EXPECT_TRUE(terminalClipboardTexts(session->raw).empty());
}

// A run that puts its blocks into a BASIC program, or compares them with it, leaves the
// clipboard alone; the same run writing a file of its own puts the text there.
TEST_F(Clipboard, IsLeftAloneWhenAProgramIsUpdatedOrChecked) {
    const std::filesystem::path program = folder.file("prog.bas");
    writeText(program, "10 PRINT 1\n");
    for (const char* action : {"--update", "--check"}) {
        start({"-m", "Demo", action, program.string(), elf.string()});
        EXPECT_EQ(exitCode(), 0) << action << "\n" << screen();
        EXPECT_TRUE(terminalClipboardTexts(session->raw).empty()) << action;
    }
    EXPECT_FALSE(std::filesystem::exists(output));
    start({"-m", "Demo", elf.string()});
    EXPECT_EQ(exitCode(), 0);
    EXPECT_EQ(terminalClipboardTexts(session->raw).size(), 1u);
}

}  // namespace
