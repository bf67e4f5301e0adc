/*
 * Turns written BASIC text into the words to be loaded and the byte offset at which they are
 * entered. One reading step parses each block's hexadecimal words and sets the first apart; the
 * image builders then differ in whether they take the first block, keep the blocks separate or lay
 * them end to end. Function offsets come by another way, from the table a conversion prints.
 */
#include "emulator/block_image.h"

#include <charconv>
#include <sstream>

#include "program/block_words.h"
#include "program/program_reader.h"

namespace emulator {
namespace {

constexpr std::uint32_t OffsetMask = 0xFFFFF;
constexpr std::size_t FunctionTableHeaderLines = 2;
constexpr char LineEnd = '\n';

// A block's words as numbers; the first one, the entry offset in words, apart.
struct BlockWords {
    std::string name;
    std::uint32_t entryWord = 0;
    std::vector<std::uint32_t> words;
};

std::uint32_t wordValue(std::string_view text) {
    std::uint32_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value, 16);
    return value;
}

std::vector<BlockWords> readBlocks(const std::string& basic) {
    const program::ProgramReading reading = program::readProgram(basic);
    std::vector<BlockWords> blocks;
    for (const program::ProgramBlock& block : reading.blocks) {
        BlockWords read{std::string(block.name), 0, {}};
        const std::vector<program::BodyWord> words = program::bodyWords(reading, block);
        for (std::size_t index = 0; index < words.size(); ++index) {
            const std::uint32_t value = wordValue(words[index].text);
            if (index == 0) {
                read.entryWord = value;
            } else {
                read.words.push_back(value);
            }
        }
        blocks.push_back(std::move(read));
    }
    return blocks;
}

}  // namespace

BlockImage mergeImage(const std::string& basic) {
    const std::vector<BlockWords> blocks = readBlocks(basic);
    // A text without blocks gives an image with no words and entry offset 0.
    if (blocks.empty()) return {};
    return {blocks.front().words, 4 * blocks.front().entryWord};
}

std::map<std::string, BlockImage> joinImages(const std::string& basic) {
    std::map<std::string, BlockImage> images;
    // When a name comes twice, the later block replaces the earlier one.
    for (const BlockWords& block : readBlocks(basic)) images[block.name] = {block.words, 4 * block.entryWord};
    return images;
}

JoinLayout joinLayout(const std::string& basic) {
    JoinLayout layout;
    for (const BlockWords& block : readBlocks(basic)) {
        // Taken before this block's words are appended: after blocks of 3 and 5 words the next one
        // starts at byte 32, and an entry word of 2 puts its entry at 40.
        const auto start = static_cast<std::uint32_t>(4 * layout.words.size());
        layout.offsets[block.name] = start + 4 * block.entryWord;
        layout.blocks.push_back({block.name, start, static_cast<std::uint32_t>(4 * block.words.size())});
        layout.words.insert(layout.words.end(), block.words.begin(), block.words.end());
    }
    return layout;
}

std::map<std::string, std::uint32_t> functionOffsets(const std::string& functionInfo, bool thumb) {
    std::map<std::string, std::uint32_t> offsets;
    std::istringstream lines(functionInfo);
    std::size_t index = 0;
    // The count goes up in the loop header, so that skipped lines are counted too.
    for (std::string line; std::getline(lines, line, LineEnd); ++index) {
        if (index < FunctionTableHeaderLines) continue;
        std::istringstream fields(line);
        std::string name;
        std::uint32_t address = 0;
        // With Thumb, 0x081002C5 is masked to 0x002C5 and becomes 0x2C4. A line that lacks a name
        // or a hexadecimal address adds nothing.
        if (fields >> name >> std::hex >> address) offsets[name] = (address & OffsetMask) - (thumb ? 1 : 0);
    }
    return offsets;
}

}  // namespace emulator
