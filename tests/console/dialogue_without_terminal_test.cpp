/*
 * Runs console::runProgram on scripted answers and compares three results with the expected ones:
 * the exit code, the screen text and the BASIC file written beside the ELF file. A test first puts
 * an ELF file into the fixture's temporary folder, or leaves it out on purpose, then hands over
 * every answer at once as a single string. The expected screen is the prompt constants joined in
 * the order in which the dialogue must print them, so these tests fix the sequence of questions as
 * well as their wording. The answers themselves are not echoed into the captured output.
 */
#ifndef _WIN32
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "console/run_program.h"
#include "support/captured_run.h"
#include "support/sample_programs.h"
#include "support/test_files.h"

// The dialogue as a pipeline or CI sees it: answers from a pipe, no terminal to colour, clear
// or read keys from. The conversion's clock is pinned, so that the files compare byte for byte.

namespace {

// These texts are compared character by character, with spelling, blanks and line ends, so a
// change to the program's wording has to be made here too.
constexpr const char* LayoutQuestion =
    "Enter M for MERGE Or J for JOIN or E to EXIT PROGRAM (case insenstitive) \n";
constexpr const char* LayoutIncorrect = "Incorrect Entry, please re-enter ...  (only M or J accepted)\n";
constexpr const char* MergeNamePrompt = "Enter MERGE Name\n";
constexpr const char* KindQuestion = "ENTER F for CFunction or S for CSub (case insenstitive)\n";
constexpr const char* KindIncorrect = "Incorrect Entry, please re-enter ...  (only S or F accepted)\n";
constexpr const char* CallFormatQuestion =
    "Is CALLING FORMAT COMMENT Required? ENTER Y if REQUIRED ... or N for NO (case insenstitive)\n";
// The banner shows which branch follows: after this one the dialogue goes straight to the calling
// format, after the MM+ one it first asks for the kind.
constexpr const char* Cmm2Detected = "*******    A CMM2 ELF File Detected    *******\n\n";
constexpr const char* MmPlusDetected = "*******    A MM+ ELF File Detected    *******\n\n";
constexpr const char* WaitProcessing = "   WAIT PROCESSING .........\n\n";
constexpr const char* DropPrompt = "Please drop an 'Executable and Linkable Format (ELF)' file onto the screen...\n";

struct DialogueWithoutTerminal : testing::Test {
    TempDir folder;
    // Both paths are built from folder, which therefore has to stay declared before them.
    std::filesystem::path elf = folder.file("prog.elf");
    // The expected name is the ELF file's stem plus _CSUB.bas, in the same folder.
    std::filesystem::path output = folder.file("prog_CSUB.bas");

    CapturedRun run(const std::vector<std::u16string>& arguments, const std::string& answers) {
        return runWithoutTerminal(
            [&arguments] {
                // Has to live through runProgram, because the date in the written file is compared
                // with PinnedDateText.
                PinnedClock clock;
                return console::runProgram(arguments);
            },
            answers);
    }
    CapturedRun runOnElf(const std::string& answers) { return run({widePath(elf)}, answers); }

    // The tail of a successful run's screen. It asks for a key, yet the run must end without one,
    // since no answer is supplied for it.
    std::string resultScreen(const std::string& table, const std::string& sizeLine) {
        return table + "\n\n" + sizeLine + "\n\n\nPRESS ANY KEY TO EXIT\n";
    }
};

TEST_F(DialogueWithoutTerminal, LeavesOnEWithSuccessAndTouchesNothing) {
    // The first letter decides, in either case, and the last answer has no line end: the end of
    // the input completes a word as well.
    for (const char* answer : {"e\n", "Exit\n", "E"}) {
        const CapturedRun result = runOnElf(answer);
        EXPECT_EQ(result.exitCode, 0) << answer;
        EXPECT_EQ(result.output, LayoutQuestion) << answer;
    }
    // No ELF file was written for this test, so an empty folder also shows that leaving comes
    // before the file is opened.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path));
}

TEST_F(DialogueWithoutTerminal, WritesAMergeFileForCmm2WithoutAskingTheKind) {
    writeBytes(elf, cmm2Program());
    // One word for each question: x is refused and the layout asked again, m picks MERGE, Demo is
    // the name, n declines the calling format comment.
    const CapturedRun result = runOnElf("x\nm\nDemo\nn\n");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.output, std::string(LayoutQuestion) + LayoutIncorrect + LayoutQuestion + MergeNamePrompt +
                                 Cmm2Detected + CallFormatQuestion + WaitProcessing +
                                 resultScreen(cmm2FunctionTable(), Cmm2SizeLine));
    EXPECT_EQ(readFileBytes(output), cmm2MergeText("prog", PinnedDateText, "Demo"));
}

