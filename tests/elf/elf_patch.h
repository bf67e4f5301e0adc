#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "support/elf_builder.h"

// Field offsets and in-place patches of a built ELF file, for the malformed files that the
// builder does not make on its own.

namespace elfpatch {

inline constexpr std::size_t EMachine = 18;
inline constexpr std::size_t EShoff = 32;
inline constexpr std::size_t EShentsize = 46;
inline constexpr std::size_t EShnum = 48;
inline constexpr std::size_t EShstrndx = 50;

inline constexpr std::size_t ShName = 0;
inline constexpr std::size_t ShType = 4;
inline constexpr std::size_t ShFlags = 8;
inline constexpr std::size_t ShOffset = 16;
inline constexpr std::size_t ShSize = 20;
inline constexpr std::size_t ShEntsize = 36;

inline constexpr std::size_t StName = 0;
inline constexpr std::size_t StOther = 13;

inline std::uint32_t le32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | (static_cast<std::uint32_t>(bytes[at + 1]) << 8) |
           (static_cast<std::uint32_t>(bytes[at + 2]) << 16) | (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

inline std::size_t sectionHeaderAt(const std::vector<std::uint8_t>& file, std::size_t index) {
    return le32(file, EShoff) + 40 * index;
}

inline std::uint32_t sectionField(const std::vector<std::uint8_t>& file, std::size_t index, std::size_t field) {
    return le32(file, sectionHeaderAt(file, index) + field);
}

inline void setSectionField(std::vector<std::uint8_t>& file, std::size_t index, std::size_t field,
                            std::uint32_t value) {
    putLe32(file, sectionHeaderAt(file, index) + field, value);
}

// The section indexes of the tables the builder appends after the sections added to it.
inline std::size_t shstrtabIndex(const ElfBuilder& builder) { return builder.sections.size() + 1; }
inline std::size_t symtabIndex(const ElfBuilder& builder) { return builder.sections.size() + 2; }
inline std::size_t strtabIndex(const ElfBuilder& builder) {
    return builder.sections.size() + (builder.withSymbolTable ? 3 : 2);
}

// File offset of a symbol record; 0 is the all-zero symbol the builder writes first, 1 the
// first symbol added.
inline std::size_t symbolRecordAt(const std::vector<std::uint8_t>& file, const ElfBuilder& builder,
                                  std::size_t record) {
    return sectionField(file, symtabIndex(builder), ShOffset) + 16 * record;
}

// Appends bytes at the end of the file (no NUL is added) and returns their offset.
inline std::uint32_t appendTail(std::vector<std::uint8_t>& file, const std::vector<std::uint8_t>& tail) {
    const auto at = static_cast<std::uint32_t>(file.size());
    file.insert(file.end(), tail.begin(), tail.end());
    return at;
}

}  // namespace elfpatch
