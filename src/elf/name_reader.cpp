#include "elf/name_reader.h"

#include "elf/elf_stream.h"

std::string readName(std::ifstream& stream, std::uint32_t offset, std::size_t limit) {
    std::string name;
    seekTo(stream, offset);
    while (name.size() < limit) {
        char byte = 0;
        if (readBytes(stream, &byte, 1) != 1 || byte == '\0') break;
        name.push_back(byte);
    }
    return name;
}
