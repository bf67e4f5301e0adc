#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

// A file written beside the one it replaces and renamed over it once whole: the target is
// either wholly old or wholly new, whenever the run ends. The new file is the old one's twin
// from the moment it exists: never readable by more people than the old one, with its owner
// and group where the run may set them; it reaches the disk before the rename does. A signal
// that ends the run (SIGINT, SIGTERM, SIGHUP; Ctrl+C on Windows) removes it first.
namespace platform {

enum class OwnerOutcome {
    Kept,     // same owner and group as the file replaced (or no file was replaced)
    NotKept,  // the run may not give the file to the old owner or group
};

struct ReplacementFile {
    ReplacementFile() = default;
    ~ReplacementFile();  // an uncommitted file is removed
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    bool write(const char* bytes, std::size_t count);
    // The bytes from offset on, count of them, may start on their way to the disk now, so that
    // the flush of commit finds less to wait for; only a hint, where the system takes one.
    void startFlushing(std::uint64_t offset, std::uint64_t count);
    // Flushes the file to the disk, renames it over the target and flushes the folder.
    bool commit();

    std::filesystem::path target;
    std::filesystem::path path;  // the temporary beside the target
    std::intptr_t handle = -1;
    OwnerOutcome owner = OwnerOutcome::Kept;
    std::uint32_t oldOwner = 0;  // POSIX: the uid and gid of the file replaced
    std::uint32_t oldGroup = 0;
    std::uint32_t newOwner = 0;  // POSIX: and of the new file
    std::uint32_t newGroup = 0;
};

// Creates the temporary for target (which is replaced when it exists, else made); false when
// it cannot be made. Temporaries of target that an earlier run left behind when it was
// killed are removed first.
bool createReplacement(const std::filesystem::path& target, ReplacementFile& file);

// The temporaries of a target are named TARGET.elf2bas-NUMBER.tmp.
std::filesystem::path temporaryNameFor(const std::filesystem::path& target, std::uint64_t number);
bool isTemporaryOf(const std::filesystem::path& target, const std::filesystem::path& candidate);

}  // namespace platform
