/*
 * Finds a block's call-format comment, first on the header line and then on the line above, and
 * gives its place as byte offsets in the whole text.
 */
#include "program/call_format_place.h"

namespace program {
namespace {

constexpr std::string_view LeadingBlanks = " \t";

// The offset counts from the line's start: 4 in a line that begins at byte 100 gives 104.
CommentPlace placeIn(const ProgramLine& line, std::size_t offset, std::size_t index) {
    return {index, line.begin + offset, line.contentEnd};
}

}  // namespace

std::optional<CommentPlace> commentLineAbove(const ProgramReading& reading, const ProgramBlock& block) {
    // The first line has none above it, and the index below would wrap round.
    if (block.headerLine == 0) return std::nullopt;
    const std::size_t index = block.headerLine - 1;
    const std::string_view line = reading.lineText(index);
    const std::size_t start = line.find_first_not_of(LeadingBlanks);
    if (start == std::string_view::npos || !line.substr(start).starts_with(CallFormatMark)) return std::nullopt;
    return placeIn(reading.lines[index], start, index);
}

std::optional<CommentPlace> callFormatComment(const ProgramReading& reading, const ProgramBlock& block) {
    const std::size_t onHeader = reading.lineText(block.headerLine).find(CallFormatMark);
    if (onHeader != std::string_view::npos) return placeIn(reading.lines[block.headerLine], onHeader, block.headerLine);
    return commentLineAbove(reading, block);
}

}  // namespace program
