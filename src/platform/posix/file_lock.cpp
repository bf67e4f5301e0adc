#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

constexpr auto RetryPause = std::chrono::milliseconds{10};

// flock, not fcntl: a lock of fcntl ends when any descriptor of the file closes, and the
// program is read through descriptors of its own while the lock is held.
int lockOperation(LockKind kind) { return (kind == LockKind::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB; }

bool sameFileAsPath(int descriptor, const std::filesystem::path& path) {
    struct stat held {};
    struct stat named {};
    return fstat(descriptor, &held) == 0 && stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

// Without blocking on a pipe or a device, which are never locked. Read only: a descriptor open
// for writing tells every watcher of the file, when it closes, that the file was written. (NFS
// keeps no exclusive flock on it, and the run goes on without the lock there.)
int openRegularFile(const std::filesystem::path& path) {
    const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return -1;
    struct stat status {};
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(descriptor);
        return -1;
    }
    return descriptor;
}

}  // namespace

FileLock::~FileLock() { release(); }

void FileLock::release() {
    if (handle >= 0) close(static_cast<int>(handle));
    handle = -1;
}

LockResult lockFile(const std::filesystem::path& path, LockKind kind, std::chrono::milliseconds bound, FileLock& lock) {
    lock.release();
    const Clock::time_point deadline = Clock::now() + bound;
    while (true) {
        const int descriptor = openRegularFile(path);
        if (descriptor < 0) return LockResult::NoFile;
        lock.handle = descriptor;
        while (flock(descriptor, lockOperation(kind)) != 0) {
            if (errno != EWOULDBLOCK && errno != EINTR) return LockResult::Held;  // no locks kept here
            if (Clock::now() >= deadline) {
                lock.release();
                return LockResult::TimedOut;
            }
            std::this_thread::sleep_for(RetryPause);
        }
        // The run we waited for may have renamed a new file over the one we locked.
        if (sameFileAsPath(descriptor, path)) return LockResult::Held;
        lock.release();
    }
}

}  // namespace platform
