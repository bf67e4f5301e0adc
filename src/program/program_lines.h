#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

// A BASIC program as lines of bytes. Any 8-bit encoding will do: only ASCII matters to the
// reader. A line ends at LF, and a CR right before the LF belongs to the line end; the last
// line may have no end at all. A UTF-8 byte-order mark at the start belongs to no line.
namespace program {

struct ProgramLine {
    std::size_t begin = 0;       // first byte
    std::size_t contentEnd = 0;  // where the line end (CR LF or LF) begins
    std::size_t end = 0;         // first byte of the next line

    std::string_view content(std::string_view text) const { return text.substr(begin, contentEnd - begin); }
    bool hasLineEnd() const { return end > contentEnd; }
};

std::vector<ProgramLine> splitLines(std::string_view text);

inline constexpr std::string_view CrLf = "\r\n";
inline constexpr std::string_view Lf = "\n";

// The line end the program is written with: that of its first line, CR LF when it has none.
std::string_view lineEndStyle(std::string_view text, const std::vector<ProgramLine>& lines);

}  // namespace program
