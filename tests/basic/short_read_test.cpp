// Words that the file cannot deliver in full: the bytes delivered, the rest zero, and a seek
// makes the file readable again for the next section or block.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "basic/conversion_fixture.h"
#include "basic/section_words.h"
#include "input/byte_stream.h"
#include "elf/elf_stream.h"

namespace {

// One whole word and half of another. Read as little-endian, they give 44332211 and 00006655, with
// zeros for the two bytes that are missing.
const std::vector<std::uint8_t> SixBytes = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66};

struct ShortReadTest : ConversionTest {};

TEST_F(ShortReadTest, TextCutByTheEndOfTheFileEndsTheBodyAndRodataIsStillRead) {
    ElfBuilder builder;
    builder.addText(ArmTextAddr, {0xA01});
    builder.addSection({".rodata", 1, 6, ArmTextAddr + 0x100, wordsToBytes({0xB01}), 0});
    std::vector<std::uint8_t> file = builder.build();
    // Section 1 is .text. It now points at the six bytes at the end of the file but claims 12, or
    // three words. The body stops after the partial second word, so no third word is written and
    // the counter is 2. The bytes of .rodata lie before the tail, and reading them needs the
    // stream to recover from the end of file just met.
    moveSection(file, 1, appendTail(file, SixBytes), 12);

    EXPECT_EQ(convertToText(file, BuildMode::Merge), DemoHeader +
                                                         "CSUB Demo\r\n"
                                                         "    00000000\r\n"
                                                         "     \r\n"
                                                         "     'main \r\n"
                                                         "    44332211 00006655 \r\n"
                                                         "    00000B01 \r\n"
                                                         "END CSUB");
    EXPECT_EQ(job->wordCounter, 2);
}

TEST_F(ShortReadTest, RodataCutByTheEndOfTheFileEndsWithItsPartialWord) {
    ElfBuilder builder;
    builder.addText(ArmTextAddr, {0xA01});
    builder.addSection({".rodata", 1, 6, ArmTextAddr + 0x100, wordsToBytes({0xB01}), 0});
    std::vector<std::uint8_t> file = builder.build();
    // The claimed 100 bytes would be 25 words; .rodata stops at the partial one just as the body
    // does, without zero words for the rest.
    moveSection(file, 2, appendTail(file, SixBytes), 100);

    const std::string text = convertToText(file, BuildMode::Merge);
    EXPECT_NE(text.find("    00000A01 \r\n    44332211 00006655 \r\nEND CSUB"), std::string::npos) << text;
}

// A JOIN block keeps to its symbol's size where the MERGE body stops: 14 bytes round up to four
// words, of which the file supplies two and the other two are zero.
TEST_F(ShortReadTest, AJoinBlockPastTheEndGetsZeroWordsAndTheNextBlockIsRead) {
    ElfBuilder builder;
    builder.machine = MachineMips;
    builder.addText(MipsTextAddr, {0xA01});
    builder.addSymbol({"cut", 0, 14, 0x12, 1});
    // 1 MB on, the low 20 bits point at the start of .text again, and the block sorts last.
    builder.addSymbol({"whole", MipsTextAddr + 0x100000, 4, 0x12, 1});
    // The tail will start where the file now ends. The file is built once to learn that position;
    // giving the symbol another value later does not move it, since the value is a field of fixed
    // width.
    const std::uint32_t tailAt = static_cast<std::uint32_t>(builder.build().size());
    // The code lies at file offset 0x34, right after the 52 bytes of the ELF header. An address
    // that is tailAt - 0x34 beyond the start of .text therefore leads to file offset tailAt.
    builder.symbols[0].value = MipsTextAddr + tailAt - 0x34;
    std::vector<std::uint8_t> file = builder.build();
    appendTail(file, SixBytes);

    EXPECT_EQ(convertToText(file, BuildMode::Join), DemoHeader +
                                                        "CSUB  cut   \r\n"
                                                        "    00000000\r\n"
                                                        "    44332211 00006655 00000000 00000000 \r\n"
                                                        "END CSUB\r\n"
                                                        "CSUB  whole   \r\n"
                                                        "    00000000\r\n"
                                                        "    00000A01 \r\n"
                                                        "END CSUB\r\n"
                                                        "\r\n");
}

// The chunked reader against reads of four bytes at a time on the same file, which is two
// chunks and a partial word long.
constexpr std::int64_t ReaderFileSize = 2 * 256 * 1024 + 6;
// The file has 524294 bytes: 131073 whole words and two bytes over, which count as one more,
// 131074 in all.
constexpr std::uint64_t WordsInFile = ReaderFileSize / 4 + 1;

// One way of reading the file: where to start, how many words the reader is told to expect and how
// many are then asked of it. The last two may differ, since a reader must answer correctly beyond
// its plan too.
struct ReaderCase {
    const char* what;
    std::int64_t start;  // from the end of the file when negative
    std::uint64_t plannedWords;
    std::uint64_t wordsRead;
    bool stopAtShortWord;  // as the MERGE body and .rodata stop; a JOIN block reads on
};

// The file is made anew for each case, and both tests compare the reader with plain four-byte
// reads of it.
class SectionWordReaderTest : public ::testing::TestWithParam<ReaderCase> {
protected:
    TempDir dir;
    // Initialised from dir, so it has to stay declared after it.
    std::filesystem::path path = dir.file("words.bin");

