// The console layer on a real console screen buffer and on redirected standard handles.
#include <gtest/gtest.h>

#include <windows.h>

#include "platform/console_colour.h"
#include "platform/console_keys.h"
#include "platform/console_screen.h"
#include "platform/console_text.h"
#include "child_process.h"
#include "standard_handles.h"

namespace {

// In a console attribute the low hex digit is the text colour and the high one the background:
// 0x1F is 15 on 1.
constexpr WORD BrightWhiteOnBlue = 0x1F;
constexpr WORD GreyOnBlack = 0x07;

// A macro because GTEST_SKIP returns from the function it stands in; inside a helper function it
// would leave only the helper and the test would run on.
#define REQUIRE_CONSOLE(console) \
    if (!(console).usable) GTEST_SKIP() << "no console here (wine needs a terminal or a display for one)"

// The text takes the buffer's current attribute, so a test sets the colour before it calls this.
void writeAt(HANDLE buffer, COORD where, const wchar_t* text, DWORD length) {
    SetConsoleCursorPosition(buffer, where);
    DWORD written = 0;
    WriteConsoleW(buffer, text, length, &written, nullptr);
}

TEST(ConsoleColour, SetsBrightWhiteOnBlueOnAConsole) {
    ScratchConsole console;
    REQUIRE_CONSOLE(console);
    // Starts from another colour, so the check cannot pass on a buffer that was already blue.
    SetConsoleTextAttribute(console.buffer, GreyOnBlack);

    const platform::ConsoleStart start = platform::colourConsole();

    EXPECT_EQ(start.failure, platform::ConsoleStartFailure::None);
    EXPECT_EQ(console.info().wAttributes, BrightWhiteOnBlue);
}

// A pipe is a valid handle but not a console, so setting the attribute fails with
// ERROR_INVALID_HANDLE. The failure is only returned to the caller; nothing may be written into
// the redirected output.
TEST(ConsoleColour, ReportsTheAttributeFailureWithTheSystemErrorWhenOutputIsAPipe) {
    PipedStandardHandle output(STD_OUTPUT_HANDLE);

    const platform::ConsoleStart start = platform::colourConsole();

    EXPECT_EQ(start.failure, platform::ConsoleStartFailure::AttributeNotSet);
    EXPECT_EQ(start.systemError, static_cast<unsigned long>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(output.written(), "");
}

// Distinct from the pipe case: here there is no handle to try at all.
TEST(ConsoleColour, ReportsAMissingOutputHandle) {
    ReplacedStandardHandle output(STD_OUTPUT_HANDLE, INVALID_HANDLE_VALUE);

    EXPECT_EQ(platform::colourConsole().failure, platform::ConsoleStartFailure::NoOutputHandle);
}

TEST(ClearScreen, BlanksTheWholeBufferInTheCurrentAttributeAndHomesTheCursor) {
    ScratchConsole console;
    REQUIRE_CONSOLE(console);
    const COORD size = console.info().dwSize;
    SetConsoleTextAttribute(console.buffer, GreyOnBlack);
    writeAt(console.buffer, {0, 0}, L"first line", 10);
    // Starts four columns before the right edge of the bottom row, column 76 in a buffer 80 wide,
    // so a clear that covers only the visible window or the first rows leaves text behind.
    writeAt(console.buffer, {static_cast<SHORT>(size.X - 4), static_cast<SHORT>(size.Y - 1)}, L"last", 4);
    // The colour changes after the text is written, so the clear has to recolour old cells as well
    // as blank them.
    SetConsoleTextAttribute(console.buffer, BrightWhiteOnBlue);

    platform::clearScreen();

    // Reading width times height cells from the origin runs through all rows in one go.
    const DWORD cells = static_cast<DWORD>(size.X) * static_cast<DWORD>(size.Y);
    EXPECT_EQ(console.charactersAt({0, 0}, cells), std::wstring(cells, L' '));
    EXPECT_EQ(console.attributesAt({0, 0}, cells), std::vector<WORD>(cells, BrightWhiteOnBlue));
    const COORD cursor = console.info().dwCursorPosition;
    EXPECT_EQ(cursor.X, 0);
    EXPECT_EQ(cursor.Y, 0);
}

// Redirected output must stay free of blanks or control codes that would end up in a file.
TEST(ClearScreen, WritesNothingWhenOutputIsAPipe) {
    PipedStandardHandle output(STD_OUTPUT_HANDLE);

    platform::clearScreen();

    EXPECT_EQ(output.written(), "");
}

TEST(ConsoleText, GoesToAPipeAsUtf8WithTheSystemsLineEnds) {
    PipedStandardHandle output(STD_OUTPUT_HANDLE);

    platform::writeText(u"Ж€\U0001F600 a\r\nb");
    platform::writeLineEnd();
    platform::writeNarrow("SetConsoleTColour failed (6)\n");

    // The characters take two, three and four bytes in UTF-8, the surrogate pair becoming one
    // four-byte sequence. The CR LF inside the wide text passes unchanged, while the lone LF given
    // to writeNarrow comes out as CR LF.
    EXPECT_EQ(output.written(), "\xD0\x96\xE2\x82\xAC\xF0\x9F\x98\x80 a\r\nb\r\nSetConsoleTColour failed (6)\r\n");
}

// Both handles are replaced at once, so text sent to the wrong stream shows up in the other pipe.
TEST(ConsoleText, KeepsTheErrorStreamApart) {
    PipedStandardHandle output(STD_OUTPUT_HANDLE);
    PipedStandardHandle error(STD_ERROR_HANDLE);

    platform::writeText(u"to error", platform::ConsoleStream::Error);
    platform::writeLineEnd(platform::ConsoleStream::Error);
    platform::writeText(u"to output");

    EXPECT_EQ(error.written(), "to error\r\n");
    EXPECT_EQ(output.written(), "to output");
}

TEST(ConsoleText, ReachesAConsoleAsWideTextLineByLine) {
    ScratchConsole console;
    REQUIRE_CONSOLE(console);
    SetConsoleCursorPosition(console.buffer, {0, 0});

    platform::writeText(u"Ж€ ab");
    platform::writeLineEnd();
    platform::writeText(u"next");

    // The five characters fill five cells of row 0, and the line end must bring the next text to
    // column 0 of row 1.
    EXPECT_EQ(console.charactersAt({0, 0}, 5), L"Ж€ ab");
    EXPECT_EQ(console.charactersAt({0, 1}, 4), L"next");
}

// In a process of its own: the C runtime opens the console input once, when it starts, so
// a console made later in this process is not the one it reads.
TEST(ConsoleKeys, TakeAKeyWaitingInTheConsoleInput) {
    // The new console supplies the key input while standard output still goes to the pipe. The
    // quotes keep a program path with blanks in one piece.
    const ChildResult child = runChild(L"\"" + helperProgram(L"platform_probe.exe") + L"\" typed-key", CREATE_NEW_CONSOLE);

    ASSERT_TRUE(child.started);
    if (child.output == "no console\n") GTEST_SKIP() << "no console here (wine needs a terminal or a display for one)";
    // 113 is the code of q. The final 0 shows that the key's release, still queued after the
    // press, does not count as a waiting key.
    EXPECT_EQ(child.output, "waiting 1, key 113, waiting 0\n");
}

TEST(ConsoleKeys, ReportNoKeyAtOnceWithoutAConsole) {
    // A detached child has no console to read from, so getKey must return -1 and not wait for
    // input.
    const ChildResult child = runChild(L"\"" + helperProgram(L"platform_probe.exe") + L"\" key", DETACHED_PROCESS);

    ASSERT_TRUE(child.started);
    EXPECT_EQ(child.output, "-1\n");
}

}  // namespace
