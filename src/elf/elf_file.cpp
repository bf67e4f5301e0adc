#include "elf/elf_file.h"

#include <filesystem>
#include <system_error>

#include "elf/elf_stream.h"
#include "platform/native_path.h"

bool openElfFile(std::ifstream& stream, std::u16string_view path) {
    const std::filesystem::path nativePath = platform::nativePath(path);
    std::error_code ignored;
    if (std::filesystem::is_directory(nativePath, ignored)) return false;
    stream.open(nativePath, std::ios::in | std::ios::binary);
    return stream.good();
}

std::uint64_t fileLength(std::ifstream& stream) {
    stream.clear();
    stream.seekg(0, std::ios::end);
    const std::streamoff end = stream.tellg();
    seekTo(stream, 0);
    return end > 0 ? static_cast<std::uint64_t>(end) : 0;
}
