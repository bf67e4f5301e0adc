/*
 * Cuts a program into lines that hold byte offsets rather than text, so they are of use only with
 * the text they were split from.
 */
#include "program/program_lines.h"

#include <algorithm>

namespace program {
namespace {

constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

std::vector<ProgramLine> splitLines(std::string_view text) {
    std::vector<ProgramLine> lines;
    lines.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    // The mark stays in the file, before the first line, where an editor put it.
    std::size_t begin = text.starts_with(Utf8ByteOrderMark) ? Utf8ByteOrderMark.size() : 0;
    while (begin < text.size()) {
        const std::size_t feed = text.find('\n', begin);
        if (feed == std::string_view::npos) {
            // A last line without LF gets contentEnd equal to end, which is how hasLineEnd() tells
            // it.
            lines.push_back({begin, text.size(), text.size()});
            break;
        }
        // For "A\r\n" at byte 0, feed is 2, contentEnd 1 and end 3; with an LF at byte 0 there is
        // no byte before it to look at.
        const std::size_t contentEnd = feed > begin && text[feed - 1] == '\r' ? feed - 1 : feed;
        lines.push_back({begin, contentEnd, feed + 1});
        begin = feed + 1;
    }
    return lines;
}

std::string_view lineEndStyle(std::string_view text, const std::vector<ProgramLine>& lines) {
    if (lines.empty() || !lines.front().hasLineEnd()) return CrLf;
    return text.substr(lines.front().contentEnd, lines.front().end - lines.front().contentEnd);
}

}  // namespace program
