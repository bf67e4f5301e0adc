#pragma once
#include <windows.h>

#include <string>
#include <vector>

// Points one standard handle at a pipe while it lives, so that a test reads what the
// program wrote there, byte for byte.
struct PipedStandardHandle {
    DWORD which;
    HANDLE saved;
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;

    explicit PipedStandardHandle(DWORD standardHandle);
    ~PipedStandardHandle();
    PipedStandardHandle(const PipedStandardHandle&) = delete;
    PipedStandardHandle& operator=(const PipedStandardHandle&) = delete;

    std::string written() const;  // everything written so far, taken out of the pipe
};

// Replaces one standard handle by another while it lives.
struct ReplacedStandardHandle {
    DWORD which;
    HANDLE saved;
    ReplacedStandardHandle(DWORD standardHandle, HANDLE replacement);
    ~ReplacedStandardHandle();
    ReplacedStandardHandle(const ReplacedStandardHandle&) = delete;
    ReplacedStandardHandle& operator=(const ReplacedStandardHandle&) = delete;
};

// A console screen buffer of the process's console (one is made when there is none), set
// as standard output while it lives. The buffer is never shown, so the console of whoever
// runs the tests is left as it was. Without a working console (wine with neither a terminal
// nor a display) `usable` is false.
struct ScratchConsole {
    HANDLE buffer = INVALID_HANDLE_VALUE;
    HANDLE savedOutput;
    bool usable = false;

    ScratchConsole();
    ~ScratchConsole();
    ScratchConsole(const ScratchConsole&) = delete;
    ScratchConsole& operator=(const ScratchConsole&) = delete;

    CONSOLE_SCREEN_BUFFER_INFO info() const;
    std::wstring charactersAt(COORD start, DWORD count) const;
    std::vector<WORD> attributesAt(COORD start, DWORD count) const;
};
