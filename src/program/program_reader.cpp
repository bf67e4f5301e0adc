/*
 * Takes a BASIC program apart into its blocks and notes what keeps it from being read. readProgram
 * splits the text into lines and hands them to a Reader, which walks them in order and holds at
 * most one open block. A header opens a block; the matching END line closes it and files it in
 * blocks and, under its folded name, in byName. find folds the name it is given in the same way,
 * so a lookup ignores ASCII case.
 */
#include "program/program_reader.h"

#include <optional>

namespace program {
namespace {

constexpr std::string_view NoEndMiddle = " has no END ";
constexpr std::string_view EndWord = "END ";
constexpr std::string_view InsideMiddle = " begins inside ";
constexpr std::string_view OfLine = " of line ";
constexpr std::string_view SecondBlockStart = "a second block named ";
constexpr std::string_view FirstBeginsOnLine = ": the first begins on line ";
constexpr std::string_view NoEndBeforeEnd = " before this line";
constexpr std::string_view NotHexWords = ", which holds more than hex words and ' comments";
constexpr std::string_view EndNotTakenStart = ", which is not taken as one: ";
constexpr std::string_view EndNotTakenEnd = " may be followed only by blanks, a ' comment, REM or ':'";
constexpr std::string_view AfterSeparator =
    " follows a ':' and is not read as a block's header: begin a line of its own with it";
constexpr std::string_view AfterNumberStart = " follows the line number ";
constexpr std::string_view AfterNumberEnd =
    " and is not read as a block's header: write the block (its header, words and END line) without line numbers";
constexpr char Blank = ' ';

std::string blockLabel(BlockKeyword keyword, std::string_view name) {
    std::string label(keywordText(keyword));
    label += Blank;
    label += name;
    return label;
}

// Turns an index counted from 0 into the number a message shows: index 2 gives "3".
std::string lineNumber(std::size_t index) { return std::to_string(index + 1); }

struct Reader {
    ProgramReading& reading;
    // Set from a header line until its END line; whether it is set decides how take reads the next
    // line.
    std::optional<ProgramBlock> open;

    void problem(std::size_t index, std::string message) { reading.problems.push_back({index + 1, std::move(message)}); }

    void close(std::size_t endIndex) {
        // The copy is taken before open is emptied, and open is emptied on both ways out, so that
        // the line after END counts as outside a block even when the name is already taken.
        ProgramBlock block = *open;
        open.reset();
        block.endLine = endIndex;
        // blocks.size() is the index that push_back below gives this block, so nothing may be
        // added to blocks in between. emplace leaves an existing entry alone: the first block of a
        // name stays the one that find returns, and a later one is only reported, at its own
        // header. The keyword is no part of the key, so blocks of different kinds collide too.
        const auto [first, added] = reading.byName.emplace(foldedName(block.name), reading.blocks.size());
        if (!added) {
            const ProgramBlock& earlier = reading.blocks[first->second];
            problem(block.headerLine,
                    std::string(SecondBlockStart) + std::string(block.name) + std::string(FirstBeginsOnLine) +
                        lineNumber(earlier.headerLine));
            return;
        }
        reading.blocks.push_back(block);
    }

    // A line in a body that is no body line: the block's end was missed, and the line is the
    // user's, never to be replaced by words.
    void notABodyLine(std::size_t index, std::string_view line) {
        const std::string_view keyword = keywordText(open->keyword);
        std::string message = blockLabel(open->keyword, open->name) + std::string(OfLine) +
                              lineNumber(open->headerLine) + std::string(NoEndMiddle) + std::string(keyword) +
                              std::string(NoEndBeforeEnd);
        if (beginsWithEnd(line)) {
            message += EndNotTakenStart;
            message += EndWord;
            message += keyword;
            message += EndNotTakenEnd;
        } else {
            message += NotHexWords;
        }
        problem(index, std::move(message));
    }

    // A block that the update would not find, and so would add a second time.
    void hiddenHeader(std::size_t index, const HiddenHeader& hidden) {
        std::string message = blockLabel(hidden.header.keyword, hidden.header.name);
        // An empty lineNumber means that the header stood after a ':'.
        if (hidden.lineNumber.empty()) {
            message += AfterSeparator;
        } else {
            message += AfterNumberStart;
            message += hidden.lineNumber;
            message += AfterNumberEnd;
        }
        problem(index, std::move(message));
    }

    // False when the line is a header inside an open block or no line of a body, which stops
    // the reading.
    // A body line is asked after first, as most lines are one: no header or END line is also
    // a body line, since their keywords hold letters that are no hex digits.
    bool take(std::size_t index) {
        const std::string_view line = reading.lineText(index);
        if (open) {
            if (isBodyLine(line)) return true;
            if (isEndLine(line, open->keyword)) {
                close(index);
                return true;
            }
            // Asked before notABodyLine, so that a nested header is named in a message of its own.
            if (const std::optional<BlockHeader> header = readHeader(line)) {
                problem(index, blockLabel(header->keyword, header->name) + std::string(InsideMiddle) +
                                   blockLabel(open->keyword, open->name) + std::string(OfLine) +
                                   lineNumber(open->headerLine));
                return false;
            }
            notABodyLine(index, line);
            return false;
        }
        const std::optional<BlockHeader> header = readHeader(line);
        if (header) {
            // The second index only holds the place of endLine until close sets it.
            open = ProgramBlock{header->keyword, header->name, index, index};
        } else if (const std::optional<HiddenHeader> hidden = readHiddenHeader(line)) {
            // No block is opened here, so the lines that follow are read as lines outside a block.
            hiddenHeader(index, *hidden);
        }
        return true;
    }

    void run() {
        for (std::size_t index = 0; index < reading.lines.size(); ++index) {
            // Returning here skips the check below: the open block already has its problem and
            // would otherwise get a second one.
            if (!take(index)) return;
        }
        if (open) {
            problem(open->headerLine, blockLabel(open->keyword, open->name) + std::string(NoEndMiddle) +
                                          std::string(keywordText(open->keyword)));
        }
    }
};

}  // namespace

std::string foldedName(std::string_view name) {
    std::string folded(name);
    for (char& c : folded) {
        // The test covers a to z alone, whatever the locale; bytes of UTF-8 letters beyond ASCII
        // stay as they are.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return folded;
}

const ProgramBlock* ProgramReading::find(std::string_view name) const {
    const auto found = byName.find(foldedName(name));
    // The pointer leads into blocks, so it holds only until a block is added or the reading is
    // destroyed.
    return found == byName.end() ? nullptr : &blocks[found->second];
}

ProgramReading readProgram(std::string_view text) {
    ProgramReading reading;
    reading.text = text;
    reading.lines = splitLines(text);
    Reader{reading, std::nullopt}.run();
    return reading;
}

}  // namespace program
