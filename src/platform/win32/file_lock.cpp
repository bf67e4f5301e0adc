#include "platform/file_lock.h"

#include <windows.h>

#include <thread>

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

constexpr auto RetryPause = std::chrono::milliseconds{10};
// The lock covers one byte far beyond any program's end: the locks of Windows keep others
// from reading what they cover, and the bytes of the program must stay readable.
constexpr DWORD LockedOffsetLow = 0xFFFFFFFE;
constexpr DWORD LockedOffsetHigh = 0x7FFFFFFF;

HANDLE asHandle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

HANDLE openForLock(const std::filesystem::path& path) {
    return CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool tryLock(HANDLE file, LockKind kind) {
    OVERLAPPED place{};
    place.Offset = LockedOffsetLow;
    place.OffsetHigh = LockedOffsetHigh;
    const DWORD flags = LOCKFILE_FAIL_IMMEDIATELY | (kind == LockKind::Exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
    return LockFileEx(file, flags, 0, 1, 0, &place) != 0;
}

bool sameFileAsPath(HANDLE held, const std::filesystem::path& path) {
    const HANDLE named = openForLock(path);
    if (named == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION a{};
    BY_HANDLE_FILE_INFORMATION b{};
    const bool same = GetFileInformationByHandle(held, &a) && GetFileInformationByHandle(named, &b) &&
                      a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
                      a.nFileIndexLow == b.nFileIndexLow;
    CloseHandle(named);
    return same;
}

bool isRegularFile(HANDLE file) { return GetFileType(file) == FILE_TYPE_DISK; }

}  // namespace

FileLock::~FileLock() { release(); }

void FileLock::release() {
    if (handle != -1) CloseHandle(asHandle(handle));
    handle = -1;
}

LockResult lockFile(const std::filesystem::path& path, LockKind kind, std::chrono::milliseconds bound, FileLock& lock) {
    lock.release();
    const Clock::time_point deadline = Clock::now() + bound;
    while (true) {
        const HANDLE file = openForLock(path);
        if (file == INVALID_HANDLE_VALUE) return LockResult::NoFile;
        lock.handle = reinterpret_cast<std::intptr_t>(file);
        if (!isRegularFile(file)) {
            lock.release();
            return LockResult::NoFile;
        }
        while (!tryLock(file, kind)) {
            if (GetLastError() != ERROR_LOCK_VIOLATION) return LockResult::Held;  // no locks kept here
            if (Clock::now() >= deadline) {
                lock.release();
                return LockResult::TimedOut;
            }
            std::this_thread::sleep_for(RetryPause);
        }
        if (sameFileAsPath(file, path)) return LockResult::Held;
        lock.release();
    }
}

}  // namespace platform
