#pragma once
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "program/program_reader.h"

// The words of a block's body: what the interpreter loads, whatever the line breaks. A ' starts
// a comment (the 'main line is one), blanks and tabs part the words.
namespace program {

struct BodyWord {
    std::string_view text;
    std::size_t line;  // index into the lines
};

std::vector<BodyWord> bodyWords(const ProgramReading& reading, const ProgramBlock& block);

// The first place where two bodies differ; a side without a word there has none.
struct WordDifference {
    std::size_t index;  // counted from 0
    std::optional<BodyWord> found;
    std::optional<BodyWord> expected;
};

std::optional<WordDifference> firstDifference(const std::vector<BodyWord>& found, const std::vector<BodyWord>& expected);

}  // namespace program
