#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The words of a written BASIC text as the interpreter stores them: a block's words after its
// first, which gives the word offset of the entry point.
namespace emulator {

struct BlockImage {
    std::vector<std::uint32_t> words;
    std::uint32_t entryOffset = 0;  // in bytes
};

// The MERGE block: .text and .rodata, entered at main.
BlockImage mergeImage(const std::string& basic);

// Each JOIN block alone, by name.
std::map<std::string, BlockImage> joinImages(const std::string& basic);

// One block of a JOIN layout: where its words begin and how many bytes they take.
struct LaidBlock {
    std::string name;
    std::uint32_t start = 0;
    std::uint32_t size = 0;
};

// The JOIN blocks as the MM+ call rewrite counts their words: the words of every block after its
// first, back to back in the order written. A call from one block to another reaches its target
// only when the blocks lie so; offsets gives where each block is entered, in bytes.
struct JoinLayout {
    std::vector<std::uint32_t> words;
    std::map<std::string, std::uint32_t> offsets;
    std::vector<LaidBlock> blocks;  // in the order written
};
JoinLayout joinLayout(const std::string& basic);

// The offset of each function from the start of .text, read from the function table that a
// conversion shows (addresses at a 1 MiB boundary, Thumb bit taken off).
std::map<std::string, std::uint32_t> functionOffsets(const std::string& functionInfo, bool thumb);

}  // namespace emulator
