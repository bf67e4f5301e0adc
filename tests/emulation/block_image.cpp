/*
 * Turns converted BASIC listings and function tables into word images and byte offsets at which
 * code can be entered. The listing readers count in words, so positions are multiplied by 4 here.
 * A merged listing gives one image with one entry; a joined listing gives either an image per
 * block or one image with the blocks in listing order.
 */
#include "emulation/block_image.h"

#include <sstream>

#include "examples/basic_listing.h"

namespace {

constexpr std::uint32_t OffsetMask = 0xFFFFF;
constexpr std::size_t FunctionTableHeaderLines = 2;

}  // namespace

BlockImage mergeImage(const std::string& basic) {
    const MergeListing listing = readMerge(basic);
    return {listing.words, 4 * listing.offsetWord};
}

std::map<std::string, BlockImage> joinImages(const std::string& basic) {
    std::map<std::string, BlockImage> images;
    for (const JoinBlock& block : readJoin(basic)) images[block.name] = {block.words, 4 * block.headerWord};
    return images;
}

JoinLayout joinLayout(const std::string& basic) {
    JoinLayout layout;
    for (const JoinBlock& block : readJoin(basic)) {
        // Taken before the block's words are appended: after a first block of 10 words, a second
        // with headerWord 1 gets 40 + 4 = 44.
        layout.offsets[block.name] = static_cast<std::uint32_t>(4 * layout.words.size() + 4 * block.headerWord);
        layout.words.insert(layout.words.end(), block.words.begin(), block.words.end());
    }
    return layout;
}

std::map<std::string, std::uint32_t> functionOffsets(const std::string& functionInfo, bool thumb) {
    std::map<std::string, std::uint32_t> offsets;
    const std::vector<std::string> lines = linesOf(functionInfo);
    // A table with no lines after its header gives an empty map.
    for (std::size_t index = FunctionTableHeaderLines; index < lines.size(); ++index) {
        std::istringstream fields(lines[index]);
        std::string name;
        std::uint32_t address = 0;
        // With thumb set, 0x08000121 is masked to 0x121 and becomes 0x120. The 1 is subtracted,
        // not masked off, so such addresses must be odd. Lines that do not parse are passed over.
        if (fields >> name >> std::hex >> address) offsets[name] = (address & OffsetMask) - (thumb ? 1 : 0);
    }
    return offsets;
}
