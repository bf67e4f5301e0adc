/*
 * Puts another handle in the place of a process-wide standard handle and restores the saved one on
 * destruction. Each constructor reads the current handle before it sets its own, so nested objects
 * for the same handle must end in reverse order of creation. Output then collects in the pipe or
 * screen buffer until a test reads it back through the object.
 */
#include "standard_handles.h"

PipedStandardHandle::PipedStandardHandle(DWORD standardHandle)
    : which(standardHandle), saved(GetStdHandle(standardHandle)) {
    // Asks for a buffer of 1 << 20 = 1,048,576 bytes, because nothing drains the pipe until
    // written() is called: a write that overfills it blocks.
    CreatePipe(&readEnd, &writeEnd, nullptr, 1 << 20);
    SetStdHandle(which, writeEnd);
}

PipedStandardHandle::~PipedStandardHandle() {
    SetStdHandle(which, saved);
    CloseHandle(writeEnd);
    CloseHandle(readEnd);
}

std::string PipedStandardHandle::written() const {
    DWORD available = 0;
    // Peeking first matters: with writeEnd still open, ReadFile on an empty pipe would wait
    // instead of returning.
    if (!PeekNamedPipe(readEnd, nullptr, 0, nullptr, &available, nullptr) || available == 0) return {};
    std::string bytes(available, '\0');
    DWORD read = 0;
    ReadFile(readEnd, bytes.data(), available, &read, nullptr);
    bytes.resize(read);
    return bytes;
}

ReplacedStandardHandle::ReplacedStandardHandle(DWORD standardHandle, HANDLE replacement)
    : which(standardHandle), saved(GetStdHandle(standardHandle)) {
    SetStdHandle(which, replacement);
}

ReplacedStandardHandle::~ReplacedStandardHandle() { SetStdHandle(which, saved); }

ScratchConsole::ScratchConsole() : savedOutput(GetStdHandle(STD_OUTPUT_HANDLE)) {
    // Wine without a terminal attaches a console that cannot be drawn on; one of its own
    // window (under a display) can.
    if (GetConsoleWindow() == nullptr) {
        // A process can have only one console, so AllocConsole fails unless the old one is
        // released first.
        FreeConsole();
        AllocConsole();
    }
    buffer = CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                       CONSOLE_TEXTMODE_BUFFER, nullptr);
    if (buffer == INVALID_HANDLE_VALUE) return;
    CONSOLE_SCREEN_BUFFER_INFO probe{};
    usable = GetConsoleScreenBufferInfo(buffer, &probe) != 0;
    SetStdHandle(STD_OUTPUT_HANDLE, buffer);
}

ScratchConsole::~ScratchConsole() {
    SetStdHandle(STD_OUTPUT_HANDLE, savedOutput);
    if (buffer != INVALID_HANDLE_VALUE) CloseHandle(buffer);
}

CONSOLE_SCREEN_BUFFER_INFO ScratchConsole::info() const {
    CONSOLE_SCREEN_BUFFER_INFO result{};
    GetConsoleScreenBufferInfo(buffer, &result);
    return result;
}

std::wstring ScratchConsole::charactersAt(COORD start, DWORD count) const {
    std::wstring characters(count, L'\0');
    DWORD read = 0;
    ReadConsoleOutputCharacterW(buffer, characters.data(), count, start, &read);
    // Cells past the buffer's end are not read, so the result can be shorter than count.
    characters.resize(read);
    return characters;
}

std::vector<WORD> ScratchConsole::attributesAt(COORD start, DWORD count) const {
    std::vector<WORD> attributes(count, 0);
    DWORD read = 0;
    ReadConsoleOutputAttribute(buffer, attributes.data(), count, start, &read);
    attributes.resize(read);
    return attributes;
}
