#include "callformat/source_reader.h"

namespace callformat {

std::u16string_view SourceReader::readLine(std::size_t limit) {
    if (endOfFile || failed) {
        failed = true;
        return {};
    }
    const std::size_t begin = position;
    std::size_t stored = 0;
    bool extracted = false;
    // The tests come in this order: the end of the text, the line feed, the limit. So a line
    // of exactly limit - 1 characters is read whole with its line feed.
    for (;;) {
        if (position == text.size()) {
            endOfFile = true;
            break;
        }
        if (text[position] == u'\n') {
            ++position;
            extracted = true;
            break;
        }
        if (stored + 1 >= limit) {
            failed = true;
            break;
        }
        ++position;
        ++stored;
        extracted = true;
    }
    if (!extracted) failed = true;
    return text.substr(begin, stored);
}

void SourceReader::rewind() {
    position = 0;
    endOfFile = false;
    failed = false;
}

}  // namespace callformat
