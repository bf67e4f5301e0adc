#include "platform/replacement_file.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <system_error>

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr int TemporaryNameAttempts = 100;
constexpr DWORD LockedOffsetLow = 0xFFFFFFFE;
constexpr DWORD LockedOffsetHigh = 0x7FFFFFFF;
constexpr std::size_t PathCapacity = 32768;
// Another program that has the target open for a moment (a second run comparing paths, a
// virus scanner, an indexer) makes the rename fail; it is tried again for about a second.
constexpr int RenameAttempts = 50;
constexpr DWORD RenamePauseMilliseconds = 20;

// The temporary to remove when Ctrl+C or the closing console ends the run; the handler runs
// on a thread of its own while the main thread may be writing.
wchar_t pendingPath[PathCapacity];
volatile LONG pendingSet = 0;
bool handlerAdded = false;

HANDLE asHandle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

// The file is open with FILE_SHARE_DELETE, so it goes as soon as the ending run closes it.
BOOL WINAPI removeOnEnding(DWORD) {
    if (InterlockedCompareExchange(&pendingSet, 0, 1) == 1) DeleteFileW(pendingPath);
    return FALSE;  // the run ends as it would have
}

void catchEnding(const fs::path& temporary) {
    if (temporary.native().size() >= PathCapacity) return;
    std::memcpy(pendingPath, temporary.c_str(), (temporary.native().size() + 1) * sizeof(wchar_t));
    InterlockedExchange(&pendingSet, 1);
    if (!handlerAdded) handlerAdded = SetConsoleCtrlHandler(removeOnEnding, TRUE) != 0;
}

void releaseEnding() { InterlockedExchange(&pendingSet, 0); }

OVERLAPPED lockPlace() {
    OVERLAPPED place{};
    place.Offset = LockedOffsetLow;
    place.OffsetHigh = LockedOffsetHigh;
    return place;
}

// A live writer holds its temporary locked from the start.
bool isStale(const fs::path& candidate) {
    const HANDLE file = CreateFileW(candidate.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    OVERLAPPED place = lockPlace();
    const bool stale = LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &place) != 0;
    CloseHandle(file);
    return stale;
}

void removeStaleTemporaries(const fs::path& target) {
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        if (isTemporaryOf(target, entry->path()) && isStale(entry->path())) DeleteFileW(entry->path().c_str());
    }
}

bool renameOver(const fs::path& from, const fs::path& to) {
    for (int attempt = 0; attempt < RenameAttempts; ++attempt) {
        if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
        const DWORD reason = GetLastError();
        if (reason != ERROR_ACCESS_DENIED && reason != ERROR_SHARING_VIOLATION) return false;
        Sleep(RenamePauseMilliseconds);
    }
    return false;
}

HANDLE createTemporary(const fs::path& temporary) {
    const HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return file;
    OVERLAPPED place = lockPlace();
    LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &place);
    return file;
}

}  // namespace

ReplacementFile::~ReplacementFile() {
    if (handle == -1) return;
    CloseHandle(asHandle(handle));
    DeleteFileW(path.c_str());
    releaseEnding();
}

// Windows writes a file's cache out on its own schedule; FlushFileBuffers at the commit is the
// one flush there is.
void ReplacementFile::startFlushing(std::uint64_t, std::uint64_t) {}

bool ReplacementFile::write(const char* bytes, std::size_t count) {
    if (handle == -1) return false;
    while (count > 0) {
        const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(count, 1u << 30));
        DWORD written = 0;
        if (!WriteFile(asHandle(handle), bytes, piece, &written, nullptr) || written == 0) return false;
        bytes += written;
        count -= written;
    }
    return true;
}

bool ReplacementFile::commit() {
    const HANDLE file = asHandle(handle);
    handle = -1;
    const bool flushed = FlushFileBuffers(file) != 0;
    const bool closed = CloseHandle(file) != 0;
    const bool renamed = flushed && closed && renameOver(path, target);
    if (!renamed) DeleteFileW(path.c_str());
    releaseEnding();
    return renamed;
}

// Windows gives a new file the folder's access rules; the owner is the one who makes it.
bool createReplacement(const fs::path& target, ReplacementFile& file) {
    removeStaleTemporaries(target);
    std::random_device random;
    for (int attempt = 0; attempt < TemporaryNameAttempts; ++attempt) {
        const fs::path candidate = temporaryNameFor(target, random());
        catchEnding(candidate);
        const HANDLE made = createTemporary(candidate);
        if (made == INVALID_HANDLE_VALUE) {
            const DWORD reason = GetLastError();
            releaseEnding();
            if (reason == ERROR_FILE_EXISTS) continue;
            return false;
        }
        file.target = target;
        file.path = candidate;
        file.handle = reinterpret_cast<std::intptr_t>(made);
        return true;
    }
    return false;
}

}  // namespace platform
