#include "platform/console_text.h"

#include <windows.h>

#include <string>

#include "platform/utf8.h"

namespace platform {

namespace {

constexpr std::string_view ConsoleLineEnd = "\n";
// A redirected output gets the line ends of a text file on this system, as a text-mode
// stream of the C runtime writes them.
constexpr std::string_view FileLineEnd = "\r\n";

HANDLE handleOf(ConsoleStream stream) {
    return GetStdHandle(stream == ConsoleStream::Error ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
}

bool isUsable(HANDLE handle) { return handle != INVALID_HANDLE_VALUE && handle != nullptr; }

bool isConsole(HANDLE handle) {
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode) != 0;
}

// Nothing is buffered here: every piece is on its way when the call returns, so a line end
// needs no flush of its own.
void writeBytes(HANDLE handle, std::string_view bytes) {
    DWORD written = 0;
    WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

std::string withFileLineEnds(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\n') out += FileLineEnd;
        else out += c;
    }
    return out;
}

}  // namespace

// A console takes the UTF-16 text as it is; a file or pipe receives it as UTF-8.
void writeText(std::u16string_view text, ConsoleStream stream) {
    HANDLE handle = handleOf(stream);
    if (text.empty() || !isUsable(handle)) return;
    if (isConsole(handle)) {
        DWORD written = 0;
        WriteConsoleW(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    } else {
        writeBytes(handle, encodeUtf8(text));
    }
}

// On a console a newline alone moves to the start of the next line.
void writeLineEnd(ConsoleStream stream) {
    HANDLE handle = handleOf(stream);
    if (!isUsable(handle)) return;
    if (isConsole(handle)) {
        DWORD written = 0;
        WriteConsoleA(handle, ConsoleLineEnd.data(), static_cast<DWORD>(ConsoleLineEnd.size()), &written, nullptr);
    } else {
        writeBytes(handle, FileLineEnd);
    }
}

// A console gets each line as writeText and writeLineEnd give it; a file or pipe gets them all
// in one write.
void writeLines(const std::vector<std::u16string>& lines, ConsoleStream stream) {
    HANDLE handle = handleOf(stream);
    if (!isUsable(handle)) return;
    if (isConsole(handle)) {
        for (const std::u16string& line : lines) {
            writeText(line, stream);
            writeLineEnd(stream);
        }
        return;
    }
    std::string bytes;
    for (const std::u16string& line : lines) {
        bytes += encodeUtf8(line);
        bytes += FileLineEnd;
    }
    if (!bytes.empty()) writeBytes(handle, bytes);
}

void writeNarrow(std::string_view text, ConsoleStream stream) {
    HANDLE handle = handleOf(stream);
    if (text.empty() || !isUsable(handle)) return;
    if (isConsole(handle)) {
        DWORD written = 0;
        WriteConsoleA(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    } else {
        writeBytes(handle, withFileLineEnds(text));
    }
}

}  // namespace platform
