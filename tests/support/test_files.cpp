/*
 * Gives tests their scratch folders, raw file access, conversions between bytes and UTF-16 code
 * units, and a fixed clock. TempDir and PinnedClock do their work in the constructor and undo it
 * in the destructor, so the effect lasts as long as the object's scope. Files are read and written
 * in binary mode, which keeps CR LF and lone LF as they are on Windows too.
 */
#include "support/test_files.h"

#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#include "platform/local_time.h"
#include "support/pinned_time.h"

TempDir::TempDir() {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = std::filesystem::temp_directory_path() / ("elf2bas-test-" + std::to_string(random()));
        // A result of false means the folder already exists, perhaps from another test process, so
        // a new random name is tried instead of sharing it.
        if (std::filesystem::create_directory(candidate)) {
            path = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir() {
    std::error_code ignored;
    // The error code overload keeps a failed removal, such as a file still open, from throwing out
    // of the destructor.
    std::filesystem::remove_all(path, ignored);
}

void writeBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void writeText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

std::string readFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::u16string widePath(const std::filesystem::path& path) { return widen(path.string()); }

std::u16string widen(const std::string& ascii) {
    std::u16string wide;
    // Going through unsigned char keeps bytes above 0x7F positive: 0xE9 becomes 0x00E9, where a
    // signed char would give 0xFFE9.
    for (unsigned char c : ascii) wide.push_back(c);
    return wide;
}

std::string narrow(const std::u16string& text) {
    std::string out;
    for (char16_t c : text) out.push_back(c <= 0xFF ? static_cast<char>(c) : '?');
    return out;
}

PinnedClock::PinnedClock() { platform::setLocalTimeSource(&pinnedCalendarTime); }
// This clears the source and does not put back an earlier one, so pinned clocks must not be
// nested.
PinnedClock::~PinnedClock() { platform::setLocalTimeSource(nullptr); }
