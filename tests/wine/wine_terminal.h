#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/pty_session.h"
#include "support/test_files.h"

// elf2bas.exe under wine in a pseudo-terminal: wine's console draws the Windows console on the
// terminal, so a user's keys and screens are those of a Windows console window.
//
// The cross build is found through ELF2BAS_WINDOWS_BUILD (the folder that holds elf2bas.exe and
// tests/clipboard_reader.exe), wine through ELF2BAS_WINE (default: wine on PATH); the wine prefix
// is the caller's WINEPREFIX. Without the folder the tests are skipped: scripts/windows-tests.sh
// sets it all up.

struct WineSetup {
    std::filesystem::path program;          // elf2bas.exe
    std::filesystem::path clipboardReader;  // clipboard_reader.exe
    std::string wine;
};

std::optional<WineSetup> wineSetup();

// The Windows name of a file of this machine, as wine maps the root folder: Z:\tmp\x\prog.elf.
std::string windowsPath(const std::filesystem::path& path);

// The clipboard text (UTF-8) as a second Windows program reads it, or nothing when there is none.
std::optional<std::string> windowsClipboardText(const WineSetup& setup);

// The file's text with its header date replaced by the pinned one, so that a run at any time
// compares with the expected files; empty when the header holds no date in the fixed form.
std::string withPinnedDate(const std::string& fileText);

struct WineProgramInTerminal : testing::Test {
    std::optional<WineSetup> setup = wineSetup();
    TempDir folder;
    std::unique_ptr<PtySession> session;

    void SetUp() override;

    // Starts elf2bas.exe with these arguments (paths already in their Windows form).
    void start(const std::vector<std::string>& arguments = {});

    testing::AssertionResult shows(const std::string& text);
    testing::AssertionResult answer(const std::string& prompt, const std::string& keys);
    // Waits for the prompt, then presses a key (wine's console reads keys one by one throughout).
    testing::AssertionResult pressKeyAt(const std::string& prompt);
    int exitCode();

    std::filesystem::path copyExample(const std::string& folderName, const std::string& fileName,
                                      const std::filesystem::path& into);
};

// The screens' texts as wine's console shows them: lines are drawn without their trailing
// blanks, so every text is matched up to its last visible character.
// In a namespace of their own, so that they never meet the program's constants of the same names.
namespace wine_screen {

inline constexpr const char* LayoutQuestion =
    "Enter M for MERGE Or J for JOIN or E to EXIT PROGRAM (case insenstitive)";
inline constexpr const char* MergeNamePrompt = "Enter MERGE Name";
inline constexpr const char* KindQuestion = "ENTER F for CFunction or S for CSub (case insenstitive)";
inline constexpr const char* CallFormatQuestion =
    "Is CALLING FORMAT COMMENT Required? ENTER Y if REQUIRED ... or N for NO (case insenstitive)";
inline constexpr const char* Cmm2Detected = "*******    A CMM2 ELF File Detected    *******";
inline constexpr const char* MmPlusDetected = "*******    A MM+ ELF File Detected    *******";
inline constexpr const char* DropPrompt =
    "Please drop an 'Executable and Linkable Format (ELF)' file onto the screen...";
inline constexpr const char* PressAnyKeyToExit = "PRESS ANY KEY TO EXIT";
inline constexpr const char* PressAnyKeyToContinue = "PRESS ANY KEY TO CONTINUE.....";
inline constexpr const char* Banner = "**********************************************************";
// wine's console takes the Enter key as a carriage return.
inline constexpr const char* Enter = "\r";

}  // namespace wine_screen

using namespace wine_screen;  // NOLINT: the tests read as the screens do
