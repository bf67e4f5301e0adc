/*
 * Turns the bytes of a C source, opened by path or already held, into one 16-bit text.
 */
#include "callformat/source_text.h"

#include "input/byte_stream.h"

namespace callformat {

namespace {

constexpr std::size_t ReadChunkSize = 1 << 16;

std::string readAllBytes(std::istream& in) {
    std::string bytes;
    std::string chunk(ReadChunkSize, '\0');
    // The last read usually falls short and fails, yet gcount still tells how many bytes arrived,
    // so the tail is kept.
    while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || in.gcount() > 0) {
        bytes.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
    }
    return bytes;
}

}  // namespace

std::u16string sourceTextFromBytes(std::string_view bytes) {
    std::u16string text;
    text.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        const char byte = bytes[at];
        if (byte == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n') continue;
        // Going through unsigned char makes the byte 0xE9 the character 0x00E9; a signed char
        // would extend it to 0xFFE9.
        text.push_back(static_cast<unsigned char>(byte));
    }
    return text;
}

std::optional<std::u16string> loadSourceText(std::u16string_view path, std::optional<std::string>& heldBytes) {
    input::ByteStream stream;
    if (!openInput(stream, path, heldBytes)) return std::nullopt;
    return sourceTextFromBytes(readAllBytes(stream.in));
}

std::optional<std::u16string> loadSourceText(std::u16string_view path) {
    std::optional<std::string> noBytes;
    return loadSourceText(path, noBytes);
}

}  // namespace callformat
