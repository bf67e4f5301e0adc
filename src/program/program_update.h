#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "program/block_lines.h"
#include "program/block_words.h"
#include "program/program_reader.h"

// Puts the blocks of a conversion into a BASIC program: the body of each block the program
// holds is replaced, each block it lacks is added at its end, and every other byte stays.
namespace program {

struct UpdateRules {
    bool withComments = false;  // a call-format comment the program holds is replaced too
    // The conversion could write the other kind of block too (-f or -s); on CMM2 it cannot.
    bool otherKindPossible = true;
};

enum class BlockOutcome { Updated, Unchanged, Added };

// One block of the conversion, and what it meets in the program.
struct BlockResult {
    BlockKeyword keyword = BlockKeyword::CSub;
    std::string name;  // as the conversion spells it
    BlockOutcome outcome = BlockOutcome::Unchanged;
    std::size_t firstLine = 0;  // header and end line in the updated program, counted from 1
    std::size_t lastLine = 0;
    // What makes it stale, counted in the program as it was: the first word that differs,
    // else a call-format comment that differs.
    std::size_t staleLine = 0;
    std::optional<WordDifference> difference;
    bool commentDiffers = false;
};

struct ProgramUpdate {
    std::vector<ProgramProblem> problems;            // the program cannot be changed
    std::vector<ProgramProblem> conversionProblems;  // the conversion's own text is not a set of blocks
    std::string updatedText;
    std::vector<BlockResult> blocks;  // in the conversion's order

    bool failed() const { return !problems.empty() || !conversionProblems.empty(); }
    bool upToDate() const;
};

ProgramUpdate updateProgram(std::string_view programText, std::string_view conversionText, const UpdateRules& rules);

// A text with its reading as a program, which refers to it: the program and the conversion
// can each be read on a thread of their own. It stays where it was made.
struct TextReading {
    std::string text;
    ProgramReading reading;

    explicit TextReading(std::string read) : text(std::move(read)), reading(readProgram(text)) {}
    TextReading(const TextReading&) = delete;
    TextReading& operator=(const TextReading&) = delete;
};

// The same for texts read already. A program that stays as it was gives up its text to be the
// updated text, without a copy; the program's reading is not to be used after.
ProgramUpdate updateTakenProgram(TextReading& program, const TextReading& conversion, const UpdateRules& rules);

}  // namespace program
