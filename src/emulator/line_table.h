#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The line table of an ELF file's debugging information (.debug_line, DWARF versions 2 to 5):
// which line of which C file an instruction address was compiled from.
namespace emulator {

struct SourceLine {
    std::string file;
    std::uint32_t line = 0;
};

// The sections the table reads; .debug_line_str and .debug_str hold the names that DWARF 5
// files refer to.
struct DebugSections {
    std::string_view line;
    std::string_view lineStrings;
    std::string_view strings;
};

struct LineTable {
    struct Row {
        std::uint32_t address = 0;
        std::uint32_t file = 0;  // index into files
        std::uint32_t line = 0;
        bool endSequence = false;
    };
    std::vector<std::string> files;
    std::vector<Row> rows;  // in the order of the programs: each sequence ascending, ended by an end row

    // The line of the instruction at address; nothing when no sequence covers it.
    std::optional<SourceLine> lineAt(std::uint32_t address) const;
};

// Reads every unit of the table; a unit that is damaged ends the reading, keeping what came before.
LineTable readLineTable(const DebugSections& sections);

}  // namespace emulator