TEST_F(DialogueWithoutTerminal, AsksTheKindForMmPlusUntilItIsSOrF) {
    writeBytes(elf, mmPlusProgram());
    // J asks for no name, q is refused as a kind, and function and yes count by their first
    // letters.
    const CapturedRun result = runOnElf("J\nq\nfunction\nyes\n");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.output, std::string(LayoutQuestion) + MmPlusDetected + KindQuestion + KindIncorrect +
                                 KindQuestion + CallFormatQuestion + WaitProcessing +
                                 resultScreen(mmPlusFunctionTable(), MmPlusSizeLine));
    // The final true matches the answer yes; the MERGE test below answers N and expects false.
    EXPECT_EQ(readFileBytes(output), mmPlusJoinText("prog", PinnedDateText, true));
}

// The second word of the name line answers the next question: here the kind, which it is not.
TEST_F(DialogueWithoutTerminal, TakesOneWordAsTheMergeName) {
    writeBytes(elf, mmPlusProgram());
    // Four lines answer five questions: M, My, Block, s, N.
    const CapturedRun result = runOnElf("M\nMy Block\ns\nN\n");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.output, std::string(LayoutQuestion) + MergeNamePrompt + MmPlusDetected + KindQuestion +
                                 KindIncorrect + KindQuestion + CallFormatQuestion + WaitProcessing +
                                 resultScreen(mmPlusFunctionTable(), MmPlusSizeLine));
    EXPECT_EQ(readFileBytes(output), mmPlusMergeText("prog", PinnedDateText, "My", false));
}

// Each case stops one answer short of the next question, so the expected screen ends with the
// question that got no answer, and no default is assumed for it.
TEST_F(DialogueWithoutTerminal, EndsWithFailureWhenTheInputEndsAtAnyQuestion) {
    writeBytes(elf, mmPlusProgram());
    struct Case {
        const char* answers;
        std::string shown;
    };
    const Case cases[] = {
        {"", LayoutQuestion},
        {"x\n", std::string(LayoutQuestion) + LayoutIncorrect + LayoutQuestion},
        {"m\n", std::string(LayoutQuestion) + MergeNamePrompt},
        {"j\n", std::string(LayoutQuestion) + MmPlusDetected + KindQuestion},
        {"j\ns\n", std::string(LayoutQuestion) + MmPlusDetected + KindQuestion + CallFormatQuestion},
    };
    for (const Case& each : cases) {
        const CapturedRun result = runOnElf(each.answers);
        EXPECT_EQ(result.exitCode, 1) << each.answers;
        EXPECT_EQ(result.output, each.shown) << each.answers;
    }
    // One check serves all the cases, because they share the folder and none may leave a file.
    EXPECT_FALSE(std::filesystem::exists(output));
}

TEST_F(DialogueWithoutTerminal, ShowsTheErrorScreenForAFileThatIsNoElfFile) {
    // 64 bytes are more than a 32-bit ELF header's 52, so the file is refused for its contents and
    // not for being short.
    writeText(elf, std::string(64, 'x'));
    const CapturedRun result = runOnElf("j\n");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.output.find("\n***  ERROR NOT a correct ELF File!  ***\n"), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("WAIT PROCESSING"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(output));
}

// Without a console the dropped path ends at the first missing key: it is empty, and the
// conversion then fails to open it.
TEST_F(DialogueWithoutTerminal, ReadsAnEmptyDroppedPathWithoutAConsole) {
    const CapturedRun result = run({}, "j\n");
    EXPECT_EQ(result.exitCode, 1);
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(result.output.rfind(std::string(DropPrompt) + LayoutQuestion, 0), 0u) << result.output;
    EXPECT_NE(result.output.find("***  ERROR Could Not Open ELF File!  ***"), std::string::npos);
}

TEST_F(DialogueWithoutTerminal, TakesOnlyTheFirstArgumentAndTakesItWhole) {
    std::filesystem::path deep = folder.path;
    // Twelve folders of 30 letters and a separator each add 372 characters, while every single
    // name stays short enough for the file system.
    for (int level = 0; level < 12; ++level) deep /= std::string(30, static_cast<char>('a' + level));
    std::filesystem::create_directories(deep);
    const std::filesystem::path longElf = deep / "prog.elf";
    // An assertion that stops the test, because a shorter path would prove nothing about long
    // ones.
    ASSERT_GT(longElf.string().size(), 300u);
    writeBytes(longElf, cmm2Program());
    const CapturedRun result = run({widePath(longElf), u"ignored"}, "m\nDemo\nn\n");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(readFileBytes(deep / "prog_CSUB.bas"), cmm2MergeText("prog", PinnedDateText, "Demo"));
}

}  // namespace
#endif
