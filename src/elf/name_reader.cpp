#include "elf/name_reader.h"

#include <string_view>

#include "elf/elf_stream.h"

namespace elf {

// The name is fetched in one read of the most bytes it may hold; a file of many symbols
// otherwise costs a stream read per byte of every name. The stream is left as reading byte by
// byte up to the NUL would leave it: failed only when the file ends before the NUL and the limit.
std::string readName(std::istream& stream, std::uint32_t offset, std::size_t limit) {
    std::string name(limit, '\0');
    seekTo(stream, offset);
    const std::size_t delivered = readBytes(stream, name.data(), limit);
    const std::size_t nul = std::string_view(name.data(), delivered).find('\0');
    if (nul == std::string_view::npos) {
        name.resize(delivered);
    } else {
        name.resize(nul);
        stream.clear();  // the bytes after the NUL were never asked for
    }
    return name;
}

}  // namespace elf
