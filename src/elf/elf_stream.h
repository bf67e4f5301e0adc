#pragma once
#include <cstddef>
#include <cstdint>
#include <istream>

namespace elf {

// Reads on the byte stream of the ELF file. Every reader of the file goes through these, so
// that a short read and a seek behave the same in every stage.

// Reads up to count bytes and returns how many arrived; a short read leaves the stream failed.
inline std::size_t readBytes(std::istream& stream, void* buffer, std::size_t count) {
    stream.read(static_cast<char*>(buffer), static_cast<std::streamsize>(count));
    return static_cast<std::size_t>(stream.gcount());
}

// Seeks to an absolute offset. The failure state is cleared first: a short read at the end of
// one section must not turn every later read of the file into zeros.
inline void seekTo(std::istream& stream, std::uint32_t offset) {
    stream.clear();
    stream.seekg(static_cast<std::streamoff>(offset), std::ios::beg);
}

// One little-endian word; the bytes a short read cannot deliver count as zero.
inline std::uint32_t readWord(std::istream& stream, std::size_t& delivered) {
    unsigned char bytes[4] = {0, 0, 0, 0};
    delivered = readBytes(stream, bytes, 4);
    return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
           (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}

}  // namespace elf
