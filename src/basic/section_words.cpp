#include "basic/section_words.h"

#include <algorithm>
#include <optional>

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
    useChunk();
}

SectionWordReader::SectionWordReader(input::ByteStream& bytes, std::uint64_t plannedWords)
    : stream(bytes.in), plannedBytesLeft(plannedWords * 4) {
    const std::optional<std::string_view> inPlace = bytes.heldInPlace();
    const std::streampos at = inPlace && stream.good() ? stream.tellg() : std::streampos(-1);
    if (at == std::streampos(-1)) {
        useChunk();
        return;
    }
    held = *inPlace;
    heldAt = static_cast<std::size_t>(static_cast<std::streamoff>(at));
}

void SectionWordReader::useChunk() {
    chunk.resize(static_cast<std::size_t>(std::min(plannedBytesLeft, ChunkBytes)));
    data = chunk.data();
}

void SectionWordReader::refill() {
    const std::size_t wanted = static_cast<std::size_t>(std::min(plannedBytesLeft, ChunkBytes));
    plannedBytesLeft -= wanted;
    position = 0;
    if (held.data() != nullptr) {
        refillInPlace(wanted);
    } else {
        available = elf::readBytes(stream, chunk.data(), wanted);
    }
    fileEnded = available < wanted;
}

// The stream is moved past the bytes taken, and a chunk cut short by the end of the file fails
// it, as a read of the chunk would.
void SectionWordReader::refillInPlace(std::size_t wanted) {
    const std::size_t left = heldAt < held.size() ? held.size() - heldAt : 0;
    available = std::min(wanted, left);
    data = reinterpret_cast<const unsigned char*>(held.data()) + heldAt;
    heldAt += available;
    stream.seekg(static_cast<std::streamoff>(available), std::ios::cur);
    if (available < wanted) stream.setstate(std::ios::eofbit | std::ios::failbit);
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
    std::copy(data + position, data + available, bytes);
    position = available;
    shortWordSeen = true;
    return readLe32(bytes);
}

}  // namespace basic
