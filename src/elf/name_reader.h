#pragma once
#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>

namespace elf {

// Names in an ELF file are NUL-terminated byte strings at a file offset. The reader stores at
// most a fixed number of bytes: a longer name, or one that runs into the end of the file
// before its NUL, is cut there and used as cut.

inline constexpr std::size_t SectionNameLimit = 259;
inline constexpr std::size_t SymbolNameLimit = 255;

// The bytes of the name at offset, without its NUL, at most limit of them.
std::string readName(std::istream& stream, std::uint32_t offset, std::size_t limit);

}  // namespace elf
