#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "program/block_lines.h"
#include "program/program_lines.h"

// The blocks of a BASIC program. The same reader reads the user's program and the text of a
// conversion, so that both are taken apart by the same rules.
namespace program {

struct ProgramBlock {
    BlockKeyword keyword;
    std::string_view name;   // as the header line spells it
    std::size_t headerLine;  // index into the lines
    std::size_t endLine;     // index into the lines; the body lies strictly between the two
};

// What keeps a program from being read or changed; line 0 stands for the file as a whole.
struct ProgramProblem {
    std::size_t line;  // counted from 1
    std::string message;
};

struct ProgramReading {
    std::string_view text;
    std::vector<ProgramLine> lines;
    std::vector<ProgramBlock> blocks;  // in the order of the program
    std::vector<ProgramProblem> problems;

    // The block of that name, compared without regard to case; null when there is none.
    const ProgramBlock* find(std::string_view name) const;
    std::string_view lineText(std::size_t line) const { return lines[line].content(text); }

    std::unordered_map<std::string, std::size_t> byName;  // folded name -> index into blocks
};

// Reads every block; the reading refers to the text, which must outlive it. A header with no
// end, a header inside another block, a line in a body that holds more than hex words and
// ' comments, two blocks of one name, or a header after a line number or a ':' is a problem;
// the first two stop the reading.
ProgramReading readProgram(std::string_view text);

// The name as it is looked up: ASCII letters in upper case.
std::string foldedName(std::string_view name);

}  // namespace program
