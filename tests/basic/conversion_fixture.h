#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "job/conversion_job.h"
#include "support/elf_builder.h"
#include "support/test_files.h"

// A conversion as the dialogue runs it: a built ELF file in a fresh folder, openElf, the
// block kind, generate; the clipboard is left alone and the clock is pinned.
struct ConversionTest : ::testing::Test {
    TempDir dir;
    PinnedClock clock;
    std::unique_ptr<ConversionJob> job;

    std::filesystem::path elfFile() const { return dir.file("demo.elf"); }
    std::filesystem::path basicFile() const { return dir.file("demo_CSUB.bas"); }

    // Opens the file as a job; the result of openElf.
    std::int32_t open(const std::vector<std::uint8_t>& file, BuildMode mode, RoutineKind kind = RoutineKind::CSub,
                      std::u16string sourcePath = u"") {
        writeBytes(elfFile(), file);
        job = std::make_unique<ConversionJob>(widePath(elfFile()), mode == BuildMode::Merge ? u"Demo" : u"",
                                              std::move(sourcePath), mode);
        job->delivery.toClipboard = false;
        const std::int32_t platform = job->openElf();
        job->routineKind = kind;
        return platform;
    }

    // The whole conversion; the result of generate.
    std::int32_t convert(const std::vector<std::uint8_t>& file, BuildMode mode, RoutineKind kind = RoutineKind::CSub) {
        const std::int32_t platform = open(file, mode, kind);
        EXPECT_GE(platform, 0);
        return job->generate();
    }

    // The text written, after checking that file, result and OutputText agree.
    std::string convertToText(const std::vector<std::uint8_t>& file, BuildMode mode,
                              RoutineKind kind = RoutineKind::CSub) {
        const std::int32_t size = convert(file, mode, kind);
        const std::string written = readFileBytes(basicFile());
        EXPECT_EQ(size, static_cast<std::int32_t>(written.size()));
        EXPECT_EQ(written, narrow(job->outputText));
        return written;
    }

    std::vector<std::string> folderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};

// The header line every conversion of demo.elf begins with, and its blank line.
inline const std::string DemoHeader = "'File demo_CSUB.bas Written Sat Mar 09 14:05:07 2024\n\r\n\r\n";

inline constexpr std::uint32_t ArmTextAddr = 0x10000000;
inline constexpr std::uint32_t MipsTextAddr = 0x9D000000;
inline constexpr std::uint16_t MachineArm = 40;
inline constexpr std::uint16_t MachineMips = 8;
inline constexpr std::uint16_t MachineOther = 3;

inline std::vector<std::uint32_t> numberedWords(std::uint32_t first, std::size_t count) {
    std::vector<std::uint32_t> words;
    for (std::size_t i = 0; i < count; ++i) words.push_back(first + static_cast<std::uint32_t>(i));
    return words;
}

// Points a section of a built file elsewhere, for the files whose sections run past the end.
inline void moveSection(std::vector<std::uint8_t>& file, std::size_t index, std::uint32_t offset, std::uint32_t size) {
    const std::uint32_t shoff = static_cast<std::uint32_t>(file[32]) | (static_cast<std::uint32_t>(file[33]) << 8) |
                                (static_cast<std::uint32_t>(file[34]) << 16) |
                                (static_cast<std::uint32_t>(file[35]) << 24);
    putLe32(file, shoff + 40 * index + 16, offset);
    putLe32(file, shoff + 40 * index + 20, size);
}

// Bytes added after everything the builder wrote; their offset.
inline std::uint32_t appendTail(std::vector<std::uint8_t>& file, const std::vector<std::uint8_t>& tail) {
    const auto at = static_cast<std::uint32_t>(file.size());
    file.insert(file.end(), tail.begin(), tail.end());
    return at;
}
