/*
 * Compares two paths by the file they lead to, then by their resolved spelling.
 */
#include "basic/same_file.h"

#include <filesystem>
#include <system_error>

#include "platform/native_path.h"

namespace basic {

bool sameFile(std::u16string_view first, std::u16string_view second) {
    const std::filesystem::path a = platform::nativePath(first);
    const std::filesystem::path b = platform::nativePath(second);
    std::error_code error;
    if (std::filesystem::equivalent(a, b, error) && !error) return true;
    // equivalent gives no match for files that do not exist yet; weakly_canonical resolves the
    // part that exists and normalizes the rest.
    std::error_code errorA;
    std::error_code errorB;
    const std::filesystem::path canonicalA = std::filesystem::weakly_canonical(a, errorA);
    const std::filesystem::path canonicalB = std::filesystem::weakly_canonical(b, errorB);
    return !errorA && !errorB && canonicalA == canonicalB;
}

}  // namespace basic
