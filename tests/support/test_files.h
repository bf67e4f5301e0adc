#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// A fresh folder under the system's temporary folder, removed with everything in it.
struct TempDir {
    std::filesystem::path path;
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::filesystem::path file(const std::string& name) const { return path / name; }
};

void writeBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
void writeText(const std::filesystem::path& path, const std::string& text);
std::string readFileBytes(const std::filesystem::path& path);

// A path as the program holds it: one code unit per byte of the path.
std::u16string widePath(const std::filesystem::path& path);
std::u16string widen(const std::string& ascii);
std::string narrow(const std::u16string& text);  // code units above 0xFF become '?'

// Pins the clock of the conversion to Sat Mar 09 14:05:07 2024 while it lives.
struct PinnedClock {
    PinnedClock();
    ~PinnedClock();
};

inline constexpr const char* PinnedDateText = "Sat Mar 09 14:05:07 2024\n";
