#pragma once
#include <cstddef>
#include <optional>
#include <string_view>

#include "program/program_reader.h"

// Where a block's call-format comment stands: on its header line, from the mark to the line
// end (as the JOIN layout writes it), or else alone on the line just above the header (as the
// MERGE layout writes it).
namespace program {

inline constexpr std::string_view CallFormatMark = "' Call Format for ";

struct CommentPlace {
    std::size_t line;   // index into the lines
    std::size_t begin;  // byte offsets in the text; the comment runs to the line's end
    std::size_t end;

    std::string_view text(std::string_view programText) const { return programText.substr(begin, end - begin); }
};

std::optional<CommentPlace> callFormatComment(const ProgramReading& reading, const ProgramBlock& block);

// The line above the header when it holds a call-format comment and nothing else.
std::optional<CommentPlace> commentLineAbove(const ProgramReading& reading, const ProgramBlock& block);

}  // namespace program
