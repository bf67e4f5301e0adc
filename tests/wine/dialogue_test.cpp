// The dialogue of elf2bas.exe on wine's console, as a Windows user meets it: each bundled
// example in each layout written byte for byte as the POSIX build writes it, the clipboard as
// a second Windows program reads it, the error screen, the E answer and a dropped path.
#include <gtest/gtest.h>

#include <ostream>

#include "support/test_files.h"
#include "wine_terminal.h"

namespace {

constexpr const char* MergeName = "Demo";
constexpr const char* BrightWhiteText = "\033[97m";
constexpr const char* BlueBackground = "\033[44m";

struct DialogueCase {
    const char* folder;        // of the examples
    const char* name;          // the ELF file's base name
    const char* layoutAnswer;  // M or J
    const char* kindAnswer;    // F or S on MM+; nullptr where the question is not asked
    const char* expectedFile;  // in tests/examples/expected, written with the pinned date
};

void PrintTo(const DialogueCase& dialogueCase, std::ostream* out) { *out << dialogueCase.expectedFile; }

const DialogueCase DialogueCases[] = {
    {"arm", "demo", "M", nullptr, "arm_demo_merge.bas"},
    {"arm", "toolbox", "M", nullptr, "arm_toolbox_merge.bas"},
    {"arm", "toolbox", "J", nullptr, "arm_toolbox_join.bas"},
    {"mips", "demo", "M", "F", "mips_demo_merge_cfunction.bas"},
    {"mips", "toolbox", "M", "S", "mips_toolbox_merge_csub.bas"},
    {"mips", "toolbox", "J", "F", "mips_toolbox_join_cfunction.bas"},
};

std::string expectedText(const std::string& file) {
    return readFileBytes(std::filesystem::path(ELF2BAS_SOURCE_DIR) / "tests" / "examples" / "expected" / file);
}

struct WineDialogue : WineProgramInTerminal, testing::WithParamInterface<DialogueCase> {};

TEST_P(WineDialogue, WritesTheFileAndTheClipboardAsThePosixBuildDoes) {
    const DialogueCase& run = GetParam();
    const std::string elfName = std::string(run.name) + ".elf";
    const auto elf = copyExample(run.folder, elfName, folder.path);
    start({windowsPath(elf)});

    ASSERT_TRUE(answer(LayoutQuestion, std::string(run.layoutAnswer) + Enter));
    if (std::string(run.layoutAnswer) == "M") {
        ASSERT_TRUE(answer(MergeNamePrompt, std::string(MergeName) + Enter));
    }
    ASSERT_TRUE(shows(run.kindAnswer ? MmPlusDetected : Cmm2Detected));
    if (run.kindAnswer) {
        ASSERT_TRUE(answer(KindQuestion, std::string(run.kindAnswer) + Enter));
    }
    ASSERT_TRUE(answer(CallFormatQuestion, std::string("N") + Enter));
    ASSERT_TRUE(shows(".text Size:    0x"));
    ASSERT_TRUE(shows(PressAnyKeyToExit));
    // Read while the program waits: wine keeps the clipboard while one of its programs runs.
    const auto clipboard = windowsClipboardText(*setup);
    session->type(" ");
    EXPECT_EQ(exitCode(), 0);

    const std::string written = readFileBytes(folder.file(std::string(run.name) + "_CSUB.bas"));
    EXPECT_EQ(withPinnedDate(written), expectedText(run.expectedFile));
    ASSERT_TRUE(clipboard.has_value()) << "no text on the clipboard";
    EXPECT_EQ(*clipboard, written);
}

INSTANTIATE_TEST_SUITE_P(BundledExamples, WineDialogue, testing::ValuesIn(DialogueCases),
                         [](const testing::TestParamInfo<DialogueCase>& info) {
                             return std::filesystem::path(info.param.expectedFile).stem().string();
                         });

using WineScreens = WineProgramInTerminal;

TEST_F(WineScreens, ShowTheErrorScreenForAFileThatIsNotElf) {
    // Long enough for a whole header, so that the magic bytes are what fails.
    writeText(folder.file("notes.elf"), std::string(64, 'x'));
    start({windowsPath(folder.file("notes.elf"))});

    ASSERT_TRUE(answer(LayoutQuestion, std::string("J") + Enter));
    ASSERT_TRUE(shows(Banner));
    ASSERT_TRUE(shows("***  ERROR NOT a correct ELF File!  ***"));
    ASSERT_TRUE(shows(Banner));
    ASSERT_TRUE(pressKeyAt(PressAnyKeyToContinue));
    EXPECT_EQ(exitCode(), 1);
    EXPECT_FALSE(std::filesystem::exists(folder.file("notes_CSUB.bas")));
}

// wine's console draws the attribute 0x1F with the terminal's bright white on blue.
TEST_F(WineScreens, AreBrightWhiteOnBlueAndEndWithoutAFileOnTheAnswerE) {
    const auto elf = copyExample("arm", "demo.elf", folder.path);
    start({windowsPath(elf)});

    ASSERT_TRUE(answer(LayoutQuestion, std::string("exit") + Enter));
    EXPECT_EQ(exitCode(), 0);
    EXPECT_FALSE(std::filesystem::exists(folder.file("demo_CSUB.bas")));
    EXPECT_NE(session->raw.find(BrightWhiteText), std::string::npos);
    EXPECT_NE(session->raw.find(BlueBackground), std::string::npos);
}

// The console types a dropped path with blanks between double quotes.
TEST_F(WineScreens, TakeAPathDroppedOntoTheWindow) {
    const auto elf = copyExample("arm", "demo.elf", folder.path / "My Files");
    start();

    ASSERT_TRUE(shows(DropPrompt));
    ASSERT_TRUE(session->waitForKeyRead());
    std::string keys(1, '"');
    keys += windowsPath(elf);
    keys += '"';
    session->type(keys);
    ASSERT_TRUE(answer(LayoutQuestion, std::string("M") + Enter));
    ASSERT_TRUE(answer(MergeNamePrompt, std::string(MergeName) + Enter));
    ASSERT_TRUE(answer(CallFormatQuestion, std::string("N") + Enter));
    ASSERT_TRUE(pressKeyAt(PressAnyKeyToExit));
    EXPECT_EQ(exitCode(), 0);

    EXPECT_EQ(withPinnedDate(readFileBytes(folder.path / "My Files" / "demo_CSUB.bas")),
              expectedText("arm_demo_merge.bas"));
}

// Named on the command line (or dropped onto the .exe), a path outside Latin-1 reaches the
// file system unchanged.
TEST_F(WineScreens, OpenAFileInAFolderNamedInCyrillicAndCjk) {
    const std::filesystem::path inner = folder.path / "\xD0\x9F\xD0\xB0\xD0\xBF\xD0\xBA\xD0\xB0 \xE6\x9D\xB1\xE4\xBA\xAC";
    const auto elf = copyExample("arm", "demo.elf", inner);
    start({windowsPath(elf)});

    ASSERT_TRUE(answer(LayoutQuestion, std::string("M") + Enter));
    ASSERT_TRUE(answer(MergeNamePrompt, std::string(MergeName) + Enter));
    ASSERT_TRUE(answer(CallFormatQuestion, std::string("N") + Enter));
    ASSERT_TRUE(pressKeyAt(PressAnyKeyToExit));
    EXPECT_EQ(exitCode(), 0);

    EXPECT_EQ(withPinnedDate(readFileBytes(inner / "demo_CSUB.bas")), expectedText("arm_demo_merge.bas"));
}

}  // namespace
