/*
 * Opens the ELF input, from disk or from held bytes, and measures its length.
 */
#include "elf/elf_file.h"

#include <filesystem>
#include <system_error>

#include "elf/elf_stream.h"
#include "platform/native_path.h"

namespace elf {

bool openElfFile(input::ByteStream& stream, std::u16string_view path, std::optional<std::string>& heldBytes) {
    std::error_code ignored;
    if (!heldBytes && std::filesystem::is_directory(platform::nativePath(path), ignored)) return false;
    return openInput(stream, path, heldBytes);
}

std::uint64_t fileLength(std::istream& stream) {
    stream.clear();
    stream.seekg(0, std::ios::end);
    // A failed tellg gives -1, which ends up as 0; seekTo clears the failure and rewinds for the
    // next reader.
    const std::streamoff end = stream.tellg();
    seekTo(stream, 0);
    return end > 0 ? static_cast<std::uint64_t>(end) : 0;
}

}  // namespace elf
