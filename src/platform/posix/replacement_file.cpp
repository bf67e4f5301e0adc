#include "platform/replacement_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <random>
#include <system_error>
#include <thread>
#include <vector>

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr int EndingSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr std::size_t SignalCount = sizeof EndingSignals / sizeof EndingSignals[0];
constexpr int TemporaryNameAttempts = 100;
constexpr mode_t NewFileMode = 0666;  // less the umask, as any new file
constexpr mode_t PermissionBits = 0777;
// With set-user-ID, set-group-ID and sticky: all that chmod sets.
constexpr mode_t ModeBits = 07777;
// An empty temporary that young may be one whose writer has yet to lock it.
constexpr auto YoungestStaleEmptyFile = std::chrono::seconds{10};

// The temporary to remove when a signal ends the run. Read by the signal handler, hence a
// fixed buffer and a flag of a lock-free type.
char pendingPath[4096];
volatile sig_atomic_t pendingSet = 0;
struct sigaction previousActions[SignalCount];
bool caught[SignalCount];

// Only async-signal-safe calls.
extern "C" void removeAndEndBySignal(int signalNumber) {
    if (pendingSet) unlink(pendingPath);
    pendingSet = 0;
    for (std::size_t index = 0; index < SignalCount; ++index) {
        if (EndingSignals[index] == signalNumber) sigaction(signalNumber, &previousActions[index], nullptr);
    }
    // The signal stays blocked until we return, and then reaches what was there before us
    // (the default, which ends the run, or the terminal's restore, which then ends it).
    raise(signalNumber);
}

