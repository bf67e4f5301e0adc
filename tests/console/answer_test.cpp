/*
 * Reads typed answers from string streams and checks what is taken and what is left. Leading
 * whitespace, line ends included, is skipped and a word runs to the next whitespace; an answer is
 * the first byte of such a word in upper case. The rest of the stream waits for the next call, and
 * a stream without a further word gives an empty optional.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "console/answer.h"

namespace {

struct AnswerCase {
    const char* typed;
    const char* answer;
};

class ReadAnswer : public testing::TestWithParam<AnswerCase> {};

TEST_P(ReadAnswer, KeepsTheFirstCharacterUpperCased) {
    std::istringstream input(GetParam().typed);
    EXPECT_EQ(console::readAnswer(input), std::optional<std::string>(GetParam().answer)) << GetParam().typed;
}

// The last row is a two-byte UTF-8 letter: its first byte alone is the answer, and upper-casing
// leaves it as it is.
INSTANTIATE_TEST_SUITE_P(Table, ReadAnswer,
                         testing::Values(AnswerCase{"m\n", "M"}, AnswerCase{"M\n", "M"}, AnswerCase{"merge\n", "M"},
                                         AnswerCase{"Mx\n", "M"}, AnswerCase{"e\n", "E"}, AnswerCase{"Exit\n", "E"},
                                         AnswerCase{"Yes\n", "Y"}, AnswerCase{"no\n", "N"},
                                         AnswerCase{"  \t\n\n j\n", "J"}, AnswerCase{"1\n", "1"},
                                         AnswerCase{"\xC3\xA9\n", "\xC3"}));

TEST(ReadAnswer, LeavesTheSecondWordForTheNextQuestion) {
    std::istringstream input("My Block\ns\n");
    EXPECT_EQ(console::readWord(input), std::optional<std::string>("My"));
    // "Block" is still on the first line, so a name typed with a blank also answers the next
    // question.
    EXPECT_EQ(console::readAnswer(input), std::optional<std::string>("B"));
    EXPECT_EQ(console::readAnswer(input), std::optional<std::string>("S"));
}

TEST(ReadAnswer, ReportsTheEndOfTheInput) {
    std::istringstream empty("");
    EXPECT_EQ(console::readAnswer(empty), std::nullopt);
    std::istringstream blanks("  \n\t \n");
    EXPECT_EQ(console::readAnswer(blanks), std::nullopt);
    // A word that the end of the input cuts off, with no line end, still counts; the call after it
    // finds nothing.
    std::istringstream lastWord("j");
    EXPECT_EQ(console::readAnswer(lastWord), std::optional<std::string>("J"));
    EXPECT_EQ(console::readAnswer(lastWord), std::nullopt);
}

TEST(ReadWord, KeepsTheCaseAndTheBytes) {
    std::istringstream input("\tdEmO_\xC3\xA9 rest");
    EXPECT_EQ(console::readWord(input), std::optional<std::string>("dEmO_\xC3\xA9"));
}

}  // namespace
