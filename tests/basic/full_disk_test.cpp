// A text that cannot be written whole, because the disk is full or the device refuses it,
// gives the unknown-error result and leaves the file that was there before as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "basic/conversion_fixture.h"
#include "support/small_file_system.h"

#if defined(__linux__)
namespace {

namespace fs = std::filesystem;

const std::string PreviousText = "previous conversion\r\n";

// Some 400 KB of text from a file of 160 KB.
std::vector<std::uint8_t> largeFile() {
    ElfBuilder builder;
    builder.addText(ArmTextAddr, numberedWords(0x10000, 40000));
    return builder.build();
}

struct FullDiskTest : ConversionTest {
    std::int32_t convertTo(const fs::path& output) {
        EXPECT_GE(open(largeFile(), BuildMode::Merge), 0);
        job->delivery.outputPath = widePath(output);
        return job->generate();
    }
};

// A device that reports a full disk on every write.
TEST_F(FullDiskTest, ADeviceThatIsFullGivesTheUnknownErrorResult) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    EXPECT_EQ(convertTo("/dev/full"), -1);
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

TEST_F(FullDiskTest, AFullDiskLeavesThePreviousFileAsItWasAndNoPartialFile) {
    SmallFileSystem small(dir.file("small"));
    if (!small.mounted) GTEST_SKIP() << "a small file system needs root";
    const fs::path output = small.path / "demo_CSUB.bas";
    writeText(output, PreviousText);

    EXPECT_EQ(convertTo(output), -1);
    EXPECT_GT(job->outputText.size(), 64u * 1024u);
    EXPECT_EQ(readFileBytes(output), PreviousText);
    EXPECT_EQ(small.entries(), std::vector<std::string>{"demo_CSUB.bas"});
}

TEST_F(FullDiskTest, AFullDiskLeavesNoFileWhereThereWasNone) {
    SmallFileSystem small(dir.file("small"));
    if (!small.mounted) GTEST_SKIP() << "a small file system needs root";
    EXPECT_EQ(convertTo(small.path / "demo_CSUB.bas"), -1);
    EXPECT_TRUE(small.entries().empty());
}

// The same folder takes a text that fits, so the refusals above come from the full disk.
TEST_F(FullDiskTest, ATextThatFitsIsWrittenThere) {
    SmallFileSystem small(dir.file("small"));
    if (!small.mounted) GTEST_SKIP() << "a small file system needs root";
    const fs::path output = small.path / "demo_CSUB.bas";
    writeText(output, PreviousText);
    ElfBuilder builder;
    builder.addText(ArmTextAddr, numberedWords(0x10000, 100));
    ASSERT_GE(open(builder.build(), BuildMode::Merge), 0);
    job->delivery.outputPath = widePath(output);
    EXPECT_GT(job->generate(), 0);
    EXPECT_EQ(readFileBytes(output), narrow(job->outputText));
}

}  // namespace
#endif
