// How a BASIC program is taken apart into blocks: what is a header, what ends a block, and what
// keeps a program from being read.
#include "program/program_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using program::BlockKeyword;
using program::readProgram;

// A block as a test expects it: keyword, name, header and end line counted from 1.
struct SeenBlock {
    BlockKeyword keyword;
    std::string name;
    std::size_t header;
    std::size_t end;
    // Lets EXPECT_EQ compare whole vectors of blocks, so a missing, extra or reordered block fails
    // as well as a wrong line.
    bool operator==(const SeenBlock&) const = default;
};

// GoogleTest finds this by argument type and prints a block as "CFUNCTION b 2-4" when a comparison
// fails.
void PrintTo(const SeenBlock& b, std::ostream* out) {
    *out << (b.keyword == BlockKeyword::CSub ? "CSUB " : "CFUNCTION ") << b.name << " " << b.header << "-" << b.end;
}

// Reads the text and turns the result into the form the table uses. The message after EXPECT_TRUE
// is evaluated only on failure, so front() is not called on an empty list of problems.
std::vector<SeenBlock> blocksOf(const std::string& text) {
    const program::ProgramReading reading = readProgram(text);
    EXPECT_TRUE(reading.problems.empty()) << reading.problems.front().line << ": " << reading.problems.front().message;
    std::vector<SeenBlock> seen;
    for (const auto& block : reading.blocks) {
        // The reader counts header and end lines from 0, the table from 1: a header on the first
        // line is headerLine 0 and becomes 1. The name is copied into a string that the result
        // owns.
        seen.push_back({block.keyword, std::string(block.name), block.headerLine + 1, block.endLine + 1});
    }
    return seen;
}

constexpr BlockKeyword S = BlockKeyword::CSub;
constexpr BlockKeyword F = BlockKeyword::CFunction;

struct ReaderCase {
    const char* label;
    std::string text;
    std::vector<SeenBlock> blocks;
};

void PrintTo(const ReaderCase& c, std::ostream* out) { *out << c.label; }

class ReaderCases : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(ReaderCases, FindTheBlocks) { EXPECT_EQ(blocksOf(GetParam().text), GetParam().blocks); }

INSTANTIATE_TEST_SUITE_P(
    Table, ReaderCases,
    ::testing::Values(
        ReaderCase{"lf", "CSUB a\n 1\nEND CSUB\n", {{S, "a", 1, 3}}},
        ReaderCase{"crlf", "x\r\nCFUNCTION b\r\n 1\r\nEND CFUNCTION\r\n", {{F, "b", 2, 4}}},
        ReaderCase{"no final line end", "CSUB a\n1\nEND CSUB", {{S, "a", 1, 3}}},
        ReaderCase{"empty body", "CSUB a\nEND CSUB\n", {{S, "a", 1, 2}}},
        ReaderCase{"any case", "cSuB Mixed\n1\nend csub\ncfunction f\nEnd CFunction\n",
                   {{S, "Mixed", 1, 3}, {F, "f", 4, 5}}},
        ReaderCase{"tabs and blanks", "\t CSUB\t\tname\t\n1\n \tEND\t CSUB \t\n", {{S, "name", 1, 3}}},
        ReaderCase{"types after the name", "CSUB Demo INTEGER, FLOAT\nEND CSUB\n", {{S, "Demo", 1, 2}}},
        ReaderCase{"name before (", "CFUNCTION f(INTEGER) AS INTEGER\nEND CFUNCTION\n", {{F, "f", 1, 2}}},
        ReaderCase{"name before ,", "CSUB g,INTEGER\nEND CSUB\n", {{S, "g", 1, 2}}},
        ReaderCase{"name before a comment", "CSUB h' Call Format\nEND CSUB ' done\n", {{S, "h", 1, 2}}},
        ReaderCase{"8-bit bytes around", "\xe9t\xe9\nCSUB a\nff ' \xff\nEND CSUB\n\x80", {{S, "a", 2, 4}}},
        // not headers: comments, REM, strings, the keyword later in the line or glued to more
        ReaderCase{"headers in comments and strings",
                   "' CSUB a\nREM CSUB b\nPRINT \"CSUB c\"\nx = 1 ' : CSUB d\nCSUBe f\nCSUB\nCSUB (x)\n"
                   "PRINT \"a: CSUB g\"\nREM : CSUB h\n20 PRINT 1 : REM : CSUB i\n", {}},
        // an end line needs the same keyword, and after it blanks, a comment, REM or ':'
        ReaderCase{"end lines as people write them",
                   "CSUB a\nEND CSUB REM a\nCSUB b\nEND CSUB : PRINT\nCSUB c\nEND CSUB' c\nCSUB d\nend csub:\n",
                   {{S, "a", 1, 2}, {S, "b", 3, 4}, {S, "c", 5, 6}, {S, "d", 7, 8}}},
        ReaderCase{"a body of hex words in any case and comments",
                   "CSUB a\n  0000abcd DEADbeef\t1 ' words\n\n 'main\nEND CSUB\n", {{S, "a", 1, 5}}},
        ReaderCase{"lone END lines outside blocks", "END CSUB\nCSUB a\nEND CSUB\nEND CSUB\n", {{S, "a", 2, 3}}},
        ReaderCase{"empty program", "", {}}));

