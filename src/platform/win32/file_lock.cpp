#include "platform/file_lock.h"

#include <windows.h>

#include <cwctype>
#include <string>
#include <system_error>

namespace platform {
namespace {

// Windows cannot rename a file over one that is held open, so the lock cannot be on the
// program itself, and a lock file beside it would stay behind. A named mutex of the program's
// full path serves instead: one per program, on this machine, gone with the last run that
// holds it, and given up by a run that is killed.
constexpr const wchar_t* GlobalPrefix = L"Global\\elf2bas-program-";
constexpr const wchar_t* LocalPrefix = L"Local\\elf2bas-program-";
constexpr std::uint64_t FnvOffset = 0xcbf29ce484222325ULL;
constexpr std::uint64_t FnvPrime = 0x100000001b3ULL;
constexpr int HexDigitsOfHash = 16;

HANDLE asHandle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

// The file systems of Windows do not tell case apart, so neither do the names.
std::wstring hashOfPath(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::path full = std::filesystem::weakly_canonical(path, error);
    if (error) full = std::filesystem::absolute(path, error);
    std::uint64_t hash = FnvOffset;
    for (const wchar_t c : full.native()) {
        hash ^= static_cast<std::uint64_t>(std::towlower(c));
        hash *= FnvPrime;
    }
    std::wstring digits(HexDigitsOfHash, L'0');
    for (int at = HexDigitsOfHash - 1; at >= 0; --at, hash >>= 4) digits[at] = L"0123456789abcdef"[hash & 0xF];
    return digits;
}

HANDLE openMutex(const std::wstring& hash) {
    const HANDLE global = CreateMutexW(nullptr, FALSE, (GlobalPrefix + hash).c_str());
    if (global != nullptr) return global;
    return CreateMutexW(nullptr, FALSE, (LocalPrefix + hash).c_str());
}

bool isRegularFile(const std::filesystem::path& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace

FileLock::~FileLock() { release(); }

void FileLock::release() {
    if (handle == -1) return;
    ReleaseMutex(asHandle(handle));
    CloseHandle(asHandle(handle));
    handle = -1;
}

// A shared lock is exclusive here: runs that only read one program wait for each other too.
LockResult lockFile(const std::filesystem::path& path, LockKind, std::chrono::milliseconds bound, FileLock& lock) {
    lock.release();
    if (!isRegularFile(path)) return LockResult::NoFile;
    const HANDLE mutex = openMutex(hashOfPath(path));
    if (mutex == nullptr) return LockResult::Held;  // no lock to be had: go on as without one
    const DWORD waited = WaitForSingleObject(mutex, static_cast<DWORD>(bound.count()));
    if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) {
        CloseHandle(mutex);
        return LockResult::TimedOut;
    }
    lock.handle = reinterpret_cast<std::intptr_t>(mutex);
    return LockResult::Held;
}

}  // namespace platform
