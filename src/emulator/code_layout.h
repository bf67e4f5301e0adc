#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "job/job_enums.h"

// The words a run stores, and where each block's words came from in the ELF file, so that an
// address of the run can be told as a byte of a block and a link address.
namespace emulator {

struct CodeSpan {
    std::string name;  // the block's name
    std::uint32_t start = 0;  // in bytes from the first word stored
    std::uint32_t size = 0;
    std::uint32_t linkAddress = 0;  // of its first byte
    std::uint32_t entryOffset = 0;  // where a call of it begins, in bytes from the first word stored
};

struct CodeLayout {
    TargetPlatform platform = TargetPlatform::None;
    bool oneBlock = false;  // MERGE: its bytes are "of the block"; JOIN names each block
    bool cfunction = false;
    std::vector<std::uint32_t> words;
    std::vector<CodeSpan> spans;

    const CodeSpan* spanAtOffset(std::uint64_t offset) const;
    const CodeSpan* spanAtLinkAddress(std::uint64_t address) const;
    // "byte 12 of the block" or "byte 12 of block sumRange".
    std::string byteOf(const CodeSpan& span, std::uint64_t offsetInSpan) const;
};

}  // namespace emulator
