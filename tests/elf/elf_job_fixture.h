#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "job/conversion_job.h"
#include "support/elf_builder.h"
#include "support/test_files.h"

// A job on a file written to a fresh folder, as the dialogue makes one.
struct ElfJobTest : ::testing::Test {
    TempDir dir;
    std::unique_ptr<ConversionJob> job;

    std::int32_t openBytes(const std::vector<std::uint8_t>& file, BuildMode mode = BuildMode::Merge) {
        const auto path = dir.file("prog.elf");
        writeBytes(path, file);
        job = std::make_unique<ConversionJob>(widePath(path), mode == BuildMode::Merge ? u"Demo" : u"", u"", mode);
        return job->openElf();
    }
};

// A small ARM file: .text at index 1 with two words and one global function in it.
inline ElfBuilder smallArmFile() {
    ElfBuilder builder;
    builder.addText(0x10000000, {0x4770BF00, 0x00000000});
    builder.addSymbol({"run", 0x10000001, 8, 0x12, 1});
    return builder;
}
