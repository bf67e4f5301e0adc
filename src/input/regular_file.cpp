#include "input/regular_file.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/large_pages.h"
#include "platform/native_path.h"

namespace input {
namespace {

constexpr std::size_t ReadChunk = 64 * 1024;
constexpr std::uintmax_t LargeFileBytes = 4 * 1024 * 1024;

}  // namespace

std::optional<std::string> readRegularFile(std::u16string_view path) {
    const std::filesystem::path native = platform::nativePath(path);
    std::error_code error;
    if (!std::filesystem::is_regular_file(native, error)) return std::nullopt;
    std::ifstream in(native, std::ios::binary);
    if (!in.is_open()) return std::nullopt;
    // Straight into the string, in one read of the size the file has, then on in chunks for a
    // file that grows meanwhile: a large file is copied once, from the system into the string.
    const std::uintmax_t size = std::filesystem::file_size(native, error);
    std::string bytes;
    if (!error) {
        bytes.reserve(static_cast<std::size_t>(size));
        if (size >= LargeFileBytes) platform::preferLargePages(bytes.data(), bytes.capacity());
        bytes.resize(static_cast<std::size_t>(size));
    }
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    std::string chunk(ReadChunk, '\0');
    while (in && (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || in.gcount() > 0)) {
        bytes.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) return std::nullopt;
    return bytes;
}

}  // namespace input
