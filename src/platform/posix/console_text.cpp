/*
 * Encodes wide text as UTF-8 and writes it through the C streams. writeText does not flush, so its
 * text may stay buffered until writeLineEnd or another flush; writeLines flushes once after its
 * last line, and writeNarrow after its text.
 */
#include "platform/console_text.h"

#include <cstdio>
#include <string>

#include "platform/utf8.h"

namespace platform {

namespace {

std::FILE* fileFor(ConsoleStream stream) { return stream == ConsoleStream::Error ? stderr : stdout; }

void writeBytes(std::string_view bytes, ConsoleStream stream) {
    std::fwrite(bytes.data(), 1, bytes.size(), fileFor(stream));
}

}  // namespace

void writeText(std::u16string_view text, ConsoleStream stream) { writeBytes(encodeUtf8(text), stream); }

void writeLineEnd(ConsoleStream stream) {
    std::fputc('\n', fileFor(stream));
    std::fflush(fileFor(stream));
}

// An empty list writes nothing but still flushes.
void writeLines(const std::vector<std::u16string>& lines, ConsoleStream stream) {
    for (const std::u16string& line : lines) {
        writeBytes(encodeUtf8(line), stream);
        std::fputc('\n', fileFor(stream));
    }
    std::fflush(fileFor(stream));
}

void writeNarrow(std::string_view text, ConsoleStream stream) {
    writeBytes(text, stream);
    std::fflush(fileFor(stream));
}

}  // namespace platform
