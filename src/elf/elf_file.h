#pragma once
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

#include "input/byte_stream.h"

namespace elf {

// Opens the ELF file for reading in binary mode, or the bytes held for it; false when it cannot
// be read as a file. A folder counts as unreadable: some systems open one without complaint
// and only the first read fails, which would blame the header of a file that is not there.
bool openElfFile(input::ByteStream& stream, std::u16string_view path, std::optional<std::string>& heldBytes);

// The number of bytes in the file behind the stream (0 when it cannot be told). The tables
// that the file announces are measured against it before anything is allocated for them.
std::uint64_t fileLength(std::istream& stream);

// Whether count bytes from offset lie inside a file of the given length.
inline bool liesInside(std::uint64_t offset, std::uint64_t count, std::uint64_t length) {
    return offset <= length && count <= length - offset;
}

}  // namespace elf
