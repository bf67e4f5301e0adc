#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "program/program_reader.h"

// The words of a block's body: what the interpreter loads, whatever the line breaks. A ' starts
// a comment (the 'main line is one), blanks and tabs part the words. Words are compared by
// their value, as the interpreter loads them: 0000abcd is 0000ABCD.
namespace program {

struct BodyWord {
    std::string_view text;
    std::optional<std::uint32_t> value;  // none: no hex word, which equals nothing
    std::size_t line;                    // index into the lines

    bool sameWord(const BodyWord& other) const { return value && value == other.value; }
};

std::vector<BodyWord> bodyWords(const ProgramReading& reading, const ProgramBlock& block);

// The first place where two bodies differ; a side without a word there has none. The words
// are copied, so that the difference outlives the texts compared.
struct WordDifference {
    std::size_t index;  // counted from 0
    std::optional<std::string> found;
    std::optional<std::size_t> foundLine;  // index into the lines
    std::optional<std::string> expected;
};

// The bodies are the blocks' of two readings, taken word by word.
std::optional<WordDifference> firstDifference(const ProgramReading& foundReading, const ProgramBlock& found,
                                              const ProgramReading& expectedReading, const ProgramBlock& expected);

}  // namespace program
