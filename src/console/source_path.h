#pragma once
#include <string>
#include <string_view>

namespace console {

// The C source that belongs to an ELF file: the path up to and including the first '.' of its
// file name, then "c"; empty when the file name holds no '.'. The folders do not count, so
// a dot in a folder name cannot lead to an unrelated file.
std::u16string sourcePathCandidate(std::u16string_view elfPath);

// Whether a file (not a folder) of that name can be opened for reading.
bool readableFile(std::u16string_view path);

// The candidate when a file of that name can be opened for reading, else empty.
std::u16string deriveSourcePath(std::u16string_view elfPath);

}  // namespace console
