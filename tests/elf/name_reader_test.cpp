#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>

#include "elf/name_reader.h"
#include "support/test_files.h"

namespace {

struct NameCase {
    const char* label;
    std::string file;
    std::uint32_t offset;
    std::size_t limit;
    std::string expected;
};

void PrintTo(const NameCase& c, std::ostream* out) { *out << c.label; }

const NameCase NameCases[] = {
    {"EndsAtItsNul", std::string("\0main\0rest", 10), 1, 255, "main"},
    {"EmptyAtANul", std::string("\0main\0", 6), 0, 255, ""},
    {"LimitLongKeptWhole", std::string(259, 'a') + '\0', 0, 259, std::string(259, 'a')},
    {"OneOverTheLimitIsCut", std::string(260, 'a') + '\0', 0, 259, std::string(259, 'a')},
    {"FarOverTheLimitIsCut", std::string(1000, 'b'), 0, 255, std::string(255, 'b')},
    {"MeetsTheEndOfTheFile", "xxtail", 2, 255, "tail"},
    {"StartsAtTheEndOfTheFile", "abc", 3, 255, ""},
    {"StartsPastTheEndOfTheFile", "abc", 0xFFFFFFFF, 255, ""},
};

struct ReadName : ::testing::TestWithParam<NameCase> {};

TEST_P(ReadName, StoresAtMostTheLimit) {
    TempDir dir;
    const auto path = dir.file("names.bin");
    writeText(path, GetParam().file);
    std::ifstream stream(path, std::ios::binary);
    EXPECT_EQ(elf::readName(stream, GetParam().offset, GetParam().limit), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Names, ReadName, ::testing::ValuesIn(NameCases),
                         [](const auto& info) { return std::string(info.param.label); });

// A name that ran into the end of the file leaves the stream failed; the next name is still read.
TEST(ReadName, NameAfterOneAtTheEndOfTheFileIsRead) {
    TempDir dir;
    const auto path = dir.file("names.bin");
    writeText(path, std::string("\0first\0last", 11));
    std::ifstream stream(path, std::ios::binary);
    EXPECT_EQ(elf::readName(stream, 7, 255), "last");
    EXPECT_EQ(elf::readName(stream, 1, 255), "first");
}

// The stream fails exactly when the name meets the end of the file before its NUL and its
// limit, whatever lies after the NUL.
TEST(ReadName, LeavesTheStreamFailedOnlyWhenTheFileEndsInsideTheName) {
    struct StateCase {
        std::string file;
        std::uint32_t offset;
        std::size_t limit;
        bool good;
    };
    const StateCase cases[] = {
        {std::string("ab\0", 3), 0, 255, true},     // the NUL is the file's last byte
        {std::string("ab\0cd", 5), 0, 255, true},   // the file ends after the NUL, before the limit
        {"abcd", 0, 4, true},                        // the limit is reached at the end of the file
        {"abcd", 0, 5, false},                       // the file ends inside the name
        {"abcd", 9, 255, false},                     // the name starts past the end
    };
    TempDir dir;
    for (const StateCase& c : cases) {
        const auto path = dir.file("names.bin");
        writeText(path, c.file);
        std::ifstream stream(path, std::ios::binary);
        elf::readName(stream, c.offset, c.limit);
        EXPECT_EQ(stream.good(), c.good) << c.file.size() << " bytes, limit " << c.limit;
    }
}

}  // namespace
