/*
 * Derives the path of a C source from an ELF path by text alone, and passes it on only if a file
 * there opens for reading.
 */
#include "console/source_path.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/native_path.h"

namespace console {

namespace {

constexpr std::u16string_view SourceExtension = u"c";

// The index stays one past the character tested, so the unsigned counter stops at 0 without
// wrapping.
std::size_t fileNameStart(std::u16string_view path) {
    for (std::size_t at = path.size(); at > 0; --at) {
        if (platform::isPathSeparator(path[at - 1])) return at;
    }
    return 0;
}

}  // namespace

bool readableFile(std::u16string_view path) {
    const std::filesystem::path native = platform::nativePath(path);
    std::error_code ignored;
    if (std::filesystem::is_directory(native, ignored)) return false;
    std::ifstream probe(native, std::ios::binary);
    return probe.is_open();
}

std::u16string sourcePathCandidate(std::u16string_view elfPath) {
    // For "a.b/prog.v1.elf" the search begins at 4 and stops at the dot at 8, giving "a.b/prog.c".
    const std::size_t firstDot = elfPath.find(u'.', fileNameStart(elfPath));
    if (firstDot == std::u16string_view::npos) return {};
    std::u16string candidate(elfPath.substr(0, firstDot + 1));
    candidate += SourceExtension;
    return candidate;
}

std::u16string deriveSourcePath(std::u16string_view elfPath) {
    std::u16string candidate = sourcePathCandidate(elfPath);
    if (candidate.empty() || !readableFile(candidate)) return {};
    return candidate;
}

}  // namespace console
