#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "emulator/line_table.h"

struct ConversionJob;

// What the ELF file of a conversion tells about an address of its code: the symbol that holds
// it and, when the file has debugging information, the C line it was compiled from.
namespace emulator {

struct ElfSymbol {
    std::string name;
    std::uint32_t address = 0;  // the link address (Thumb bit taken off)
    std::uint32_t size = 0;
    bool function = false;
};

struct ElfFacts {
    std::vector<ElfSymbol> symbols;  // functions and data objects with a size
    LineTable lines;

    // The symbol whose bytes hold the link address.
    const ElfSymbol* symbolAt(std::uint32_t address) const;
};

// Reads the symbols and the line table from the ELF file once more; a file that cannot be read
// again gives nothing, one without .debug_line no lines. Bytes the job holds are lent to the
// reading and are the job's again when it returns.
ElfFacts readElfFacts(ConversionJob& job);

}  // namespace emulator
