// The BASIC file is replaced only by a complete text.
#include "basic/output_file.h"

#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <string>

#include "basic/conversion_fixture.h"

namespace {

namespace fs = std::filesystem;

const std::string PreviousText = "previous conversion\r\n";

// Conversions that succeed or fail at the last step, each checked by its return value, the file's
// bytes and the list of names in the folder. The list matters because a temporary file left behind
// would show up there.
struct OutputFileTest : ConversionTest {
    std::vector<std::uint8_t> smallFile() const {
        ElfBuilder builder;
        builder.addText(ArmTextAddr, {1});
        return builder.build();
    }

    // A MERGE name with a character that has no one-byte form in the file.
    std::int32_t convertWithName(std::u16string mergeName) {
        // An EXPECT rather than an ASSERT, since an ASSERT returns without a value and cannot be
        // used in a function that returns one.
        EXPECT_GE(open(smallFile(), BuildMode::Merge), 0);
        // The name is replaced between open and generate, so it reaches the text without passing
        // through the ELF file's name.
        job->mergeName = std::move(mergeName);
        return job->generate();
    }
};

// U+0100 is the first character beyond the one-byte range. The failure must come before the old
// file is touched, and the folder list shows that no temporary stays.
TEST_F(OutputFileTest, ATextWithACharacterAboveLatin1LeavesThePreviousFileAsItWas) {
    writeText(basicFile(), PreviousText);
    EXPECT_EQ(convertWithName(u"Demo\u0100"), -1);
    EXPECT_EQ(readFileBytes(basicFile()), PreviousText);
    EXPECT_EQ(folderEntries(), (std::vector<std::string>{"demo.elf", "demo_CSUB.bas"}));
}

TEST_F(OutputFileTest, ATextWithACharacterAboveLatin1LeavesNoFileWhereThereWasNone) {
    EXPECT_EQ(convertWithName(u"\u0394emo"), -1);
    EXPECT_EQ(folderEntries(), (std::vector<std::string>{"demo.elf"}));
}

// U+00FF is the last character that fits; it and U+00E9 are written as the bytes FF and E9, not as
// two-byte UTF-8 sequences.
TEST_F(OutputFileTest, Latin1CharactersBecomeOneByteEach) {
    EXPECT_GT(convertWithName(u"D\u00E9mo\u00FF"), 0);
    EXPECT_NE(readFileBytes(basicFile()).find("CSUB D\xE9mo\xFF\r\n"), std::string::npos);
}

TEST_F(OutputFileTest, ACompleteTextReplacesThePreviousFile) {
    writeText(basicFile(), PreviousText + PreviousText + PreviousText);
    const std::int32_t size = convertWithName(u"Demo");
    // The return value is the size of the file in bytes. Its match with the size on disk shows
    // that no tail of the longer previous content remains.
    EXPECT_EQ(size, static_cast<std::int32_t>(fs::file_size(basicFile())));
    EXPECT_EQ(readFileBytes(basicFile()), narrow(job->outputText));
    EXPECT_EQ(folderEntries(), (std::vector<std::string>{"demo.elf", "demo_CSUB.bas"}));
}

// A large file replaced is let go of while the run goes on; the text is in its place at once.
TEST_F(OutputFileTest, ALargePreviousFileIsReplacedAsASmallOneIs) {
    writeText(basicFile(), std::string(3 * 1024 * 1024, 'x'));
    const std::int32_t size = convertWithName(u"Demo");
    EXPECT_EQ(size, static_cast<std::int32_t>(fs::file_size(basicFile())));
    EXPECT_EQ(readFileBytes(basicFile()), narrow(job->outputText));
    EXPECT_EQ(folderEntries(), (std::vector<std::string>{"demo.elf", "demo_CSUB.bas"}));
}

#if !defined(_WIN32)
// The new file is the old one's twin: its permissions and, as root, its owner and group. A
// temporary that a killed run left beside it goes.
TEST_F(OutputFileTest, AReplacedFileKeepsPermissionsAndOwnerAndAStaleTemporaryGoes) {
    constexpr uid_t OtherUser = 12345;
    constexpr gid_t OtherGroup = 12346;
    writeText(basicFile(), PreviousText);
    // Mode 0600 is stricter than what a newly made file usually gets, so a replacement that did
    // not copy the permissions would fail the check below.
    fs::permissions(basicFile(), fs::perms::owner_read | fs::perms::owner_write);
    // Giving a file to another user takes root rights, so the owner and group are set and compared
    // in that case alone.
    const bool root = geteuid() == 0;
    if (root) {
        ASSERT_EQ(chown(basicFile().c_str(), OtherUser, OtherGroup), 0);
    }
    // Both names have the form of a temporary up to the last part: the one with a number is
    // removed by the run, the one with a word must survive.
    writeText(dir.file("demo_CSUB.bas.elf2bas-99.tmp"), "left by a killed run");
    writeText(dir.file("demo_CSUB.bas.elf2bas-mine.tmp"), "not a name elf2bas makes");
    EXPECT_GT(convertWithName(u"Demo"), 0);
    struct stat status {};
    ASSERT_EQ(stat(basicFile().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    if (root) {
        EXPECT_EQ(status.st_uid, OtherUser);
        EXPECT_EQ(status.st_gid, OtherGroup);
    }
    EXPECT_TRUE(basic::takeReplacementWarnings().empty());
    EXPECT_EQ(folderEntries(), (std::vector<std::string>{"demo.elf", "demo_CSUB.bas", "demo_CSUB.bas.elf2bas-mine.tmp"}));
}
#endif

// The missing folder is not created on the way; the run ends with -43 and the test folder is as it
// was.
TEST_F(OutputFileTest, AFolderThatDoesNotExistGivesTheCreateError) {
    ASSERT_GE(open(smallFile(), BuildMode::Merge), 0);
    job->delivery.outputPath = widePath(dir.file("missing") / "demo_CSUB.bas");
    EXPECT_EQ(job->generate(), -43);
    EXPECT_EQ(folderEntries(), (std::vector<std::string>{"demo.elf"}));
}

TEST_F(OutputFileTest, AFolderInThePlaceOfTheFileGivesTheCreateError) {
    fs::create_directory(basicFile());
    EXPECT_EQ(convertWithName(u"Demo"), -43);
    EXPECT_TRUE(fs::is_directory(basicFile()));
    EXPECT_EQ(folderEntries(), (std::vector<std::string>{"demo.elf", "demo_CSUB.bas"}));
}

// Both errors are present at once: a name that cannot be written and a folder that is not there.
// The result is -43, not -1, so the order of the two checks is part of the behaviour.
TEST_F(OutputFileTest, TheCreateErrorComesBeforeTheCharacterError) {
    ASSERT_GE(open(smallFile(), BuildMode::Merge), 0);
    job->mergeName = std::u16string(u"\u0394 name");
    job->delivery.outputPath = widePath(dir.file("missing") / "demo_CSUB.bas");
    EXPECT_EQ(job->generate(), -43);
}

// The text must go through the link to the file it names. Renaming a new file over the link itself
// would turn it into a plain file and leave real.bas with the old text.
TEST_F(OutputFileTest, ALinkedFileIsReplacedAndTheLinkStays) {
    const fs::path real = dir.file("real.bas");
    writeText(real, PreviousText);
    std::error_code error;
    fs::create_symlink(real, basicFile(), error);
    if (error) GTEST_SKIP() << "no symbolic links here";
    EXPECT_GT(convertWithName(u"Demo"), 0);
    EXPECT_TRUE(fs::is_symlink(basicFile()));
    EXPECT_EQ(readFileBytes(real), narrow(job->outputText));
    EXPECT_EQ(folderEntries(), (std::vector<std::string>{"demo.elf", "demo_CSUB.bas", "real.bas"}));
}

TEST_F(OutputFileTest, ALinkToNoFileYetMakesTheFileItNames) {
    const fs::path real = dir.file("real.bas");
    std::error_code error;
    // The target is relative, so it counts from the folder of the link and not from the working
    // directory of the test.
    fs::create_symlink("real.bas", basicFile(), error);
    if (error) GTEST_SKIP() << "no symbolic links here";
    EXPECT_GT(convertWithName(u"Demo"), 0);
    EXPECT_TRUE(fs::is_symlink(basicFile()));
    EXPECT_EQ(readFileBytes(real), narrow(job->outputText));
}

TEST(StandardOutput, ATextWithoutAOneByteFormWritesNothing) {
    ::testing::internal::CaptureStdout();
    // The characters before U+0394 could be written, yet the captured output is empty: the whole
    // text has to be converted before the first byte goes out.
    EXPECT_EQ(basic::writeToStandardOutput(u"CSUB \u0394\r\n"), -1);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
}

}  // namespace
