#include "basic/section_words.h"

#include <algorithm>

#include "elf/elf_stream.h"

namespace basic {
namespace {

constexpr std::uint64_t ChunkBytes = 256 * 1024;  // a multiple of 4, so only the last word can be cut

}  // namespace

std::uint32_t sectionOffset(const std::vector<Elf32_Shdr>& sections, std::uint32_t index) {
    return index < sections.size() ? sections[index].sh_offset : 0;
}

SectionWordReader::SectionWordReader(std::istream& stream, std::uint64_t plannedWords)
    : stream(stream), plannedBytesLeft(plannedWords * 4) {
    chunk.resize(static_cast<std::size_t>(std::min(plannedBytesLeft, ChunkBytes)));
}

void SectionWordReader::refill() {
    const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(plannedBytesLeft, chunk.size()));
    plannedBytesLeft -= wanted;
    available = elf::readBytes(stream, chunk.data(), wanted);
    position = 0;
    fileEnded = available < wanted;
}

std::uint32_t SectionWordReader::nextSlow(std::size_t& delivered) {
    started = true;
    if (position == available && !fileEnded) {
        if (plannedBytesLeft == 0) {
            // More words than planned: read on one by one, as the loop itself would.
            const std::uint32_t word = elf::readWord(stream, delivered);
            shortWordSeen = shortWordSeen || delivered < 4;
            return word;
        }
        refill();
        if (available - position >= 4) return next(delivered);
    }
    unsigned char bytes[4] = {0, 0, 0, 0};
    delivered = available - position;  // fewer than 4: the file has ended
    std::copy(chunk.data() + position, chunk.data() + available, bytes);
    position = available;
    shortWordSeen = true;
    return readLe32(bytes);
}

}  // namespace basic
