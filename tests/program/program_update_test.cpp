// Putting a conversion's blocks into a program: what is replaced, what is added, what stays,
// and how a stale block is described.
#include "program/program_update.h"

#include <gtest/gtest.h>

#include <string>

#include "program/program_reader.h"
#include "program/program_report.h"
#include "support/test_files.h"

namespace {

using program::BlockOutcome;
using program::ProgramUpdate;
using program::UpdateRules;

// A JOIN conversion as generate writes it: two blocks, the second with a comment on its header
// line, and a word run that fills its line.
const std::string JoinConversion =
    "'File t_CSUB.bas Written Sat Mar 09 14:05:07 2024\n\r\n\r\n"
    "CSUB  alpha   \r\n    00000000\r\n    11111111 22222222 \r\nEND CSUB\r\n"
    "CSUB  beta     ' Call Format for CSUB is \"  beta INTEGER \"\r\n    00000000\r\n    33333333 \r\nEND CSUB\r\n"
    "\r\n";

// A MERGE conversion with its comment on the line above the header and its 'main line.
const std::string MergeConversion =
    "'File t_CSUB.bas Written Sat Mar 09 14:05:07 2024\n\r\n"
    "' Call Format for CSUB is \"  Demo INTEGER, FLOAT \"\r\n"
    "CSUB Demo\r\n    00000001\r\n    AAAAAAAA  \r\n     'main \r\n    BBBBBBBB \r\nEND CSUB";

// The second rule stays true here; RefusesABlockOfTheOtherKindAndNamesTheOption passes false to
// get the other wording of its message.
ProgramUpdate update(const std::string& program, const std::string& conversion, bool withComments = false) {
    return program::updateProgram(program, conversion, UpdateRules{withComments, true});
}

// One line per block in the order of result.blocks, which is the conversion's order and not the
// program's: alpha comes before beta even where it stands further down.
std::string outcomes(const ProgramUpdate& result) {
    std::string text;
    for (const auto& block : result.blocks) text += narrow(program::outcomeLine(u"p.bas", block)) + "\n";
    return text;
}

// Describes what was out of date before the update. Unchanged blocks are skipped, so an empty
// string means that nothing was stale.
std::string staleness(const ProgramUpdate& result) {
    std::string text;
    for (const auto& block : result.blocks) {
        if (block.outcome != BlockOutcome::Unchanged) text += narrow(program::staleLine(u"p.bas", block)) + "\n";
    }
    return text;
}

// The bytes around the body are the point of this test: the typed header, the oddly cased END line
// with its comment, a keyword inside a string and a byte that is not UTF-8 must all come through.
// Beta has its words on one line where the conversion uses two, and still counts as unchanged.
TEST(ProgramUpdate, ReplacesTheBodyInTheProgramsLineEndsAndKeepsEveryOtherByte) {
    const std::string before = "10 REM mine\nCSUB alpha INTEGER ' typed by hand\n  DEADBEEF\n   End Csub ' here\n";
    const std::string after = "20 PRINT \"CSUB alpha\"\n\xe9\n";
    const ProgramUpdate result = update(before + after + "CSUB beta\n    00000000 33333333\nEND CSUB", JoinConversion);
    ASSERT_FALSE(result.failed());
    EXPECT_EQ(result.updatedText,
              "10 REM mine\nCSUB alpha INTEGER ' typed by hand\n    00000000\n    11111111 22222222 \n   End Csub ' here\n" +
                  after + "CSUB beta\n    00000000 33333333\nEND CSUB");
    EXPECT_EQ(outcomes(result), "p.bas:2-5: updated CSUB alpha\np.bas:8-10: unchanged CSUB beta\n");
}

TEST(ProgramUpdate, WritesCrLfIntoACrLfProgram) {
    const ProgramUpdate result = update("CSUB alpha\r\n1\r\nEND CSUB\r\n", JoinConversion);
    // The first 60 characters are exactly the alpha block, 12 + 14 + 24 + 10 with the line ends;
    // the beta block added after it is left out of the comparison.
    EXPECT_EQ(result.updatedText.substr(0, 60), "CSUB alpha\r\n    00000000\r\n    11111111 22222222 \r\nEND CSUB\r\n");
}

// Line breaks, blanks, comments, mixed line ends and the case of the name do not make a block
// stale. The text must then come back byte for byte, without a line end added after the last line.
TEST(ProgramUpdate, ComparesWordsNotLineBreaks) {
    const std::string program =
        "CSUB alpha\n00000000 11111111\n\t22222222 ' mine\nEND CSUB\r\ncsub BETA\n 00000000\n\n 33333333\nend csub";
    const ProgramUpdate result = update(program, JoinConversion);
    EXPECT_TRUE(result.upToDate());
    EXPECT_EQ(result.updatedText, program);
    EXPECT_EQ(staleness(result), "");
}

TEST(ProgramUpdate, AddsMissingBlocksAtTheEndAsTheConversionWritesThem) {
    // The last line has no line end: one comes first, in the program's style.
    const ProgramUpdate result = update("10 PRINT 1\n20 END", JoinConversion);
    // The conversion's CR LF becomes the program's LF, and its "'File" line and blank lines are
    // not copied; only the blocks are.
    EXPECT_EQ(result.updatedText,
              "10 PRINT 1\n20 END\n"
              "CSUB  alpha   \n    00000000\n    11111111 22222222 \nEND CSUB\n"
              "CSUB  beta     ' Call Format for CSUB is \"  beta INTEGER \"\n    00000000\n    33333333 \nEND CSUB\n");
    EXPECT_EQ(outcomes(result), "p.bas:3-6: added CSUB alpha\np.bas:7-10: added CSUB beta\n");
    // A missing block is placed on the line after the program's last one, here 3 of a program of 2
    // lines. Both blocks get that number, as staleness speaks of the program before anything was
    // added.
    EXPECT_EQ(staleness(result), "p.bas:3: CSUB alpha is missing\np.bas:3: CSUB beta is missing\n");
}

TEST(ProgramUpdate, AddsAMergeBlockWithTheCommentLineAboveItsHeader) {
    // An empty program has no line ends to follow, so the conversion's CR LF stays. The last END
    // CSUB gets a line end although the conversion's text stops without one.
    EXPECT_EQ(update("", MergeConversion).updatedText,
              "' Call Format for CSUB is \"  Demo INTEGER, FLOAT \"\r\n"
              "CSUB Demo\r\n    00000001\r\n    AAAAAAAA  \r\n     'main \r\n    BBBBBBBB \r\nEND CSUB\r\n");
    // The five characters are x, CR, LF, the comment mark and a blank: the comment line follows at
    // once, with no empty line between.
    EXPECT_EQ(update("x\r\n", MergeConversion).updatedText.substr(0, 5), "x\r\n' ");
}

TEST(ProgramUpdate, LeavesBlocksOfOtherExtensionsAlone) {
    const std::string program = "CFUNCTION other\nABCDEF01\nEND CFUNCTION\nCSUB beta\n00000000\n33333333\nEND CSUB\n";
    const ProgramUpdate result = update(program, JoinConversion);
    // Comparing the whole length of the old program shows that the block unknown to the conversion
    // is untouched and that alpha was only appended behind it.
    EXPECT_EQ(result.updatedText.substr(0, program.size()), program);
    EXPECT_EQ(outcomes(result), "p.bas:8-11: added CSUB alpha\np.bas:4-7: unchanged CSUB beta\n");
}

// Runs one program under both rules. Without comments an outdated call format does not count, so
// the program is up to date; with them the same text is stale though its words match. The last
// check feeds the result back in, which must change nothing more.
TEST(ProgramUpdate, ReplacesCallFormatCommentsOnlyWithComments) {
    const std::string program =
        "' Call Format for CSUB is \"  Demo OLD \"\nCSUB Demo INTEGER, FLOAT\n00000001 AAAAAAAA BBBBBBBB\nEND CSUB\n";
    const std::string fresh =
        "' Call Format for CSUB is \"  Demo INTEGER, FLOAT \"\nCSUB Demo INTEGER, FLOAT\n00000001 AAAAAAAA BBBBBBBB\n"
        "END CSUB\n";
    EXPECT_TRUE(update(program, MergeConversion).upToDate());
    const ProgramUpdate result = update(program, MergeConversion, true);
    EXPECT_EQ(result.updatedText, fresh);
    // The line named is the comment's (1), not that of the header below it (2).
    EXPECT_EQ(staleness(result), "p.bas:1: CSUB Demo: the call-format comment is not the one the C source gives\n");
    EXPECT_TRUE(update(fresh, MergeConversion, true).upToDate());

    // On the header line, from the mark to the line end; a block without one gets none.
    const ProgramUpdate join = update(
        "CSUB alpha\n00000000 11111111 22222222\nEND CSUB\n"
        "CSUB beta ' Call Format for CSUB is \"  beta \"\r\n00000000 33333333\nEND CSUB\n",
        JoinConversion, true);
    // Only the comment's text is exchanged: beta's header line keeps its CR LF among lines that
    // end in LF.
    EXPECT_EQ(join.updatedText,
              "CSUB alpha\n00000000 11111111 22222222\nEND CSUB\n"
              "CSUB beta ' Call Format for CSUB is \"  beta INTEGER \"\r\n00000000 33333333\nEND CSUB\n");
}

TEST(ProgramUpdate, NamesTheFirstWordThatDiffers) {
    const ProgramUpdate result =
        update("CSUB alpha\n00000000\n11111111 2222222F\nEND CSUB\nCSUB beta\n00000000\n33333333 44444444\nEND CSUB\n"
               "CFUNCTION x\nEND CFUNCTION\n",
               JoinConversion);
    EXPECT_FALSE(result.upToDate());
    EXPECT_EQ(staleness(result),
              "p.bas:3: CSUB alpha: word 3 is 2222222F here, 22222222 expected\n"
              "p.bas:7: CSUB beta: word 3 is 44444444 here, none expected\n");
    const ProgramUpdate shorter = update("CSUB alpha\n00000000\nEND CSUB\n", JoinConversion);
    EXPECT_EQ(staleness(shorter),
              "p.bas:3: CSUB alpha: word 2 is missing here, 11111111 expected\np.bas:4: CSUB beta is missing\n");
}

// Where the blocks stand after an update is told from the edits, without reading the update;
// read anew, the updated program has them in the same places.
TEST(ProgramUpdate, PlacesEachBlockWhereTheUpdatedProgramHasIt) {
    // In the first program alpha shrinks from four body lines to two and stands at 2-5, which
    // moves beta's header up from 9 to 7. In the second, beta comes first and alpha grows from an
    // empty body to 5-8, so a shift must follow the order in the program, not that of the
    // conversion.
    const std::string programs[] = {
        // bodies that grow and shrink, a comment replaced on a header line, LF and CR LF lines
        "\xEF\xBB\xBF" "10 REM x\nCSUB alpha\n1\n2\n3\n4\nEND CSUB\n20 REM y\r\n"
        "CSUB beta ' Call Format for CSUB is \"  beta \"\r\n\nEND CSUB ' done\n30 END",
        "CSUB beta\n00000000 33333333\nEND CSUB\nCSUB alpha\nEND CSUB\n",
        "CSUB alpha\r\n    00000000\r\n    11111111 22222222 \r\nEND CSUB\r\nCSUB beta\r\n0\r\nEND CSUB",
    };
    for (const std::string& program : programs) {
        SCOPED_TRACE(program);
        const ProgramUpdate result = update(program, JoinConversion, true);
        ASSERT_FALSE(result.failed());
        // The loop variable is also called program, but a name before :: is looked up only among
        // namespaces, types and templates, so this still means the namespace.
        const program::ProgramReading updated = program::readProgram(result.updatedText);
        for (const auto& block : result.blocks) {
            const program::ProgramBlock* found = updated.find(block.name);
            ASSERT_NE(found, nullptr);
            // The update's lines count from 1 and the reader's from 0, hence the + 1.
            EXPECT_EQ(block.firstLine, found->headerLine + 1) << block.name;
            EXPECT_EQ(block.lastLine, found->endLine + 1) << block.name;
        }
    }
}

// A program text given up to the update becomes the result when nothing changes; whether it
// changes or not, with both texts read on their own, the result is the one a copy gives, short
// texts that fit in the string itself and a program refused included.
TEST(ProgramUpdate, AProgramGivenUpIsUpdatedAsACopyIs) {
    const std::string emptyBlock = "CSUB f\nEND CSUB\n";
    // In order: nothing changes, one body changes, both blocks are added, a short text stays as it
    // is, a short text gets a block, and a refusal. Short texts matter because a string that holds
    // its characters inside itself has them at another address once moved, so views into the old
    // place would no longer hold.
    const std::pair<std::string, std::string> cases[] = {
        {"CSUB alpha\n00000000 11111111\n\t22222222\nEND CSUB\nCSUB beta\n 00000000 33333333\nEND CSUB", JoinConversion},
        {"CSUB alpha\n1\nEND CSUB\nCSUB beta\n 00000000 33333333\nEND CSUB", JoinConversion},
        {"10 PRINT 1\n20 END", JoinConversion},
        {"CSUB f\nEND CSUB", emptyBlock},
        {"x", emptyBlock},
        {"CSUB f\rEND CSUB\n", emptyBlock},  // a CR alone: refused
    };
    for (const auto& [program, conversion] : cases) {
        SCOPED_TRACE(program);
        const ProgramUpdate copied = update(program, conversion);
        // Not const, as the update may take the text out of it; read must not be used for its text
        // afterwards. The conversion's reading stays const.
        program::TextReading read(program);
        const program::TextReading converted(conversion);
        const ProgramUpdate given = program::updateTakenProgram(read, converted, UpdateRules{false, true});
        EXPECT_EQ(given.updatedText, copied.updatedText);
        EXPECT_EQ(outcomes(given), outcomes(copied));
        EXPECT_EQ(given.upToDate(), copied.upToDate());
        // Equal counts cover the refused program too, where both ways must report the problem.
        EXPECT_EQ(given.problems.size(), copied.problems.size());
    }
}

TEST(ProgramUpdate, RefusesABlockOfTheOtherKindAndNamesTheOption) {
    const std::string program = "x\nCFUNCTION alpha\nEND CFUNCTION\n";
    const ProgramUpdate result = update(program, JoinConversion);
    ASSERT_EQ(result.problems.size(), 1u);
    EXPECT_EQ(narrow(program::problemLine(u"p.bas", result.problems[0])),
              "p.bas:2: alpha is a CFUNCTION block here, but the conversion writes CSUB blocks; "
              "-f/--cfunction writes CFUNCTION blocks");
    EXPECT_TRUE(result.updatedText.empty());
    // The same program and conversion with the second rule false: still refused, but the message
    // no longer offers -f/--cfunction.
    const ProgramUpdate cmm2 = program::updateProgram(program, JoinConversion, UpdateRules{false, false});
    ASSERT_EQ(cmm2.problems.size(), 1u);
    EXPECT_EQ(cmm2.problems[0].message,
              "alpha is a CFUNCTION block here, but the conversion writes CSUB blocks; a CMM2 file always gets CSUB "
              "blocks");
}

TEST(ProgramUpdate, ProblemsOfTheProgramOrTheConversionStopIt) {
    EXPECT_EQ(update("CSUB alpha\n", JoinConversion).problems.size(), 1u);
    // Mistakes in the conversion go to a list of their own, since their line numbers count in the
    // conversion's text and not in p.bas. The names f and F clash because case is ignored.
    const ProgramUpdate twice = update("", "CSUB f\nEND CSUB\nCSUB F\nEND CSUB\n");
    ASSERT_EQ(twice.conversionProblems.size(), 1u);
    EXPECT_EQ(narrow(program::conversionProblemLine(twice.conversionProblems[0])),
              "elf2bas: the conversion's text, line 3: a second block named F: the first begins on line 1");
    EXPECT_EQ(narrow(program::problemLine(u"p.bas", {0, "cannot be read"})), "p.bas: cannot be read");
}

}  // namespace
