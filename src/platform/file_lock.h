#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>

// An advisory lock on a file that other runs of this program honour: one run writes a file
// while no other reads or writes it, and nothing is left behind. On POSIX the lock is on the
// file itself (flock); a run that waited finds out when the file it locked was replaced
// meanwhile, and locks the file that now has the name. Windows renames no file over one held
// open, so there the lock is a named mutex of the file's full path, and exclusive always.
namespace platform {

enum class LockKind { Shared, Exclusive };

enum class LockResult {
    Held,      // the lock is held until the FileLock ends
    TimedOut,  // another run held it for the whole bound
    NoFile,    // nothing to lock: no regular file by that name (the read that follows says so)
};

struct FileLock {
    FileLock() = default;
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    void release();

    std::intptr_t handle = -1;  // a descriptor on POSIX, a HANDLE on Windows
};

// Waits at most bound for the lock; a file system that keeps no locks counts as Held.
LockResult lockFile(const std::filesystem::path& path, LockKind kind, std::chrono::milliseconds bound, FileLock& lock);

}  // namespace platform
