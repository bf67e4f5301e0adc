// Sizes in a file's tables that would make a text out of all proportion to the file are
// refused before any text is built; sizes the file can really hold are written as ever.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "basic/conversion_fixture.h"
#include "basic/output_bounds.h"
#include "job/error_codes.h"
#include "elf/elf_patch.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A JOIN file of one function at the start of .text; the symbol's size is patched afterwards
// so that the file's own size can be used.
struct JoinFile {
    ElfBuilder builder;
    Bytes bytes;

    explicit JoinFile(std::size_t functions = 1, std::uint16_t machine = MachineMips) {
        builder.machine = machine;
        builder.addText(MipsTextAddr, numberedWords(0xA01, 4));
        for (std::size_t i = 0; i < functions; ++i) {
            builder.addSymbol({"f" + std::to_string(i), MipsTextAddr, 4, 0x12, 1});
        }
        bytes = builder.build();
    }

    // The st_size field of the n-th symbol added.
    void setSize(std::size_t symbol, std::uint32_t size) {
        putLe32(bytes, elfpatch::symbolRecordAt(bytes, builder, symbol + 1) + StSize, size);
    }

    static constexpr std::size_t StSize = 8;

    std::uint32_t fileSize() const { return static_cast<std::uint32_t>(bytes.size()); }
};

struct OutputBoundsTest : ConversionTest {
    // A refusal leaves nothing behind: no text, no file.
    void expectRefused(const Bytes& file, BuildMode mode, std::int32_t code) {
        std::filesystem::remove(basicFile());
        EXPECT_EQ(convert(file, mode), code);
        EXPECT_TRUE(job->outputText.empty());
        EXPECT_EQ(folderEntries(), (std::vector<std::string>{"demo.elf"}));
    }
};

TEST_F(OutputBoundsTest, AJoinBlockLargerThanTheFileIsRefused) {
    for (const std::uint32_t excess : {1u, 0x1000u}) {
        JoinFile file;
        file.setSize(0, file.fileSize() + excess);
        expectRefused(file.bytes, BuildMode::Join, SymbolReadShort);
    }
    JoinFile huge;
    huge.setSize(0, 0xFFFFFFFF);  // a billion words
    expectRefused(huge.bytes, BuildMode::Join, SymbolReadShort);

    // A mapping symbol of the linker (local, no type) gets a block too, without a header line.
    JoinFile mapping;
    mapping.builder.symbols[0] = {"$d", MipsTextAddr, 4, 0x00, 1};
    mapping.bytes = mapping.builder.build();
    mapping.setSize(0, 0x0B000000);
    expectRefused(mapping.bytes, BuildMode::Join, SymbolReadShort);
}

// As large as the file: the words past its end are zero, as for any block that runs past it.
TEST_F(OutputBoundsTest, AJoinBlockAsLargeAsTheFileIsWritten) {
    JoinFile file;
    file.setSize(0, file.fileSize());
    const std::string text = convertToText(file.bytes, BuildMode::Join);
    EXPECT_EQ(static_cast<std::uint32_t>(job->wordCounter), (file.fileSize() + 3) / 4);
    EXPECT_NE(text.find("00000A01 00000A02 00000A03 00000A04 "), std::string::npos);
}

TEST_F(OutputBoundsTest, JoinBlocksTogetherBeyondTheBoundAreRefused) {
    static_assert(basic::MostJoinBytesPerFileByte == 4);
    JoinFile within(4);
    for (std::size_t i = 0; i < 4; ++i) within.setSize(i, within.fileSize());
    EXPECT_GT(convert(within.bytes, BuildMode::Join), 0) << "four blocks of the file's size are just within";

    JoinFile beyond(5);
    for (std::size_t i = 0; i < 4; ++i) beyond.setSize(i, beyond.fileSize());
    beyond.setSize(4, 1);
    expectRefused(beyond.bytes, BuildMode::Join, SymbolReadShort);
}

// main gets no block in JOIN, and in MERGE a symbol's size only reaches the function table.
TEST_F(OutputBoundsTest, SizesThatWriteNoWordsAreNotRefused) {
    JoinFile join;
    join.builder.symbols[0].name = "main";
    join.bytes = join.builder.build();
    join.setSize(0, 0xFFFFFFFF);
    EXPECT_GT(convert(join.bytes, BuildMode::Join), 0);

    JoinFile merge;
    merge.setSize(0, 0xFFFFFFFF);
    EXPECT_GT(convert(merge.bytes, BuildMode::Merge), 0);
    EXPECT_NE(narrow(job->functionInfo).find("FFFFFFFF"), std::string::npos);
}

// .dinit between .text and .rodata; its size is patched afterwards.
Bytes dinitFile(std::uint32_t dinitAddr, std::uint32_t dinitSize, std::uint32_t* fileSize = nullptr) {
    ElfBuilder builder;
    builder.addText(ArmTextAddr, {0xA01});
    builder.addSection({".dinit", 1, 6, dinitAddr, std::vector<std::uint8_t>(8, 0), 0});
    builder.addSection({".rodata", 1, 6, ArmTextAddr + 0x200, wordsToBytes({0xB01}), 0});
    Bytes bytes = builder.build();
    moveSection(bytes, 2, 52, dinitSize == 0 ? static_cast<std::uint32_t>(bytes.size()) : dinitSize);
    if (fileSize) *fileSize = static_cast<std::uint32_t>(bytes.size());
    return bytes;
}

TEST_F(OutputBoundsTest, DinitZeroWordsForMoreThanTheFileAreRefused) {
    std::uint32_t size = 0;
    dinitFile(ArmTextAddr + 0x100, 0, &size);
    expectRefused(dinitFile(ArmTextAddr + 0x100, size + 1), BuildMode::Merge, SectionHeaderReadShort);
    expectRefused(dinitFile(ArmTextAddr + 0x100, 0xFFFFFFFF), BuildMode::Merge, SectionHeaderReadShort);
}

TEST_F(OutputBoundsTest, DinitAsLargeAsTheFileOrOutsideTheGapIsWritten) {
    std::uint32_t size = 0;
    const std::string text = convertToText(dinitFile(ArmTextAddr + 0x100, 0, &size), BuildMode::Merge);
    std::size_t zeroWords = 0;
    for (std::size_t at = text.find("00000000    "); at != std::string::npos; at = text.find("00000000    ", at + 1)) {
        ++zeroWords;
    }
    EXPECT_EQ(zeroWords, (size + 3) / 4);
    // After .rodata, .dinit gets no zero words, so its size is never used.
    EXPECT_GT(convert(dinitFile(ArmTextAddr + 0x300, 0xFFFFFFFF), BuildMode::Merge), 0);
}

}  // namespace
