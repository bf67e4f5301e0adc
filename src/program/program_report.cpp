/*
 * Words the lines that report problems, finished updates and stale blocks. Messages are put
 * together as bytes and widened by bytesAsText, while the program's name arrives as UTF-16 and is
 * used as it is. Lines about the program go through located, which sets name, place and message in
 * one form; problems of the conversion's text have no program to point to and get a fixed start
 * instead.
 */
#include "program/program_report.h"

namespace program {
namespace {

constexpr std::string_view Colon = ":";
constexpr std::string_view ColonBlank = ": ";
constexpr std::string_view RangeDash = "-";
constexpr std::string_view ConversionStart = "elf2bas: the conversion's text, line ";
constexpr std::string_view UpdatedWord = "updated ";
constexpr std::string_view UnchangedWord = "unchanged ";
constexpr std::string_view AddedWord = "added ";
constexpr std::string_view WordStart = "word ";
constexpr std::string_view IsWord = " is ";
constexpr std::string_view MissingWord = "missing";
constexpr std::string_view HereMiddle = " here, ";
constexpr std::string_view ExpectedEnd = " expected";
constexpr std::string_view NoneExpected = "none expected";
constexpr std::string_view CommentDiffers = "the call-format comment is not the one the C source gives";
constexpr std::string_view BlockMissing = " is missing";
constexpr char Blank = ' ';
constexpr std::string_view AfterFileName = " ";

std::string blockLabel(const BlockResult& block) {
    std::string label(keywordText(block.keyword));
    label += Blank;
    label += block.name;
    return label;
}

// An empty place leaves out the number: "demo.bas: message" against "demo.bas:12: message".
std::u16string located(std::u16string_view program, std::string_view place, std::string_view message) {
    std::u16string line(program);
    line += bytesAsText(Colon);
    line += bytesAsText(place);
    line += bytesAsText(place.empty() ? AfterFileName : ColonBlank);
    line += bytesAsText(message);
    return line;
}

std::string_view outcomeWord(BlockOutcome outcome) {
    switch (outcome) {
        case BlockOutcome::Updated:
            return UpdatedWord;
        case BlockOutcome::Unchanged:
            return UnchangedWord;
        case BlockOutcome::Added:
            // Added leaves the switch for the return below, so that every path gives a word.
            break;
    }
    return AddedWord;
}

// "word 3 is 0300F173 here, 0300F174 expected", counting the words from 1.
std::string wordDifference(const WordDifference& difference) {
    std::string text(WordStart);
    text += std::to_string(difference.index + 1);
    text += IsWord;
    // Either side may be absent when one block has more words than the other: "word 5 is missing
    // here, 0300F174 expected", or "word 5 is 0300F174 here, none expected".
    text += difference.found ? std::string_view(*difference.found) : MissingWord;
    text += HereMiddle;
    if (!difference.expected) return text += NoneExpected;
    text += *difference.expected;
    return text += ExpectedEnd;
}

}  // namespace

std::u16string bytesAsText(std::string_view bytes) {
    std::u16string text;
    text.reserve(bytes.size());
    // The cast keeps a byte above 127 in the range up to 255; where char is signed, byte E9 would
    // otherwise become FFE9.
    for (const char byte : bytes) text.push_back(static_cast<unsigned char>(byte));
    return text;
}

std::u16string problemLine(std::u16string_view program, const ProgramProblem& problem) {
    return located(program, problem.line == 0 ? std::string() : std::to_string(problem.line), problem.message);
}

std::u16string conversionProblemLine(const ProgramProblem& problem) {
    std::string line(ConversionStart);
    // Printed without a test for 0, since these problems come from the reader, which counts lines
    // from 1.
    line += std::to_string(problem.line);
    line += ColonBlank;
    line += problem.message;
    return bytesAsText(line);
}

std::u16string outcomeLine(std::u16string_view program, const BlockResult& block) {
    // These lines are counted in the updated program, whereas staleLine counts in the program as
    // it was read.
    const std::string range = std::to_string(block.firstLine) + std::string(RangeDash) + std::to_string(block.lastLine);
    return located(program, range, std::string(outcomeWord(block.outcome)) + blockLabel(block));
}

std::u16string staleLine(std::u16string_view program, const BlockResult& block) {
    std::string message = blockLabel(block);
    if (block.outcome == BlockOutcome::Added) {
        message += BlockMissing;
    } else {
        message += ColonBlank;
        // A differing word is named before a differing comment, even if both differ. The caller
        // passes no unchanged block, so one without a word difference is here because of its
        // comment.
        message += block.difference ? wordDifference(*block.difference) : std::string(CommentDiffers);
    }
    return located(program, std::to_string(block.staleLine), message);
}

}  // namespace program
