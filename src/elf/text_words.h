#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "records/little_endian.h"

namespace elf {

// The words of a .text as the file holds them, read where its bytes lie, in the host's order
// as each is read: the layout warnings examine every word of a .text that may be as large as
// the file, and a second copy of it in words would cost as much memory again.
struct TextWords {
    std::string_view bytes;  // a whole number of words

    std::size_t size() const { return bytes.size() / 4; }
    std::uint32_t operator[](std::size_t index) const {
        return readLe32(reinterpret_cast<const unsigned char*>(bytes.data()) + 4 * index);
    }
};

}  // namespace elf
