/*
 * Runs the program in a pseudo-terminal, ends it by a key, by Ctrl+C or by a signal, and then
 * inspects what it leaves behind. Each test first brings the program to a known waiting point,
 * then ends it and waits for that end, and only then checks the modes and the last output.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <termios.h>

#include <string>

#include "terminal_run.h"

// However the run ends, the terminal is left as it was found: line mode with echo, and the
// default colours for whatever the shell writes next.

namespace {

struct TerminalRestore : ProgramInTerminal {
    testing::AssertionResult leftAsFound() {
        const std::optional<unsigned> modes = session->localModes();
        if (!modes) return testing::AssertionFailure() << "the terminal's modes cannot be read";
        if ((*modes & ICANON) == 0 || (*modes & ECHO) == 0) {
            return testing::AssertionFailure() << "line mode or echo left off";
        }
        const std::string& raw = session->raw;
        const std::string colourOff = ColourOff;
        // The reset must be the very last output, so text written after it fails too. The size
        // test comes first because the subtraction would wrap around on output shorter than the
        // four bytes of the sequence.
        if (raw.size() < colourOff.size() || raw.compare(raw.size() - colourOff.size(), colourOff.size(), colourOff)) {
            return testing::AssertionFailure() << "the colours are not reset at the end";
        }
        return testing::AssertionSuccess();
    }

    void waitAtTheErrorScreen() {
        startOn(folder.file("missing.elf"));
        ASSERT_TRUE(answer(LayoutQuestion, "j\n"));
        ASSERT_TRUE(shows(PressAnyKeyToContinue));
        // The prompt can appear before the program starts to read the key, so the tests go on only
        // once the read is under way.
        ASSERT_TRUE(session->waitForKeyRead());
    }
};

TEST_F(TerminalRestore, AfterANormalEnd) {
    waitAtTheErrorScreen();
    ASSERT_TRUE(session->type("x"));
    EXPECT_EQ(exitCode(), 1);
    EXPECT_TRUE(leftAsFound());
}

TEST_F(TerminalRestore, AfterCtrlCWhileAKeyIsAwaited) {
    waitAtTheErrorScreen();
    // Byte 3 is what Ctrl+C sends; it goes in through the terminal, unlike the kill calls below.
    ASSERT_TRUE(session->type("\x03"));
    EXPECT_EQ(session->waitForEnd().signal, SIGINT);
    EXPECT_TRUE(leftAsFound());
}

struct TerminalRestoreOnSignal : TerminalRestore, testing::WithParamInterface<int> {};

TEST_P(TerminalRestoreOnSignal, WhileAKeyIsAwaited) {
    waitAtTheErrorScreen();
    kill(session->child, GetParam());
    EXPECT_EQ(session->waitForEnd().signal, GetParam()) << "the run ends by the signal, as without us";
    EXPECT_TRUE(leftAsFound());
}

TEST_P(TerminalRestoreOnSignal, WhileAQuestionWaits) {
    startOn(folder.file("missing.elf"));
    ASSERT_TRUE(shows(LayoutQuestion));
    kill(session->child, GetParam());
    EXPECT_EQ(session->waitForEnd().signal, GetParam());
    EXPECT_TRUE(leftAsFound());
}

// sigabbrev_np gives the name without its prefix, so the SIGTERM case ends in "TERM".
INSTANTIATE_TEST_SUITE_P(EndingSignals, TerminalRestoreOnSignal, testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const testing::TestParamInfo<int>& info) { return std::string(sigabbrev_np(info.param)); });

}  // namespace
