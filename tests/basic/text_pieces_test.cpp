// A text written to its file in pieces while it is built holds exactly the bytes of the whole
// text, comments included, and a write that fails on the way leaves the file as it was. The
// MERGE body, written a line at a time where it can be, is the body of one word at a time.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "basic/conversion_fixture.h"
#include "callformat/strip_comments.h"
#include "support/small_file_system.h"

namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t Functions = 24;
constexpr std::uint32_t WordsPerFunction = 700;  // some 170,000 characters in all: several pieces
constexpr std::uint8_t GlobalFunction = 0x12;
const std::string PreviousText = "previous conversion\r\n";

// Functions f0, f1, ... and main in the middle; the last one may have a name of its own.
std::vector<std::uint8_t> manyFunctions(const std::string& lastName = "f23", std::uint32_t wordsPerFunction = WordsPerFunction) {
    ElfBuilder builder;
    builder.addText(ArmTextAddr, numberedWords(0x10000, Functions * wordsPerFunction));
    for (std::uint32_t index = 0; index < Functions; ++index) {
        std::string name = index == Functions / 2 ? "main" : "f" + std::to_string(index);
        if (index == Functions - 1) name = lastName;
        builder.addSymbol({name, ArmTextAddr + index * wordsPerFunction * 4 + 1, wordsPerFunction * 4, GlobalFunction, 1});
    }
    return builder.build();
}

// Some 4.7 million characters: more pieces of the file than wait to be written at a time, and
// more bytes than are written before the first of them is sent on to the disk.
constexpr std::uint32_t ManyPiecesWordsPerFunction = 20000;

std::string sourceOfManyFunctions() {
    std::string source = "/* the functions of the test */\n";
    for (std::uint32_t index = 0; index < Functions; ++index) {
        const std::string name = index == Functions / 2 ? "main" : "f" + std::to_string(index);
        source += "int " + name + "(int a, float *b, char *c) {\n    return a;\n}\n";
    }
    return source;
}

struct Written {
    std::int32_t result = 0;
    std::string bytes;
};

struct TextPiecesTest : ConversionTest {
    void SetUp() override { callformat::resetCommentState(); }
    void TearDown() override { callformat::resetCommentState(); }

    std::u16string sourcePath(bool comments) {
        if (!comments) return u"";
        writeText(dir.file("demo.c"), sourceOfManyFunctions());
        return widePath(dir.file("demo.c"));
    }

    // One conversion, its text kept whole and written at the end, or written in pieces.
    Written convertOnce(const std::vector<std::uint8_t>& file, BuildMode mode, bool comments, bool inPieces) {
        callformat::resetCommentState();
        EXPECT_GE(open(file, mode, RoutineKind::CSub, sourcePath(comments)), 0);
        job->delivery.inPieces = inPieces;
        Written written;
        written.result = job->generate();
        written.bytes = readFileBytes(basicFile());
        return written;
    }
};

TEST_F(TextPiecesTest, ThePiecesJoinToTheWholeTextForMergeAndJoinWithAndWithoutComments) {
    for (const BuildMode mode : {BuildMode::Merge, BuildMode::Join}) {
        for (const bool comments : {false, true}) {
            SCOPED_TRACE((mode == BuildMode::Merge ? "MERGE" : "JOIN") + std::string(comments ? " with" : " without") +
                         " comments");
            const Written whole = convertOnce(manyFunctions(), mode, comments, false);
            const Written pieces = convertOnce(manyFunctions(), mode, comments, true);
            EXPECT_GT(whole.bytes.size(), 2u * 64u * 1024u);
            EXPECT_EQ(whole.bytes.find("' Call Format for CSUB is") != std::string::npos, comments);
            EXPECT_EQ(pieces.result, whole.result);
            EXPECT_EQ(pieces.result, static_cast<std::int32_t>(pieces.bytes.size()));
            EXPECT_TRUE(pieces.bytes == whole.bytes);
            // Nothing of the text stays behind in the job: it has all gone to the file.
            EXPECT_TRUE(job->outputText.empty());
        }
    }
}

// The last block's name has no one-byte form, so the write fails after several pieces.
TEST_F(TextPiecesTest, AWriteThatFailsHalfWayLeavesTheOldFileAndNoTemporary) {
    const std::vector<std::uint8_t> file = manyFunctions("last\xC4\x89");
    for (const bool inPieces : {false, true}) {
        SCOPED_TRACE(inPieces ? "in pieces" : "whole");
        writeText(basicFile(), PreviousText);
        EXPECT_EQ(convertOnce(file, BuildMode::Join, false, inPieces).result, -1);
        EXPECT_EQ(readFileBytes(basicFile()), PreviousText);
        EXPECT_EQ(folderEntries(), (std::vector<std::string>{"demo.elf", "demo_CSUB.bas"}));
    }
}

