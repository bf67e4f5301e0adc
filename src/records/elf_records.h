/*
 * Gives named access to the ELF-32 file header and section headers, read as little-endian through
 * readLe16 and readLe32. The file header keeps its 52 raw bytes and decodes a field at each call,
 * while a section header is decoded once, by fromBytes, into plain members. The file header tells
 * where the section headers start, how long each is and how many there are; a section header then
 * gives the offset and size of its section's bytes.
 */
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "records/little_endian.h"

// The ELF-32 records as far as elf2bas reads them. Each is decoded field by field from
// the bytes of the file, so no layout or packing of the host matters.

inline constexpr std::size_t Elf32_EhdrSize = 52;
inline constexpr std::size_t Elf32_ShdrSize = 40;
inline constexpr std::size_t Elf32_SymSize = 16;

inline constexpr std::uint32_t SHT_PROGBITS = 1;
inline constexpr std::uint32_t SHT_SYMTAB = 2;
inline constexpr std::uint32_t SHT_STRTAB = 3;

inline constexpr std::uint8_t STT_OBJECT = 1;
inline constexpr std::uint8_t STT_FUNC = 2;

inline constexpr std::uint16_t EM_MIPS = 8;
inline constexpr std::uint16_t EM_ARM = 40;

struct Elf32_Ehdr {
    // Zero until the file's bytes are copied in, so hasElfMagic is false on a fresh header.
    std::array<unsigned char, Elf32_EhdrSize> bytes{};  // the header exactly as read

    std::uint16_t e_machine() const { return readLe16(&bytes[18]); }
    std::uint32_t e_shoff() const { return readLe32(&bytes[32]); }
    std::uint16_t e_shentsize() const { return readLe16(&bytes[46]); }
    std::uint16_t e_shnum() const { return readLe16(&bytes[48]); }
    std::uint16_t e_shstrndx() const { return readLe16(&bytes[50]); }
    bool hasElfMagic() const {
        return bytes[0] == 0x7F && bytes[1] == 0x45 && bytes[2] == 0x4C && bytes[3] == 0x46;
    }
};

struct Elf32_Shdr {
    std::uint32_t sh_name = 0;
    std::uint32_t sh_type = 0;
    std::uint32_t sh_flags = 0;
    std::uint32_t sh_addr = 0;
    std::uint32_t sh_offset = 0;
    std::uint32_t sh_size = 0;
    std::uint32_t sh_link = 0;
    std::uint32_t sh_info = 0;
    std::uint32_t sh_addralign = 0;
    std::uint32_t sh_entsize = 0;

    // Reads bytes[0] to bytes[39], so the caller must have a whole section header there.
    static Elf32_Shdr fromBytes(const unsigned char* bytes) {
        Elf32_Shdr header;
        header.sh_name = readLe32(bytes + 0);
        header.sh_type = readLe32(bytes + 4);
        header.sh_flags = readLe32(bytes + 8);
        header.sh_addr = readLe32(bytes + 12);
        header.sh_offset = readLe32(bytes + 16);
        header.sh_size = readLe32(bytes + 20);
        header.sh_link = readLe32(bytes + 24);
        header.sh_info = readLe32(bytes + 28);
        header.sh_addralign = readLe32(bytes + 32);
        header.sh_entsize = readLe32(bytes + 36);
        return header;
    }
};
