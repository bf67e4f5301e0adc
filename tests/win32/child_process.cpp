/*
 * Starts a helper program with its output redirected into a pipe and gathers what it wrote and its
 * exit code. The parent drains the pipe first and only then waits for the process, because a child
 * that fills the pipe would block until someone reads.
 */
#include "child_process.h"

#include <vector>

namespace {

constexpr DWORD ChildTimeoutMs = 60000;

std::string readAll(HANDLE pipe) {
    std::string bytes;
    char chunk[4096];
    DWORD read = 0;
    while (ReadFile(pipe, chunk, sizeof chunk, &read, nullptr) && read > 0) bytes.append(chunk, read);
    return bytes;
}

}  // namespace

std::wstring helperProgram(const wchar_t* fileName) {
    std::vector<wchar_t> path(32768);
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    std::wstring folder(path.data(), length);
    // Keeps the trailing separator. With no separator, npos + 1 wraps to 0, the whole string is
    // erased and the bare file name is returned.
    folder.erase(folder.find_last_of(L"\\/") + 1);
    return folder + fileName;
}

ChildResult runChild(const std::wstring& commandLine, DWORD creationFlags) {
    ChildResult result;
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inheritable, 0)) return result;
    // Both ends were created inheritable; the child needs only the write end.
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    HANDLE nothing = CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable,
                                 OPEN_EXISTING, 0, nullptr);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nothing;
    startup.hStdOutput = writeEnd;
    // Error output shares the pipe, so the result's output holds both streams.
    startup.hStdError = writeEnd;
    PROCESS_INFORMATION process{};
    // CreateProcessW may write into its command line buffer, so it gets a copy that can be
    // changed.
    std::wstring mutableLine = commandLine;
    result.started = CreateProcessW(nullptr, mutableLine.data(), nullptr, nullptr, TRUE, creationFlags, nullptr,
                                    nullptr, &startup, &process) != 0;
    // The parent's copy must go before reading starts; while it is open the pipe never reports its
    // end and readAll would hang.
    CloseHandle(writeEnd);
    CloseHandle(nothing);
    if (result.started) {
        result.output = readAll(readEnd);
        WaitForSingleObject(process.hProcess, ChildTimeoutMs);
        GetExitCodeProcess(process.hProcess, &result.exitCode);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    CloseHandle(readEnd);
    return result;
}
