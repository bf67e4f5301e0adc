#pragma once
#include <cstddef>
#include <string_view>

namespace callformat {

// Line limits of the source reads, counting the terminator: a read stores one character less.
inline constexpr std::size_t MergeScanLineLimit = 500;
inline constexpr std::size_t JoinScanLineLimit = 250;
inline constexpr std::size_t GatherLineLimit = 250;

// Line reads over the source held in memory, with the states and results of a text stream's
// getline with a limit: a read stops at a line feed (consumed, not stored), at the end of the
// text (end-of-file state) or after limit - 1 characters (failure state, the rest of the line
// stays for the next read); a read that extracts nothing fails too, and so does every read
// once the stream is at its end or has failed, storing nothing.
struct SourceReader {
    explicit SourceReader(std::u16string_view text) : text(text) {}

    std::u16string_view text;
    std::size_t position = 0;
    bool endOfFile = false;
    bool failed = false;

    std::u16string_view readLine(std::size_t limit);
    // Clears the end-of-file and failure states and goes back to the first character.
    void rewind();
};

}  // namespace callformat