#if defined(__linux__)
// Also for a text of many pieces, which its own thread writes while the rest is built.
TEST_F(TextPiecesTest, AFullDiskHalfWayLeavesTheOldFileAndNoTemporary) {
    SmallFileSystem small(dir.file("small"));
    if (!small.mounted) GTEST_SKIP() << "a small file system needs root";
    const fs::path output = small.path / "demo_CSUB.bas";
    for (const std::uint32_t wordsPerFunction : {WordsPerFunction, ManyPiecesWordsPerFunction}) {
        SCOPED_TRACE(wordsPerFunction);
        writeText(output, PreviousText);
        EXPECT_GE(open(manyFunctions("f23", wordsPerFunction), BuildMode::Merge), 0);
        job->delivery.inPieces = true;
        job->delivery.outputPath = widePath(output);
        EXPECT_EQ(job->generate(), -1);
        EXPECT_EQ(readFileBytes(output), PreviousText);
        EXPECT_EQ(small.entries(), std::vector<std::string>{"demo_CSUB.bas"});
    }
}
#endif

// The pieces of a large text are written while the next ones are built; the file still gets
// the whole text's bytes, or, when a piece cannot be written, stays as it was.
TEST_F(TextPiecesTest, ALargeTextIsWrittenWholeOrNotAtAll) {
    for (const BuildMode mode : {BuildMode::Merge, BuildMode::Join}) {
        SCOPED_TRACE(mode == BuildMode::Merge ? "MERGE" : "JOIN");
        const Written whole = convertOnce(manyFunctions("f23", ManyPiecesWordsPerFunction), mode, true, false);
        const Written pieces = convertOnce(manyFunctions("f23", ManyPiecesWordsPerFunction), mode, true, true);
        EXPECT_GT(whole.bytes.size(), 4u * 1024 * 1024);
        EXPECT_EQ(pieces.result, whole.result);
        EXPECT_TRUE(pieces.bytes == whole.bytes);
    }
    writeText(basicFile(), PreviousText);
    EXPECT_EQ(convertOnce(manyFunctions("last\xC4\x89", ManyPiecesWordsPerFunction), BuildMode::Join, false, true).result, -1);
    EXPECT_EQ(readFileBytes(basicFile()), PreviousText);
    EXPECT_EQ(folderEntries(), (std::vector<std::string>{"demo.c", "demo.elf", "demo_CSUB.bas"}));
}

// The MERGE body word by word, as its rules say: the offset line, then every word with its
// separator, the marker before the word where main begins, MM+ calls rewritten.
std::string wordByWordBody(const std::vector<std::uint32_t>& words, std::uint32_t mainOffset, bool mmplus) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%08X", mainOffset / 4);
    std::string body = "    " + std::string(digits) + "\r\n    ";
    std::uint32_t line = 0;
    for (std::uint32_t index = 0; index < words.size(); ++index) {
        if (index * 4 == mainOffset) {
            body += " \r\n     'main \r\n    ";
            line = 0;
        }
        std::uint32_t word = words[index];
        if (mmplus && (word & 0xFFF00000) == 0x0F400000) word = ((word & 0xFFFFF) - index + 0xFFFF) | 0x04110000;
        std::snprintf(digits, sizeof digits, "%08X", word);
        body += digits;
        body += ++line % 8 == 0 ? "\r\n    " : " ";
    }
    return body;
}

TEST_F(TextPiecesTest, TheMergeBodyIsThatOfOneWordAtATimeWhereverMainBegins) {
    std::vector<std::uint32_t> words = numberedWords(0x0F3FFFF0, 300);  // jal words among them
    for (const bool mmplus : {false, true}) {
        for (const std::uint32_t mainOffset : {0u, 4u, 28u, 32u, 36u, 60u, 64u, 100u, 1196u, 1200u, 4000u}) {
            SCOPED_TRACE((mmplus ? "MM+, main at " : "CMM2, main at ") + std::to_string(mainOffset));
            ElfBuilder builder;
            builder.machine = mmplus ? MachineMips : MachineArm;
            const std::uint32_t textAddr = mmplus ? MipsTextAddr : ArmTextAddr;
            builder.addText(textAddr, words);
            builder.addSymbol({"main", textAddr + mainOffset + (mmplus ? 0 : 1), 8, GlobalFunction, 1});
            const std::string keyword = mmplus ? "CFUNCTION" : "CSUB";
            const std::string expected = DemoHeader + keyword + " Demo\r\n" +
                                         wordByWordBody(words, mainOffset, mmplus) + "\r\nEND " + keyword;
            job.reset();
            EXPECT_GE(open(builder.build(), BuildMode::Merge, RoutineKind::CFunction), 0);
            job->delivery.inPieces = true;
            ASSERT_GT(job->generate(), 0);
            EXPECT_EQ(readFileBytes(basicFile()), expected);
        }
    }
}

}  // namespace
