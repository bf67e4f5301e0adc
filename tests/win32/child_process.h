#pragma once
#include <windows.h>

#include <string>

// A helper program that lies beside this test program.
std::wstring helperProgram(const wchar_t* fileName);

struct ChildResult {
    bool started = false;
    DWORD exitCode = 0;
    std::string output;  // standard output, byte for byte
};

// Runs the command line and waits for its end (bounded); its standard input is empty.
// creationFlags DETACHED_PROCESS starts it with no console at all.
ChildResult runChild(const std::wstring& commandLine, DWORD creationFlags = 0);