    void SetUp() override {
        std::vector<std::uint8_t> bytes(ReaderFileSize);
        // The second term keeps the pattern from repeating every 256 bytes. Bytes a chunk of 256
        // KiB apart differ by 20 or 21, so a chunk taken from the wrong place shows up in the
        // words.
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
        writeBytes(path, bytes);
    }

    // A negative start counts back from the end: -2 becomes 524292, where two bytes are left.
    std::uint32_t startOffset() const {
        const std::int64_t start = GetParam().start;
        return static_cast<std::uint32_t>(start < 0 ? ReaderFileSize + start : start);
    }
};

struct WordRead {
    std::uint32_t word;
    std::size_t delivered;
    bool good;
    bool operator==(const WordRead&) const = default;
};

// Two streams on the same file, each with a position and state of its own. After every word the
// value, the number of bytes delivered and the good flag are recorded for both, so a difference is
// caught at the word where it begins and not just in the final state.
TEST_P(SectionWordReaderTest, DeliversWhatFourByteReadsDeliver) {
    const ReaderCase& read = GetParam();
    std::ifstream expectedStream(path, std::ios::binary);
    std::ifstream actualStream(path, std::ios::binary);
    elf::seekTo(expectedStream, startOffset());
    elf::seekTo(actualStream, startOffset());

    std::vector<WordRead> expected;
    std::vector<WordRead> actual;
    basic::SectionWordReader reader(actualStream, read.plannedWords);
    for (std::uint64_t i = 0; i < read.wordsRead; ++i) {
        std::size_t delivered = 0;
        const std::uint32_t word = elf::readWord(expectedStream, delivered);
        // Stored before the next call, which overwrites delivered with the reader's own count.
        expected.push_back({word, delivered, expectedStream.good()});
        const std::uint32_t candidate = reader.next(delivered);
        actual.push_back({candidate, delivered, reader.good()});
        if (read.stopAtShortWord && !expected.back().good) break;
    }
    EXPECT_TRUE(actual == expected);
    // Reading in chunks must leave no trace: the stream ends in the same state and place as after
    // single words. The state is compared before tellg is called, because tellg can set the fail
    // bit on a stream that has met its end.
    EXPECT_EQ(actualStream.rdstate(), expectedStream.rdstate());
    EXPECT_EQ(actualStream.tellg(), expectedStream.tellg());
}

// Bytes a stream holds are read where they lie: the same words, and the stream left as the
// reads of four bytes leave the same bytes held.
TEST_P(SectionWordReaderTest, ReadsHeldBytesInPlaceAsFourByteReadsDeliver) {
    const ReaderCase& read = GetParam();
    // The strings are declared before the streams and so outlive them.
    std::string expectedBytes = readFileBytes(path);
    std::string actualBytes = expectedBytes;
    input::ByteStream expectedStream;
    input::ByteStream actualStream;
    ASSERT_TRUE(expectedStream.openHeld(expectedBytes));
    ASSERT_TRUE(actualStream.openHeld(actualBytes));
    elf::seekTo(expectedStream.in, startOffset());
    elf::seekTo(actualStream.in, startOffset());

    std::vector<WordRead> expected;
    std::vector<WordRead> actual;
    // The reader gets the ByteStream itself here, not its inner stream as above, and so can reach
    // the held bytes directly. The checks on the inner stream below require that its state and
    // position are still brought up to date.
    basic::SectionWordReader reader(actualStream, read.plannedWords);
    for (std::uint64_t i = 0; i < read.wordsRead; ++i) {
        std::size_t delivered = 0;
        const std::uint32_t word = elf::readWord(expectedStream.in, delivered);
        expected.push_back({word, delivered, expectedStream.in.good()});
        const std::uint32_t candidate = reader.next(delivered);
        actual.push_back({candidate, delivered, reader.good()});
        if (read.stopAtShortWord && !expected.back().good) break;
    }
    EXPECT_TRUE(actual == expected);
    EXPECT_EQ(actualStream.in.rdstate(), expectedStream.in.rdstate());
    EXPECT_EQ(actualStream.in.tellg(), expectedStream.in.tellg());
}

// The cases sit around the borders of a 256 KiB chunk, which is 65536 words. AcrossAChunk reads
// one word more than that and starts at byte 3, so its words are not aligned in the file.
// ReadsOnAfterTheCut gets two bytes for the first word and none for the next two. MoreThanPlanned
// and NothingPlanned ask for more words than announced.
INSTANTIATE_TEST_SUITE_P(Cases, SectionWordReaderTest,
                         ::testing::Values(ReaderCase{"OneWord", 0, 1, 1, true},
                                           ReaderCase{"ToTheCutEnd", 0, WordsInFile, WordsInFile, true},
                                           ReaderCase{"AcrossAChunk", 3, 65537, 65537, true},
                                           ReaderCase{"ExactlyAChunk", 0, 65536, 65536, true},
                                           ReaderCase{"ReadsOnAfterTheCut", -2, 3, 3, false},
                                           ReaderCase{"EndsAtTheEnd", -8, 2, 2, false},
                                           ReaderCase{"PlannedPastTheEnd", 0, WordsInFile + 5, WordsInFile + 5, false},
                                           ReaderCase{"MoreThanPlanned", 16, 2, 5, false},
                                           ReaderCase{"NothingPlanned", 0, 0, 2, false},
                                           ReaderCase{"AtTheEnd", ReaderFileSize, 2, 2, false},
                                           ReaderCase{"FarBeyondTheEnd", 0x7FFFFFF0, 1, 1, true}),
                         [](const ::testing::TestParamInfo<ReaderCase>& info) { return std::string(info.param.what); });

}  // namespace
