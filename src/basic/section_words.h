#pragma once
#include <cstddef>
#include <cstdint>
#include <istream>
#include <string_view>
#include <vector>

#include "input/byte_stream.h"
#include "records/elf_records.h"

// Words of a section as the word loops read them: four bytes at a time, the bytes a short read
// cannot deliver counted as zero.
namespace basic {

// Words needed for a number of bytes, the last one possibly partial.
constexpr std::uint32_t wordCountFor(std::uint32_t byteCount) { return byteCount / 4 + (byteCount % 4 != 0 ? 1 : 0); }

// The file offset of a section; 0 for an index outside the table (a file with no .text
// leaves its index at 0, and a file with no sections has no section 0 either).
std::uint32_t sectionOffset(const std::vector<Elf32_Shdr>& sections, std::uint32_t index);

// Reads a planned number of words from the stream's present position. Four-byte stream reads
// cost more than the formatting of a word, so the planned bytes are fetched in large chunks;
// words, delivered counts, good() and the stream's final state and position are exactly those
// of reading the words one by one: the chunks ask for no byte beyond the planned words, and a
// chunk cut short by the end of the file is where the one-by-one reads would have failed too.
//
// Bytes that the stream holds are read where they lie, not copied chunk by chunk; the stream
// moves on, and fails at the end of the file, as the reads of the chunks would have left it.
struct SectionWordReader {
    SectionWordReader(std::istream& stream, std::uint64_t plannedWords);
    SectionWordReader(input::ByteStream& bytes, std::uint64_t plannedWords);

    // The next word and how many of its bytes the file delivered.
    std::uint32_t next(std::size_t& delivered) {
        if (available - position >= 4) {
            const unsigned char* bytes = data + position;
            position += 4;
            delivered = 4;
            return readLe32(bytes);
        }
        return nextSlow(delivered);
    }

    // How many whole words the present chunk still holds: so many may be taken at once.
    std::size_t wordsReady() const { return (available - position) / 4; }

    // The next count words, all of them whole in the present chunk (count <= wordsReady()).
    void takeWords(std::uint32_t* words, std::size_t count) {
        for (std::size_t index = 0; index < count; ++index) words[index] = readLe32(data + position + 4 * index);
        position += 4 * count;
    }

    // Whether the stream would still be in a good state after the words read so far.
    bool good() const { return started ? !shortWordSeen : stream.good(); }

    std::istream& stream;
    std::uint64_t plannedBytesLeft;
    std::vector<unsigned char> chunk;
    const unsigned char* data = nullptr;  // the chunk, or the held bytes where it lies
    std::string_view held;                // empty when the stream reads a file
    std::size_t heldAt = 0;               // the stream's place in them
    std::size_t position = 0;
    std::size_t available = 0;
    bool fileEnded = false;
    bool shortWordSeen = false;
    bool started = false;  // the first word always takes the slow path

private:
    std::uint32_t nextSlow(std::size_t& delivered);
    void useChunk();
    void refill();
    void refillInPlace(std::size_t wanted);
};

}  // namespace basic
