#pragma once
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/pty_session.h"
#include "support/test_files.h"

// The real program in a pseudo-terminal, in a fresh folder, off the desktop (no display), as a
// user at a terminal meets it.

// The screens' texts as a user sees them, written out again here rather than taken from the
// program, in a namespace of their own so that they never meet the program's constants.
namespace screen {

inline constexpr const char* LayoutQuestion =
    "Enter M for MERGE Or J for JOIN or E to EXIT PROGRAM (case insenstitive) \n";
inline constexpr const char* LayoutIncorrect = "Incorrect Entry, please re-enter ...  (only M or J accepted)\n";
inline constexpr const char* MergeNamePrompt = "Enter MERGE Name\n";
inline constexpr const char* KindQuestion = "ENTER F for CFunction or S for CSub (case insenstitive)\n";
inline constexpr const char* KindIncorrect = "Incorrect Entry, please re-enter ...  (only S or F accepted)\n";
inline constexpr const char* CallFormatQuestion =
    "Is CALLING FORMAT COMMENT Required? ENTER Y if REQUIRED ... or N for NO (case insenstitive)\n";
inline constexpr const char* Cmm2Detected = "*******    A CMM2 ELF File Detected    *******\n\n";
inline constexpr const char* MmPlusDetected = "*******    A MM+ ELF File Detected    *******\n\n";
inline constexpr const char* WaitProcessing = "   WAIT PROCESSING .........\n\n";
inline constexpr const char* DropPrompt =
    "Please drop an 'Executable and Linkable Format (ELF)' file onto the screen...\n";
inline constexpr const char* PressAnyKeyToExit = "\nPRESS ANY KEY TO EXIT\n";
inline constexpr const char* PressAnyKeyToContinue = "\nPRESS ANY KEY TO CONTINUE.....\n";

inline constexpr const char* ColourOn = "\033[97;44m";
inline constexpr const char* ColourOff = "\033[0m";
inline constexpr const char* ClearAll = "\033[2J\033[3J\033[H";

}  // namespace screen

using namespace screen;  // NOLINT: the tests read as the screens do

// The terminal's table as the screen shows it: its CR LF line ends arrive as CR CR LF, which
// the screen text turns into LF.
std::string onScreen(const std::string& textWithCrLf);

// A window of real time, for the date that a run writes into its header line.
struct RunWindow {
    std::time_t start = std::time(nullptr);
    std::time_t end = 0;
    void close() { end = std::time(nullptr); }
};

// The header date of a BASIC file, when it is a local time within the window in the asctime
// form ("Sat Mar 09 14:05:07 2024\n"); empty otherwise.
std::string headerDateWithin(const std::string& fileText, const RunWindow& window);

struct ProgramInTerminal : testing::Test {
    TempDir folder;
    std::unique_ptr<PtySession> session;
    RunWindow window;

    void start(const std::vector<std::string>& arguments,
               const std::vector<std::pair<std::string, std::optional<std::string>>>& environment = withoutDisplay());
    void startOn(const std::filesystem::path& elf) { start({elf.string()}); }

    // Waits for the text on the screen, after what was matched before.
    testing::AssertionResult shows(const std::string& text);
    // Waits for the prompt, then types the keys.
    testing::AssertionResult answer(const std::string& prompt, const std::string& keys);
    // Waits for the prompt and for the key read, then presses a key.
    testing::AssertionResult pressKeyAt(const std::string& prompt);
    // Ends the run and returns its exit code; -1 when it ended otherwise.
    int exitCode();

    std::string screen() const { return session->screenText(); }
};
