#pragma once
// A folder of 64 KB of its own, for the tests of a full disk: a tmpfs mounted there. Only root
// may mount one; elsewhere mounted stays false and the tests skip. Linux only.
#if defined(__linux__)
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

struct SmallFileSystem {
    std::filesystem::path path;
    bool mounted = false;

    explicit SmallFileSystem(std::filesystem::path where) : path(std::move(where)) {
        std::filesystem::create_directory(path);
        if (::geteuid() != 0) return;
        mounted = ::mount("tmpfs", path.c_str(), "tmpfs", 0, "size=64k") == 0;
    }
    ~SmallFileSystem() {
        if (mounted) ::umount2(path.c_str(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }
};
#endif
