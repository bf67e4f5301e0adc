/*
 * Builds the name of a temporary beside its target and recognises such names again, both from the
 * same mark and ending.
 */
#include <algorithm>
#include <string>

#include "platform/replacement_file.h"

namespace platform {
namespace {

using NativeString = std::filesystem::path::string_type;

constexpr const char* TemporaryNameMark = ".elf2bas-";
constexpr const char* TemporaryNameEnd = ".tmp";

NativeString nativeOf(const char* ascii) { return std::filesystem::path(ascii).native(); }

bool onlyDigits(const NativeString& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](auto c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::filesystem::path temporaryNameFor(const std::filesystem::path& target, std::uint64_t number) {
    std::filesystem::path name = target;
    // For target out.bas and number 42 this gives out.bas.elf2bas-42.tmp, in the same folder.
    name += TemporaryNameMark + std::to_string(number) + TemporaryNameEnd;
    return name;
}

// Only the names this program makes, so that no file of the user's is ever taken for one.
bool isTemporaryOf(const std::filesystem::path& target, const std::filesystem::path& candidate) {
    // Only file names are compared; that the candidate lies in the target's folder is for the
    // caller to ensure.
    const NativeString start = target.filename().native() + nativeOf(TemporaryNameMark);
    const NativeString end = nativeOf(TemporaryNameEnd);
    const NativeString name = candidate.filename().native();
    // Keeps the subtractions below from wrapping round; a name of exactly this length gets through
    // and is turned down by onlyDigits, having no number.
    if (name.size() < start.size() + end.size()) return false;
    if (name.compare(0, start.size(), start) != 0 || name.compare(name.size() - end.size(), end.size(), end) != 0) {
        return false;
    }
    return onlyDigits(name.substr(start.size(), name.size() - start.size() - end.size()));
}

}  // namespace platform
