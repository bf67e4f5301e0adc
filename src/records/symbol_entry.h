#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "records/little_endian.h"

// One symbol of the ELF symbol table (the 16-byte Elf32_Sym as read) with its name.
struct SymbolEntry {
    std::uint32_t st_name = 0;
    std::uint32_t st_value = 0;
    std::uint32_t st_size = 0;
    std::uint8_t st_info = 0;
    std::uint8_t st_other = 0;
    std::uint16_t st_shndx = 0;
    std::u16string name;

    std::uint8_t type() const { return st_info & 0x0F; }

    static SymbolEntry fromBytes(const unsigned char* bytes) {
        SymbolEntry entry;
        entry.st_name = readLe32(bytes + 0);
        entry.st_value = readLe32(bytes + 4);
        entry.st_size = readLe32(bytes + 8);
        entry.st_info = bytes[12];
        entry.st_other = bytes[13];
        entry.st_shndx = readLe16(bytes + 14);
        return entry;
    }
};

// The symbols of .text that become output, sorted by st_value.
using FunctionList = std::vector<SymbolEntry>;
