// Name and folder of the BASIC file, and where generate delivers the text.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "basic/conversion_fixture.h"
#include "basic/output_name.h"
#include "platform/native_path.h"

namespace {

// '/' separates folders on POSIX as well as '\'; on Windows it is part of the name.
const bool SlashSeparates = platform::isPathSeparator(u'/');

// The expected folder keeps its closing separator and is empty when the path has none, so folder
// and name can be joined directly.
struct PathCase {
    std::u16string elfPath;
    std::u16string sourcePath;
    std::u16string outputName;
    std::u16string outputFolder;
};

TEST(OutputPath, FollowsTheElfNameAndTheSourceFolder) {
    // The name comes from the ELF path and loses its last extension only: demo.old.elf gives
    // demo.old, and a dot in a folder name does not count. The folder comes from the source path
    // unless that is empty or contains "Not Set" anywhere, in which case the ELF path supplies it.
    // A source without a folder gives an empty folder, not that of the ELF file.
    const PathCase cases[] = {
        {u"C:\\work\\demo.elf", u"", u"demo_CSUB.bas", u"C:\\work\\"},
        {u"C:\\work\\demo.old.elf", u"", u"demo.old_CSUB.bas", u"C:\\work\\"},
        {u"C:\\my.dir\\demo", u"", u"demo_CSUB.bas", u"C:\\my.dir\\"},
        {u"demo.elf", u"", u"demo_CSUB.bas", u""},
        {u"demo", u"", u"demo_CSUB.bas", u""},
        {u"C:\\work\\.elf", u"", u"_CSUB.bas", u"C:\\work\\"},
        {u"C:\\work\\demo.elf", u"D:\\src\\demo.c", u"demo_CSUB.bas", u"D:\\src\\"},
        {u"C:\\work\\demo.elf", u"Not Set", u"demo_CSUB.bas", u"C:\\work\\"},
        {u"C:\\work\\demo.elf", u"D:\\Not Set\\demo.c", u"demo_CSUB.bas", u"C:\\work\\"},
        {u"C:\\work\\demo.elf", u"demo.c", u"demo_CSUB.bas", u""},
    };
    for (const PathCase& path : cases) {
        SCOPED_TRACE(narrow(path.elfPath) + " / " + narrow(path.sourcePath));
        EXPECT_EQ(basic::outputNameFor(path.elfPath), path.outputName);
        EXPECT_EQ(basic::folderOf(basic::outputBasePath(path.sourcePath, path.elfPath)), path.outputFolder);
    }
}

// Where '/' is no separator the whole string is one name. The last dot of /home/me/my.dir/prog
// then starts the extension, and cutting there leaves /home/me/my.
TEST(OutputPath, ForwardSlashesSeparateWhereTheSystemSaysSo) {
    EXPECT_EQ(basic::outputNameFor(u"C:/proj/demo.elf"), SlashSeparates ? u"demo_CSUB.bas" : u"C:/proj/demo_CSUB.bas");
    EXPECT_EQ(basic::folderOf(u"C:/proj/demo.elf"), SlashSeparates ? u"C:/proj/" : u"");
    EXPECT_EQ(basic::outputNameFor(u"/home/me/my.dir/prog"),
              SlashSeparates ? u"prog_CSUB.bas" : u"/home/me/my_CSUB.bas");
}

TEST(OutputPath, OnlyTheExactMarkOrNothingMeansNoSource) {
    EXPECT_FALSE(basic::usesCallFormats(u""));
    EXPECT_FALSE(basic::usesCallFormats(u"Not Set"));
    EXPECT_TRUE(basic::usesCallFormats(u"Not Set "));
    EXPECT_TRUE(basic::usesCallFormats(u"D:\\Not Set\\demo.c"));
    EXPECT_TRUE(basic::usesCallFormats(u"demo.c"));
}

// One small file is opened and then delivered in different ways. The delivery settings are changed
// after open and before generate, which is when they take effect.
struct DeliveryTest : ConversionTest {
    std::vector<std::uint8_t> smallFile() const {
        ElfBuilder builder;
        builder.addText(ArmTextAddr, {1});
        return builder.build();
    }
    // The file has no main symbol, so the offset is 0 and the marker stands before the single
    // word.
    static constexpr const char* SmallText =
        "CSUB Demo\r\n    00000000\r\n     \r\n     'main \r\n    00000001 \r\nEND CSUB";
};

TEST_F(DeliveryTest, WritesBesideTheSourceWhenOneIsUsed) {
    // A second folder, apart from that of the ELF file, so the two possible places can be told
    // apart. The source file itself is not created; its path alone decides the folder.
    TempDir sourceFolder;
    ASSERT_GE(open(smallFile(), BuildMode::Merge, RoutineKind::CSub, widePath(sourceFolder.file("demo.c"))), 0);
    const std::int32_t size = job->generate();
    EXPECT_EQ(readFileBytes(sourceFolder.file("demo_CSUB.bas")), DemoHeader + SmallText);
    EXPECT_EQ(size, static_cast<std::int32_t>(DemoHeader.size() + std::string(SmallText).size()));
    EXPECT_EQ(job->outputPath, widePath(sourceFolder.file("demo_CSUB.bas")));
    EXPECT_FALSE(std::filesystem::exists(basicFile()));
}

TEST_F(DeliveryTest, AGivenOutputPathTakesThePlaceOfTheWholePath) {
    ASSERT_GE(open(smallFile(), BuildMode::Merge), 0);
    job->delivery.outputPath = widePath(dir.file("other.txt"));
    EXPECT_GT(job->generate(), 0);
    EXPECT_EQ(readFileBytes(dir.file("other.txt")), DemoHeader + SmallText);
    // The derived name stays in the job although the text went to other.txt, so outputName does
    // not tell where the file is.
    EXPECT_EQ(job->outputName, u"demo_CSUB.bas");
    EXPECT_FALSE(std::filesystem::exists(basicFile()));
}

TEST_F(DeliveryTest, StandardOutputReceivesTheBytesInsteadOfAFile) {
    ASSERT_GE(open(smallFile(), BuildMode::Merge), 0);
    job->delivery.toStandardOutput = true;
    ::testing::internal::CaptureStdout();
    const std::int32_t size = job->generate();
    const std::string written = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(written, DemoHeader + SmallText);
    EXPECT_EQ(size, static_cast<std::int32_t>(written.size()));
    EXPECT_FALSE(std::filesystem::exists(basicFile()));
}

TEST_F(DeliveryTest, TheJobAloneKeepsTheTextAndNothingIsWritten) {
    ASSERT_GE(open(smallFile(), BuildMode::Merge), 0);
    // This setting wins over an output path given as well: neither other.txt nor the usual file
    // appears, and the return value still is the size of the text.
    job->delivery.toJobOnly = true;
    job->delivery.outputPath = widePath(dir.file("other.txt"));
    ::testing::internal::CaptureStdout();
    const std::int32_t size = job->generate();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(narrow(job->outputText), DemoHeader + SmallText);
    EXPECT_EQ(size, static_cast<std::int32_t>(job->outputText.size()));
    EXPECT_FALSE(std::filesystem::exists(dir.file("other.txt")));
    EXPECT_FALSE(std::filesystem::exists(basicFile()));
}

TEST_F(DeliveryTest, AnElfFileGoneBeforeTheSecondReadGivesTheOpenError) {
    ASSERT_GE(open(smallFile(), BuildMode::Merge), 0);
    // The ELF file is read once by open and again by generate. Removing it in between makes the
    // second read fail with -41, and no BASIC file is made.
    std::filesystem::remove(elfFile());
    EXPECT_EQ(job->generate(), -41);
    EXPECT_FALSE(std::filesystem::exists(basicFile()));
}

}  // namespace
