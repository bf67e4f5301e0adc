#include "platform/console_colour.h"

#include <windows.h>

namespace platform {

namespace {

// Bright white on blue.
constexpr WORD BrightWhiteOnBlue =
    BACKGROUND_BLUE | FOREGROUND_INTENSITY | FOREGROUND_RED | FOREGROUND_GREEN | FOREGROUND_BLUE;

ConsoleStart failedWith(ConsoleStartFailure failure) { return {failure, GetLastError()}; }

}  // namespace

// The colour stays set when the program ends: the console keeps the blue of the last run.
ConsoleStart colourConsole() {
    HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    if (output == INVALID_HANDLE_VALUE) return failedWith(ConsoleStartFailure::NoOutputHandle);
    if (!SetConsoleTextAttribute(output, BrightWhiteOnBlue)) return failedWith(ConsoleStartFailure::AttributeNotSet);
    return {};
}

}  // namespace platform
