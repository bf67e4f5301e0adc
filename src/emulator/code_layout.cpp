/*
 * Finds the block that holds a byte of the run, by its offset among the stored words or by its
 * link address, and words that byte for a message.
 */
#include "emulator/code_layout.h"

namespace emulator {
namespace {

constexpr std::string_view BytePrefix = "byte ";
constexpr std::string_view OfTheBlock = " of the block";
constexpr std::string_view OfBlock = " of block ";

bool within(std::uint64_t value, std::uint64_t start, std::uint64_t size) {
    // The subtraction comes after the test against start, so it cannot wrap, and no sum can
    // overflow. The end is exclusive: start 8 and size 4 hold 8 to 11.
    return value >= start && value - start < size;
}

}  // namespace

const CodeSpan* CodeLayout::spanAtOffset(std::uint64_t offset) const {
    for (const CodeSpan& span : spans) {
        if (within(offset, span.start, span.size)) return &span;
    }
    return nullptr;
}

const CodeSpan* CodeLayout::spanAtLinkAddress(std::uint64_t address) const {
    for (const CodeSpan& span : spans) {
        if (within(address, span.linkAddress, span.size)) return &span;
    }
    return nullptr;
}

std::string CodeLayout::byteOf(const CodeSpan& span, std::uint64_t offsetInSpan) const {
    std::string text(BytePrefix);
    text += std::to_string(offsetInSpan);
    if (oneBlock) return text += OfTheBlock;
    text += OfBlock;
    return text += span.name;
}

}  // namespace emulator