void catchEndingSignals(const fs::path& temporary) {
    if (temporary.native().size() >= sizeof pendingPath) return;
    std::memcpy(pendingPath, temporary.c_str(), temporary.native().size() + 1);
    pendingSet = 1;
    for (std::size_t index = 0; index < SignalCount; ++index) {
        caught[index] = false;
        struct sigaction previous {};
        if (sigaction(EndingSignals[index], nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = removeAndEndBySignal;
        sigemptyset(&action.sa_mask);
        previousActions[index] = previous;
        caught[index] = sigaction(EndingSignals[index], &action, nullptr) == 0;
    }
}

void releaseEndingSignals() {
    for (std::size_t index = 0; index < SignalCount; ++index) {
        if (caught[index]) sigaction(EndingSignals[index], &previousActions[index], nullptr);
        caught[index] = false;
    }
    pendingSet = 0;
}

bool writeAll(int descriptor, const char* bytes, std::size_t count) {
    while (count > 0) {
        const ssize_t written = ::write(descriptor, bytes, count);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
    return true;
}

// The rename is on the disk only once the folder that holds the name is.
void flushFolder(const fs::path& target) {
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    fsync(descriptor);
    close(descriptor);
}

bool isStale(const fs::path& candidate) {
    const int descriptor = open(candidate.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return false;
    struct stat status {};
    // A live writer holds its temporary locked from the start.
    bool stale = fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && flock(descriptor, LOCK_EX | LOCK_NB) == 0;
    if (stale && status.st_size == 0) {
        const auto age = std::chrono::system_clock::now() - std::chrono::system_clock::from_time_t(status.st_mtime);
        stale = age > YoungestStaleEmptyFile;
    }
    close(descriptor);
    return stale;
}

void removeStaleTemporaries(const fs::path& target) {
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        if (isTemporaryOf(target, entry->path()) && isStale(entry->path())) unlink(entry->path().c_str());
    }
}

// Never wider than the file replaced: created with its permissions, less the umask, and then
// given them exactly.
int createTemporary(const fs::path& temporary, const struct stat* model) {
    const mode_t mode = model != nullptr ? (model->st_mode & PermissionBits) : NewFileMode;
    const int descriptor = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (descriptor < 0) return -1;
    flock(descriptor, LOCK_EX);
    if (model != nullptr) fchmod(descriptor, mode);
    return descriptor;
}

// The set-ID and sticky bits come last, once the owner and group are settled: a change of
// either clears the set-ID bits, and the kernel quietly drops set-group-ID for a group the run
// is not in, which is then all that can be kept.
void keepModeBits(int descriptor, const struct stat& model) { fchmod(descriptor, model.st_mode & ModeBits); }

void keepOwner(int descriptor, const struct stat& model, ReplacementFile& file) {
    struct stat made {};
    if (fstat(descriptor, &made) != 0) made = model;
    if ((made.st_uid != model.st_uid || made.st_gid != model.st_gid) &&
        fchown(descriptor, model.st_uid, model.st_gid) != 0) {
        // A member of the group may keep the group, though not the owner.
        if (made.st_gid != model.st_gid && fchown(descriptor, static_cast<uid_t>(-1), model.st_gid) == 0) {
            made.st_gid = model.st_gid;
        }
    } else {
        made.st_uid = model.st_uid;
        made.st_gid = model.st_gid;
    }
    file.oldOwner = model.st_uid;
    file.oldGroup = model.st_gid;
    file.newOwner = made.st_uid;
    file.newGroup = made.st_gid;
    const bool kept = made.st_uid == model.st_uid && made.st_gid == model.st_gid;
    file.owner = kept ? OwnerOutcome::Kept : OwnerOutcome::NotKept;
}

// A replaced file of this size or more is let go of on a thread of its own.
constexpr off_t LargeReplacedFile = 1024 * 1024;

// The system frees a file's pages and blocks when its last name and descriptor go: for a large
// file that is longer than the rename itself takes. Held open by a descriptor of its path alone
// (which neither reads it nor needs its permissions), the file replaced outlives the rename and
// is let go of by a thread while the run goes on; the threads end before the program does.
struct ReplacedFiles {
    std::mutex lock;
    std::vector<std::thread> releases;

    ReplacedFiles() = default;
    ReplacedFiles(const ReplacedFiles&) = delete;
    ReplacedFiles& operator=(const ReplacedFiles&) = delete;
    ~ReplacedFiles() {
        for (std::thread& release : releases) release.join();
    }
};

ReplacedFiles& replacedFiles() {
    static ReplacedFiles files;
    return files;
}

int holdLargeReplaced(const fs::path& target) {
#if defined(O_PATH)
    struct stat old {};
    if (stat(target.c_str(), &old) != 0 || !S_ISREG(old.st_mode) || old.st_size < LargeReplacedFile) return -1;
    return open(target.c_str(), O_PATH | O_CLOEXEC);
#else
    (void)target;
    return -1;
#endif
}

void letGoOf(int replaced) {
    if (replaced < 0) return;
    ReplacedFiles& files = replacedFiles();
    try {
        const std::lock_guard<std::mutex> held(files.lock);
        files.releases.emplace_back([replaced] { close(replaced); });
    } catch (const std::system_error&) {
        close(replaced);  // no thread to be had: here, then
    }
}

}  // namespace

ReplacementFile::~ReplacementFile() {
    if (handle < 0) return;
    close(static_cast<int>(handle));
    unlink(path.c_str());
    releaseEndingSignals();
}

bool ReplacementFile::write(const char* bytes, std::size_t count) {
    return handle >= 0 && writeAll(static_cast<int>(handle), bytes, count);
}

void ReplacementFile::startFlushing(std::uint64_t offset, std::uint64_t count) {
#if defined(__linux__)
    if (handle >= 0) {
        ::sync_file_range(static_cast<int>(handle), static_cast<off_t>(offset), static_cast<off_t>(count),
                          SYNC_FILE_RANGE_WRITE);
    }
#else
    (void)offset;
    (void)count;
#endif
}

bool ReplacementFile::commit() {
    const int descriptor = static_cast<int>(handle);
    handle = -1;
    // EINVAL: the file system has no disk to flush to.
    const bool flushed = fsync(descriptor) == 0 || errno == EINVAL;
    const bool closed = close(descriptor) == 0;
    const int replaced = flushed && closed ? holdLargeReplaced(target) : -1;
    if (!flushed || !closed || rename(path.c_str(), target.c_str()) != 0) {
        if (replaced >= 0) close(replaced);
        unlink(path.c_str());
        releaseEndingSignals();
        return false;
    }
    releaseEndingSignals();
    flushFolder(target);
    letGoOf(replaced);  // after the folder's flush, which would wait for the freeing
    return true;
}

bool createReplacement(const fs::path& target, ReplacementFile& file) {
    removeStaleTemporaries(target);
    struct stat model {};
    const bool replaces = stat(target.c_str(), &model) == 0;
    std::random_device random;
    for (int attempt = 0; attempt < TemporaryNameAttempts; ++attempt) {
        const fs::path candidate = temporaryNameFor(target, random());
        catchEndingSignals(candidate);
        const int descriptor = createTemporary(candidate, replaces ? &model : nullptr);
        if (descriptor < 0) {
            const int reason = errno;
            releaseEndingSignals();
            if (reason == EEXIST) continue;
            return false;
        }
        file.target = target;
        file.path = candidate;
        file.handle = descriptor;
        if (replaces) {
            keepOwner(descriptor, model, file);
            keepModeBits(descriptor, model);
        }
        return true;
    }
    return false;
}

}  // namespace platform
