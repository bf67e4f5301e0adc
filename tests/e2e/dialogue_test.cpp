/*
 * Plays the user of elf2bas at a terminal. A test puts an ELF file into the fixture's folder,
 * starts the program with or without its path, answers the questions in the order they appear, and
 * then checks exit code, screen and output file. Most answers name the question they belong to, so
 * one that is missing or out of order fails at that step. Checks of colours, clearing and \r\n
 * line ends use session->raw instead of screen().
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/elf_builder.h"
#include "support/sample_programs.h"
#include "terminal_run.h"

namespace {

struct Dialogue : ProgramInTerminal {
    std::filesystem::path elf = folder.file("prog.elf");
    std::filesystem::path output = folder.file("prog_CSUB.bas");

    std::string resultScreen(const std::string& table, const std::string& sizeLine) {
        return onScreen(table) + "\n\n" + sizeLine + "\n\n" + PressAnyKeyToExit;
    }

    // The file, with its header date checked against the run's time and then used to build
    // the text expected byte for byte.
    template <typename MakeText>
    void expectFile(const std::filesystem::path& path, MakeText makeText) {
        const std::string written = readFileBytes(path);
        const std::string date = headerDateWithin(written, window);
        // ASSERT leaves only this method, not the test that called it. It stops here because
        // makeText needs a real date to build its text.
        ASSERT_FALSE(date.empty()) << "no date of this run in:\n" << written;
        EXPECT_EQ(written, makeText(date));
    }
};

TEST_F(Dialogue, TakesThePathFromTheCommandLineAndWritesACmm2MergeFile) {
    writeBytes(elf, cmm2Program());
    startOn(elf);
    ASSERT_TRUE(answer(LayoutQuestion, "m\n"));
    ASSERT_TRUE(answer(MergeNamePrompt, "Demo\n"));
    ASSERT_TRUE(shows(Cmm2Detected));
    ASSERT_TRUE(answer(CallFormatQuestion, "n\n"));
    ASSERT_TRUE(shows(WaitProcessing));
    ASSERT_TRUE(pressKeyAt(resultScreen(cmm2FunctionTable(), Cmm2SizeLine)));
    EXPECT_EQ(exitCode(), 0);

    EXPECT_EQ(screen().rfind(LayoutQuestion, 0), 0u) << "the run starts on a cleared screen with the question";
    EXPECT_EQ(screen().find(DropPrompt), std::string::npos);
    EXPECT_EQ(screen().find(KindQuestion), std::string::npos) << "CMM2 always gets CSUB blocks";
    EXPECT_EQ(session->raw.rfind(std::string(ColourOn) + ClearAll, 0), 0u);
    expectFile(output, [](const std::string& date) { return cmm2MergeText("prog", date, "Demo"); });
}

// Terminals quote a dropped path that holds blanks; POSIX terminals with single quotes.
TEST_F(Dialogue, TakesADroppedPathInSingleQuotesWhateverItHolds) {
    // The '.' in the folder name would end an unquoted path three keys later; between quotes it
    // counts as any other character.
    const std::filesystem::path dotted = folder.file("my dir.v2");
    std::filesystem::create_directory(dotted);
    writeBytes(dotted / "prog.elf", cmm2Program());
    start({});
    ASSERT_TRUE(shows(DropPrompt));
    // The path is read key by key, so the test types once the program waits for a key. Keys sent
    // earlier could be echoed by the terminal and upset the check of the screen below.
    ASSERT_TRUE(session->waitForKeyRead());
    ASSERT_TRUE(session->type("'" + (dotted / "prog.elf").string() + "' "));
    ASSERT_TRUE(answer(LayoutQuestion, "J\n"));
    ASSERT_TRUE(shows(Cmm2Detected));
    ASSERT_TRUE(answer(CallFormatQuestion, "N\n"));
    ASSERT_TRUE(pressKeyAt(resultScreen(cmm2FunctionTable(), Cmm2SizeLine)));
    EXPECT_EQ(exitCode(), 0);

    EXPECT_EQ(screen().find("prog.elf"), std::string::npos) << "the keys of the path are not echoed";
    expectFile(dotted / "prog_CSUB.bas", [](const std::string& date) { return cmm2JoinText("prog", date); });
}

TEST_F(Dialogue, TakesADroppedPathInDoubleQuotesAndAsksTheKindForMmPlus) {
    const std::filesystem::path spaced = folder.file("My Files");
    std::filesystem::create_directory(spaced);
    writeBytes(spaced / "prog.elf", mmPlusProgram());
    start({});
    ASSERT_TRUE(shows(DropPrompt));
    ASSERT_TRUE(session->waitForKeyRead());
    ASSERT_TRUE(session->type("\"" + (spaced / "prog.elf").string() + "\""));
    ASSERT_TRUE(answer(LayoutQuestion, "merge\n"));
    ASSERT_TRUE(answer(MergeNamePrompt, "Demo\n"));
    ASSERT_TRUE(shows(MmPlusDetected));
    ASSERT_TRUE(answer(KindQuestion, "F\n"));
    ASSERT_TRUE(answer(CallFormatQuestion, "no\n"));
    ASSERT_TRUE(pressKeyAt(resultScreen(mmPlusFunctionTable(), MmPlusSizeLine)));
    EXPECT_EQ(exitCode(), 0);
    // The last argument follows the answer to the kind question: true after F, false after S.
    expectFile(spaced / "prog_CSUB.bas",
               [](const std::string& date) { return mmPlusMergeText("prog", date, "Demo", true); });
}

// Unquoted, the keys are taken up to the first '.' and three more: a relative path keeps the
// folder of the test out of it.
TEST_F(Dialogue, TakesAnUnquotedDroppedPathUpToItsExtension) {
    std::filesystem::create_directory(folder.file("work"));
    writeBytes(folder.file("work") / "prog.elf", mmPlusProgram());
    start({});
    ASSERT_TRUE(shows(DropPrompt));
    ASSERT_TRUE(session->waitForKeyRead());
    // The first '.' stands before elf, so three more keys complete the path as work/prog.elf. The
    // blank is left over and must not spoil the answer to the layout question.
    ASSERT_TRUE(session->type("work/prog.elf "));
    ASSERT_TRUE(answer(LayoutQuestion, "j\n"));
    ASSERT_TRUE(answer(KindQuestion, "s\n"));
    ASSERT_TRUE(answer(CallFormatQuestion, "n\n"));
    ASSERT_TRUE(pressKeyAt(resultScreen(mmPlusFunctionTable(), MmPlusSizeLine)));
    EXPECT_EQ(exitCode(), 0);
    expectFile(folder.file("work") / "prog_CSUB.bas",
               [](const std::string& date) { return mmPlusJoinText("prog", date, false); });
}

// The keys after "my.d" and three more are what the console typed too: they are thrown away
// before the question, which then reads the user's answer.
TEST_F(Dialogue, CutsAnUnquotedPathAtADotInAFolder) {
    std::filesystem::create_directory(folder.file("my.dir"));
    writeBytes(folder.file("my.dir") / "prog.elf", cmm2Program());
    start({});
    ASSERT_TRUE(shows(DropPrompt));
    ASSERT_TRUE(session->waitForKeyRead());
    // The cut leaves my.dir, which is a folder and no ELF file. The layout question still comes,
    // and the run fails after it.
    ASSERT_TRUE(session->type("my.dir/prog.elf"));
    ASSERT_TRUE(answer(LayoutQuestion, "j\n"));
    ASSERT_TRUE(shows(std::string(58, '*')));
    ASSERT_TRUE(pressKeyAt(PressAnyKeyToContinue));
    EXPECT_EQ(exitCode(), 1);
    EXPECT_FALSE(std::filesystem::exists(folder.file("my.dir") / "prog_CSUB.bas"));
}

TEST_F(Dialogue, RepeatsTheLayoutQuestionAfterAWrongAnswerAndLeavesOnE) {
    writeBytes(elf, cmm2Program());
    startOn(elf);
    ASSERT_TRUE(answer(LayoutQuestion, "x\n"));
    ASSERT_TRUE(shows(LayoutIncorrect));
    ASSERT_TRUE(answer(LayoutQuestion, "Exit\n"));
    EXPECT_EQ(exitCode(), 0);
    EXPECT_EQ(screen().find(MergeNamePrompt), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(output));
}

// "My Block" gives the name My; Block stays in the input and is a wrong answer to the kind.
TEST_F(Dialogue, TakesTheFirstWordAsMergeNameAndTheRestAsTheNextAnswer) {
    writeBytes(elf, mmPlusProgram());
    startOn(elf);
    ASSERT_TRUE(answer(LayoutQuestion, "M\n"));
    ASSERT_TRUE(answer(MergeNamePrompt, "My Block\n"));
    // Block was typed on the line of the name, so nothing new is echoed between the first kind
    // question and its rejection: the texts follow each other directly. The repeated question is
    // part of this wait, so S is typed without another one.
    ASSERT_TRUE(shows(std::string(MmPlusDetected) + KindQuestion + KindIncorrect + KindQuestion));
    ASSERT_TRUE(session->type("S\n"));
    ASSERT_TRUE(answer(CallFormatQuestion, "Y\n"));  // no prog.c: the same file as with N
    ASSERT_TRUE(pressKeyAt(PressAnyKeyToExit));
    EXPECT_EQ(exitCode(), 0);
    expectFile(output, [](const std::string& date) { return mmPlusMergeText("prog", date, "My", false); });
}

// With prog.c beside prog.elf, Y brings the call-format comment below the header line; any
// other answer leaves the text without it.
TEST_F(Dialogue, ReadsTheCSourceOnlyWhenTheCallFormatIsWanted) {
    writeBytes(elf, cmm2Program());
    writeText(folder.file("prog.c"), "void main(long long *a, MMFLOAT *b)\n{\n}\n");
    // Here x is not rejected, as it is at the layout question, but counts as no. The three runs
    // write the same output file, so n after y also shows that the comment of the earlier run does
    // not remain.
    for (const char* reply : {"y\n", "n\n", "x\n"}) {
        startOn(elf);
        ASSERT_TRUE(answer(LayoutQuestion, "m\n"));
        ASSERT_TRUE(answer(MergeNamePrompt, "Demo\n"));
        ASSERT_TRUE(answer(CallFormatQuestion, reply));
        ASSERT_TRUE(pressKeyAt(PressAnyKeyToExit));
        ASSERT_EQ(exitCode(), 0);
        const bool wanted = reply[0] == 'y';
        expectFile(output, [wanted](const std::string& date) {
            std::string text = cmm2MergeText("prog", date, "Demo");
            // The types come from the parameters in prog.c: long long gives INTEGER and MMFLOAT
            // gives FLOAT. The function main appears under the merge name Demo.
            const std::string comment = "' Call Format for CSUB is \"  Demo INTEGER, FLOAT \"";
            // The comment goes right behind the first empty line: in "A\n\r\nB" the match is at 1,
            // and 1 + 3 = 4 is the place of B.
            if (wanted) text.insert(text.find("\n\r\n") + 3, comment);
            return text;
        });
        EXPECT_EQ(screen().find(KindQuestion), std::string::npos);
    }
}

TEST_F(Dialogue, ShowsTheErrorScreenOnAClearedConsoleAndWaitsForAKey) {
    startOn(folder.file("missing.elf"));
    ASSERT_TRUE(answer(LayoutQuestion, "j\n"));
    const std::string banner(58, '*');
    ASSERT_TRUE(shows("\n\n" + banner + "\n\n***  ERROR Could Not Open ELF File!  ***\n\n\n\n" + banner + "\n" +
                      PressAnyKeyToContinue));
    ASSERT_TRUE(session->waitForKeyRead());
    EXPECT_FALSE(session->end) << "the screen stays until a key is pressed";
    ASSERT_TRUE(session->type("q"));
    EXPECT_EQ(exitCode(), 1);
    // The clear sequence has to come directly before the banner, which only the raw output can
    // show.
    EXPECT_NE(session->raw.find(std::string(ClearAll) + "\r\n\r\n" + banner), std::string::npos);
    EXPECT_EQ(screen().find(WaitProcessing), std::string::npos);
}

// A key typed ahead, without Enter, waits in the terminal's line buffer: the key wait of the
// error screen takes it, as the console's own key read would.
TEST_F(Dialogue, TakesAKeyTypedAheadForTheKeyWait) {
    startOn(folder.file("missing.elf"));
    // Enter completes only the line with j. Nothing is typed after this, so the run gets past the
    // key wait only by taking the q.
    ASSERT_TRUE(answer(LayoutQuestion, "j\nq"));
    EXPECT_EQ(exitCode(), 1);
    EXPECT_NE(screen().find(PressAnyKeyToContinue), std::string::npos);
}

TEST_F(Dialogue, ShowsTheErrorScreenForAJoinOfConstantData) {
    ElfBuilder builder;
    builder.machine = 40;
    builder.addText(0, {1, 2, 3, 4});
    builder.addSymbol({"table", 0x0, 8, 0x11, 1});
    writeBytes(elf, builder.build());
    startOn(elf);
    ASSERT_TRUE(answer(LayoutQuestion, "j\n"));
    // The join is refused only after the last question, once processing has begun, and still no
    // output file may be left behind.
    ASSERT_TRUE(answer(CallFormatQuestion, "n\n"));
    ASSERT_TRUE(shows(WaitProcessing));
    ASSERT_TRUE(pressKeyAt("***  ERROR JOIN CANNOT have static const data!  ***"));
    EXPECT_EQ(exitCode(), 1);
    EXPECT_FALSE(std::filesystem::exists(output));
}

// The user ends the input with Ctrl-D: the run ends at once, and no job ever touches a file.
TEST_F(Dialogue, EndsWithFailureWhenTheUserEndsTheInput) {
    writeBytes(elf, mmPlusProgram());
    // Each entry ends the input at another question: layout, merge name, kind and call format, in
    // this order.
    for (const char* before : {"", "m\n", "j\n", "j\nf\n"}) {
        startOn(elf);
        ASSERT_TRUE(shows(LayoutQuestion));
        ASSERT_TRUE(session->type(before));
        // At the start of a line Ctrl-D makes the terminal report the end of the input; after
        // typed characters it would only hand these over. That is why the entries above are empty
        // or end with Enter.
        ASSERT_TRUE(session->type("\x04"));
        EXPECT_EQ(exitCode(), 1) << "after: " << before << "\n" << screen();
    }
    EXPECT_FALSE(std::filesystem::exists(output));
}

TEST_F(Dialogue, EndsWithFailureWhenTheInputIsAnEmptyFile) {
    writeBytes(elf, mmPlusProgram());
    PtyOptions options;
    options.arguments = {ELF2BAS_BINARY, elf.string()};
    options.environment = withoutDisplay();
    options.standardInput = "/dev/null";
    // The session is set up by hand because standard input must be something other than the
    // terminal. /dev/null gives the end of input at the first read, so the question appears once
    // and is not repeated.
    session = std::make_unique<PtySession>(options);
    EXPECT_EQ(exitCode(), 1);
    EXPECT_EQ(screen(), LayoutQuestion);
}

TEST_F(Dialogue, EndsWhenTheTerminalIsClosedAtAQuestionOrAKeyWait) {
    writeBytes(elf, mmPlusProgram());
    startOn(elf);
    ASSERT_TRUE(shows(LayoutQuestion));
    session->hangUp();
    // Only the end itself is checked, not the exit code. The second run below does the same for
    // the wait for a single key, where the first one stops at a question answered by a line.
    ProcessEnd end = session->waitForEnd();
    EXPECT_FALSE(end.timedOut);

    start({});
    ASSERT_TRUE(shows(DropPrompt));
    ASSERT_TRUE(session->waitForKeyRead());
    session->hangUp();
    end = session->waitForEnd();
    EXPECT_FALSE(end.timedOut);
}

}  // namespace