// A text that must be refused with exactly one problem. The line is compared with the problem's
// own number, which already counts from 1, unlike headerLine and endLine of a block.
struct ProblemCase {
    const char* label;
    std::string text;
    std::size_t line;
    std::string message;
};

void PrintTo(const ProblemCase& c, std::ostream* out) { *out << c.label; }

class ReaderProblems : public ::testing::TestWithParam<ProblemCase> {};

// The count is asserted first because the next lines index problems[0]; it also requires that one
// mistake brings no follow-up problems from the lines after it.
TEST_P(ReaderProblems, NameTheLine) {
    const program::ProgramReading reading = readProgram(GetParam().text);
    ASSERT_EQ(reading.problems.size(), 1u);
    EXPECT_EQ(reading.problems[0].line, GetParam().line);
    EXPECT_EQ(reading.problems[0].message, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReaderProblems,
    ::testing::Values(
        ProblemCase{"no end", "x\nCSUB a\n1\n", 2, "CSUB a has no END CSUB"},
        ProblemCase{"the other keyword's end", "CFUNCTION a\nEND CSUB\n", 2,
                    "CFUNCTION a of line 1 has no END CFUNCTION before this line, which is not taken as one: "
                    "END CFUNCTION may be followed only by blanks, a ' comment, REM or ':'"},
        ProblemCase{"an end line that is not", "CSUB a\n00000000\nEND CSUB x\nEND CSUB\n", 3,
                    "CSUB a of line 1 has no END CSUB before this line, which is not taken as one: "
                    "END CSUB may be followed only by blanks, a ' comment, REM or ':'"},
        ProblemCase{"a user's line in a body", "CSUB a\n00000000\nPRINT \"keep me\"\nEND CSUB\n", 3,
                    "CSUB a of line 1 has no END CSUB before this line, which holds more than hex words and ' comments"},
        ProblemCase{"a word too long for a body", "CSUB a\n000000000\nEND CSUB\n", 2,
                    "CSUB a of line 1 has no END CSUB before this line, which holds more than hex words and ' comments"},
        ProblemCase{"header inside a block", "CSUB a\n1\ncfunction b\nEND CFUNCTION\nEND CSUB\n", 3,
                    "CFUNCTION b begins inside CSUB a of line 1"},
        ProblemCase{"two blocks of one name", "CSUB Demo\nEND CSUB\n\r\nCFUNCTION DEMO\r\nEND CFUNCTION\r\n", 4,
                    "a second block named DEMO: the first begins on line 1"},
        // headers the interpreter may take but the update could never place
        ProblemCase{"a header after a ':'", "10 PRINT 1\nx = 1 : CSUB d\n", 2,
                    "CSUB d follows a ':' and is not read as a block's header: begin a line of its own with it"},
        ProblemCase{"a header after a line number", "10 X=1\n20 cfunction d INTEGER\n30 0\n", 2,
                    "CFUNCTION d follows the line number 20 and is not read as a block's header: write the block "
                    "(its header, words and END line) without line numbers"}));

}  // namespace
