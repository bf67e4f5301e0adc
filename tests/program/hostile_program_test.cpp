// Programs as real editors and real users leave them, put through the update: every byte the
// user wrote stays, or the update refuses with one line that names the place.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "program/program_report.h"
#include "program/program_update.h"
#include "support/test_files.h"

namespace {

using namespace std::string_literals;

const std::string Conversion =
    "'File t_CSUB.bas Written Sat Mar 09 14:05:07 2024\n\r\n"
    "CFUNCTION Demo\r\n    00000001\r\n    0000ABCD\r\nEND CFUNCTION";

const std::string NewBody = "    00000001\r\n    0000ABCD\r\n";

struct HostileCase {
    const char* label;
    std::string program;
    std::optional<std::string> updated;  // none: refused
    std::string problem;                 // "p.bas:LINE: message" when refused
};

void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.label; }

class HostilePrograms : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostilePrograms, KeepEveryByteOrRefuseNamingThePlace) {
    const program::ProgramUpdate result = program::updateProgram(GetParam().program, Conversion, {false, true});
    if (!GetParam().updated) {
        ASSERT_EQ(result.problems.size(), 1u);
        EXPECT_EQ(narrow(program::problemLine(u"p.bas", result.problems[0])), GetParam().problem);
        EXPECT_TRUE(result.updatedText.empty());
        return;
    }
    ASSERT_FALSE(result.failed()) << result.problems[0].message;
    EXPECT_EQ(result.updatedText, *GetParam().updated);
    EXPECT_TRUE(program::updateProgram(result.updatedText, Conversion, {false, true}).upToDate());
}

const std::string NotHex = " has no END CFUNCTION before this line, which holds more than hex words and ' comments";
const std::string NotTaken =
    " has no END CFUNCTION before this line, which is not taken as one: END CFUNCTION may be followed only by "
    "blanks, a ' comment, REM or ':'";
const std::string SaveAs = "; save it as UTF-8 or ASCII, which elf2bas reads";

INSTANTIATE_TEST_SUITE_P(
    Table, HostilePrograms,
    ::testing::Values(
        // END lines as people write them end the block; what follows is the user's
        HostileCase{"END with REM", "CFUNCTION Demo\r\n 0\r\nEND CFUNCTION REM end of Demo\r\nPRINT \"keep me\"\r\nEND CFUNCTION\r\n",
                    "CFUNCTION Demo\r\n" + NewBody + "END CFUNCTION REM end of Demo\r\nPRINT \"keep me\"\r\nEND CFUNCTION\r\n",
                    ""},
        HostileCase{"END with : and a comment", "CFUNCTION Demo\n0\nEND CFUNCTION : ' done\nPRINT 1\n",
                    "CFUNCTION Demo\n    00000001\n    0000ABCD\nEND CFUNCTION : ' done\nPRINT 1\n", ""},
        // a line of the user's inside what would be a body, and an END line that is not one
        HostileCase{"user code in a body", "10 X=1\nCFUNCTION Demo\n 0\nPRINT \"keep me\"\nEND CFUNCTION\n", std::nullopt,
                    "p.bas:4: CFUNCTION Demo of line 2" + NotHex},
        HostileCase{"an END line not taken", "CFUNCTION Demo\n0\nEND CFUNCTION Demo\nPRINT 1\nEND CFUNCTION\n",
                    std::nullopt, "p.bas:3: CFUNCTION Demo of line 1" + NotTaken},
        HostileCase{"the other kind's END", "CFUNCTION Demo\n0\nEND CSUB\n", std::nullopt,
                    "p.bas:3: CFUNCTION Demo of line 1" + NotTaken},
        HostileCase{"no END at all", "CFUNCTION Demo\n0\n' the end\n", std::nullopt,
                    "p.bas:1: CFUNCTION Demo has no END CFUNCTION"},
        // the words the interpreter loads, whatever their case: up to date, every byte kept
        HostileCase{"lower-case words", "CFUNCTION Demo\n1 0000abcd ' mine\nEND CFUNCTION\n",
                    "CFUNCTION Demo\n1 0000abcd ' mine\nEND CFUNCTION\n", ""},
        // a UTF-8 byte-order mark stays where it is; the header after it is found
        HostileCase{"UTF-8 byte-order mark", "\xEF\xBB\xBF" "CFUNCTION Demo\r\n0\r\nEND CFUNCTION\r\n",
                    "\xEF\xBB\xBF" "CFUNCTION Demo\r\n" + NewBody + "END CFUNCTION\r\n", ""},
        HostileCase{"UTF-8 byte-order mark alone", "\xEF\xBB\xBF",
                    "\xEF\xBB\xBF" "CFUNCTION Demo\r\n" + NewBody + "END CFUNCTION\r\n", ""},
        // text whose characters are not bytes, or whose lines could be counted two ways
        HostileCase{"CR line ends", "10 X=1\rCFUNCTION Demo\r0\rEND CFUNCTION\r", std::nullopt,
                    "p.bas:1: this line ends in a CR alone; save the program with CR LF or LF line ends, which elf2bas reads"},
        HostileCase{"a lone CR later", "10 X=1\r\n20 Y=2\r30\r\n", std::nullopt,
                    "p.bas:2: this line ends in a CR alone; save the program with CR LF or LF line ends, which elf2bas reads"},
        HostileCase{"UTF-16LE with mark", "\xFF\xFE" "C\0S\0"s, std::nullopt,
                    "p.bas: it is saved as UTF-16 (little-endian)" + SaveAs},
        HostileCase{"UTF-16BE with mark", "\xFE\xFF\0C\0S"s, std::nullopt, "p.bas: it is saved as UTF-16 (big-endian)" + SaveAs},
        HostileCase{"UTF-16LE without mark", "C\0S\0U\0B\0"s, std::nullopt,
                    "p.bas: it is saved as UTF-16 (little-endian)" + SaveAs},
        HostileCase{"UTF-16BE without mark", "\0C\0S"s, std::nullopt, "p.bas: it is saved as UTF-16 (big-endian)" + SaveAs},
        HostileCase{"UTF-32LE with mark", "\xFF\xFE\0\0C\0\0\0"s, std::nullopt,
                    "p.bas: it is saved as UTF-32 (little-endian)" + SaveAs},
        HostileCase{"UTF-32BE without mark", "\0\0\0C\0\0\0S"s, std::nullopt,
                    "p.bas: it is saved as UTF-32 (big-endian)" + SaveAs},
        HostileCase{"a NUL later", "10 X=1\n20 \0\n"s, std::nullopt,
                    "p.bas:2: a NUL byte, which no BASIC text holds (is the program saved as UTF-16?)"},
        // the interpreter would take one of two blocks of one name: which one, nobody knows
        HostileCase{"two blocks of one name", "CFUNCTION Demo\n0\nEND CFUNCTION\nx\ncfunction DEMO\nEND CFUNCTION\n",
                    std::nullopt, "p.bas:5: a second block named DEMO: the first begins on line 1"}));

TEST(HostileConversion, AConversionWithoutBlocksPutsNothingInAndSaysSo) {
    // What a file for another machine gives: the words without keyword and END line.
    const program::ProgramUpdate result =
        program::updateProgram("10 X=1\n", "'File t_CSUB.bas Written x\n\r\nDemo\r\n    00000001\r\n", {false, true});
    ASSERT_EQ(result.problems.size(), 1u);
    EXPECT_EQ(narrow(program::problemLine(u"p.bas", result.problems[0])),
              "p.bas: the conversion wrote no CSUB or CFUNCTION block to put into it; the program is left as it was");
}

}  // namespace
