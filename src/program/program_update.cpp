#include "program/program_update.h"

#include <algorithm>

#include "program/call_format_place.h"
#include "program/program_text.h"

namespace program {
namespace {

constexpr std::string_view KindHereMiddle = " block here, but the conversion writes ";
constexpr std::string_view KindHereEnd = " blocks";
constexpr std::string_view OtherKindStart = "; -";
constexpr std::string_view CSubOption = "s/--csub";
constexpr std::string_view CFunctionOption = "f/--cfunction";
constexpr std::string_view OtherKindMiddle = " writes ";
constexpr std::string_view OnlyCSubEnd = "; a CMM2 file always gets CSUB blocks";
constexpr std::string_view IsA = " is a ";
constexpr std::string_view NoBlockConverted =
    "the conversion wrote no CSUB or CFUNCTION block to put into it; the program is left as it was";

// A byte range of the program and what takes its place.
struct Edit {
    std::size_t begin;
    std::size_t end;
    std::string replacement;
};

std::string kindProblem(const ProgramBlock& found, BlockKeyword expected, const UpdateRules& rules) {
    std::string message(found.name);
    message += IsA;
    message += keywordText(found.keyword);
    message += KindHereMiddle;
    message += keywordText(expected);
    message += KindHereEnd;
    if (!rules.otherKindPossible) return message += OnlyCSubEnd;
    message += OtherKindStart;
    message += found.keyword == BlockKeyword::CSub ? CSubOption : CFunctionOption;
    message += OtherKindMiddle;
    message += keywordText(found.keyword);
    return message += KindHereEnd;
}

// Whether every line from first to last (both included) ends in lineEnd.
bool allEndIn(const ProgramReading& reading, std::size_t first, std::size_t last, std::string_view lineEnd) {
    for (std::size_t line = first; line <= last; ++line) {
        const ProgramLine& place = reading.lines[line];
        if (place.end - place.contentEnd != lineEnd.size()) return false;
    }
    return true;
}

// The lines from first to last (indices, both included), each ended with the program's line end.
// Where they end so already, as a conversion's lines do in a CR LF program, they are one piece
// of the text.
std::string linesWithEnd(const ProgramReading& reading, std::size_t first, std::size_t last, std::string_view lineEnd) {
    if (allEndIn(reading, first, last, lineEnd)) {
        return std::string(reading.text.substr(reading.lines[first].begin, reading.lines[last].end - reading.lines[first].begin));
    }
    std::string text;
    for (std::size_t line = first; line <= last; ++line) {
        text += reading.lineText(line);
        text += lineEnd;
    }
    return text;
}

struct Updater {
    const ProgramReading& program;
    const ProgramReading& conversion;
    const UpdateRules& rules;
    std::string_view lineEnd;
    ProgramUpdate& update;
    std::vector<Edit> edits;
    std::string added;

    void replaceBody(const ProgramBlock& found, const ProgramBlock& wanted) {
        std::string body;
        if (wanted.endLine > wanted.headerLine + 1) {
            body = linesWithEnd(conversion, wanted.headerLine + 1, wanted.endLine - 1, lineEnd);
        }
        edits.push_back({program.lines[found.headerLine].end, program.lines[found.endLine].begin, std::move(body)});
    }

    void compareWords(const ProgramBlock& found, const ProgramBlock& wanted, BlockResult& result) {
        if (sameBodyLines(found, wanted)) return;  // the same lines hold the same words
        result.difference = firstDifference(program, found, conversion, wanted);
        if (!result.difference) return;
        result.staleLine = result.difference->foundLine.value_or(found.endLine) + 1;
        result.outcome = BlockOutcome::Updated;
        replaceBody(found, wanted);
    }

    // A block that an earlier update wrote holds the conversion's lines as they are, and is
    // known to be up to date without its words being read.
    bool sameBodyLines(const ProgramBlock& found, const ProgramBlock& wanted) const {
        if (found.endLine - found.headerLine != wanted.endLine - wanted.headerLine) return false;
        for (std::size_t line = 1; found.headerLine + line < found.endLine; ++line) {
            if (program.lineText(found.headerLine + line) != conversion.lineText(wanted.headerLine + line)) return false;
        }
        return true;
    }

    // The comment is replaced where the program has one; none is added to a block it holds.
    void compareComment(const ProgramBlock& found, const ProgramBlock& wanted, BlockResult& result) {
        const std::optional<CommentPlace> have = callFormatComment(program, found);
        const std::optional<CommentPlace> want = callFormatComment(conversion, wanted);
        if (!have || !want) return;
        const std::string_view wantedText = want->text(conversion.text);
        if (have->text(program.text) == wantedText) return;
        result.commentDiffers = true;
        if (!result.difference) result.staleLine = have->line + 1;
        result.outcome = BlockOutcome::Updated;
        edits.push_back({have->begin, have->end, std::string(wantedText)});
    }

    // The block as the conversion writes it, with a MERGE comment line above its header.
    void add(const ProgramBlock& wanted, BlockResult& result) {
        result.outcome = BlockOutcome::Added;
        result.staleLine = program.lines.size() + 1;
        const std::optional<CommentPlace> above = commentLineAbove(conversion, wanted);
        added += linesWithEnd(conversion, above ? above->line : wanted.headerLine, wanted.endLine, lineEnd);
    }

    void take(const ProgramBlock& wanted) {
        BlockResult result;
        result.keyword = wanted.keyword;
        result.name = wanted.name;
        const ProgramBlock* found = program.find(wanted.name);
        if (found == nullptr) {
            add(wanted, result);
        } else if (found->keyword != wanted.keyword) {
            update.problems.push_back({found->headerLine + 1, kindProblem(*found, wanted.keyword, rules)});
        } else {
            compareWords(*found, wanted, result);
            if (rules.withComments) compareComment(*found, wanted, result);
        }
        update.blocks.push_back(std::move(result));
    }

    // Where each block stands in the updated program when no block was added: its lines move by
    // the lines that the edits before them put in or take out (the edits are in order).
    void placeEditedBlocks() {
        std::vector<std::size_t> editEnds;
        std::vector<std::ptrdiff_t> shiftAfter;  // lines moved by the edits up to each one
        std::ptrdiff_t shift = 0;
        for (const Edit& edit : edits) {
            const std::string_view replaced = program.text.substr(edit.begin, edit.end - edit.begin);
            shift += std::count(edit.replacement.begin(), edit.replacement.end(), '\n') -
                     std::count(replaced.begin(), replaced.end(), '\n');
            editEnds.push_back(edit.end);
            shiftAfter.push_back(shift);
        }
        const auto movedLine = [&](std::size_t line) {
            const std::size_t start = program.lines[line].begin;
            const auto before = std::upper_bound(editEnds.begin(), editEnds.end(), start) - editEnds.begin();
            const std::ptrdiff_t moved = before == 0 ? 0 : shiftAfter[static_cast<std::size_t>(before - 1)];
            return static_cast<std::size_t>(static_cast<std::ptrdiff_t>(line) + moved) + 1;
        };
        for (BlockResult& result : update.blocks) {
            const ProgramBlock* block = program.find(result.name);
            if (block == nullptr) continue;
            result.firstLine = movedLine(block->headerLine);
            result.lastLine = movedLine(block->endLine);
        }
    }

    std::string spliced() {
        std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.begin < b.begin; });
        std::string text;
        text.reserve(program.text.size() + added.size());
        std::size_t kept = 0;
        for (const Edit& edit : edits) {
            text += program.text.substr(kept, edit.begin - kept);
            text += edit.replacement;
            kept = edit.end;
        }
        text += program.text.substr(kept);
        if (!added.empty() && !program.lines.empty() && !program.lines.back().hasLineEnd()) text += lineEnd;
        return text += added;
    }
};

// Where each block stands in the updated program, as read anew.
void placeBlocks(ProgramUpdate& update, const ProgramReading& updated) {
    for (BlockResult& result : update.blocks) {
        const ProgramBlock* block = updated.find(result.name);
        if (block == nullptr) continue;
        result.firstLine = block->headerLine + 1;
        result.lastLine = block->endLine + 1;
    }
}

// A program whose text the reader would take apart wrongly is left alone.
std::optional<ProgramUpdate> refusedAsUnsafe(std::string_view programText) {
    const std::optional<ProgramProblem> unsafe = unsafeText(programText);
    if (!unsafe) return std::nullopt;
    ProgramUpdate update;
    update.problems.push_back(*unsafe);
    return update;
}

// taken, when not null, holds the program text, and becomes the updated text when nothing changes.
ProgramUpdate updateWithin(std::string_view programText, const ProgramReading& program, const ProgramReading& conversion,
                           const UpdateRules& rules, std::string* taken) {
    ProgramUpdate update;
    update.problems = program.problems;
    update.conversionProblems = conversion.problems;
    // An ELF file for another machine gives words without a keyword and without an END line.
    if (conversion.blocks.empty() && conversion.problems.empty()) update.problems.push_back({0, std::string(NoBlockConverted)});
    if (update.failed()) return update;

    Updater updater{program, conversion, rules, lineEndStyle(programText, program.lines), update, {}, {}};
    for (const ProgramBlock& wanted : conversion.blocks) updater.take(wanted);
    if (update.failed()) return update;
    const bool unchanged = updater.edits.empty() && updater.added.empty();
    if (!unchanged) update.updatedText = updater.spliced();
    // Blocks that were only edited are where the edits move them; an added block is found by
    // reading the update.
    if (updater.added.empty()) {
        updater.placeEditedBlocks();
    } else {
        placeBlocks(update, readProgram(update.updatedText));
    }
    // Last, since the readings refer to the program text until here.
    if (unchanged) update.updatedText = taken != nullptr ? std::move(*taken) : std::string(programText);
    return update;
}

}  // namespace

bool ProgramUpdate::upToDate() const {
    return !failed() && std::all_of(blocks.begin(), blocks.end(),
                                    [](const BlockResult& block) { return block.outcome == BlockOutcome::Unchanged; });
}

ProgramUpdate updateProgram(std::string_view programText, std::string_view conversionText, const UpdateRules& rules) {
    if (std::optional<ProgramUpdate> refused = refusedAsUnsafe(programText)) return std::move(*refused);
    return updateWithin(programText, readProgram(programText), readProgram(conversionText), rules, nullptr);
}

ProgramUpdate updateTakenProgram(TextReading& program, const TextReading& conversion, const UpdateRules& rules) {
    if (std::optional<ProgramUpdate> refused = refusedAsUnsafe(program.text)) return std::move(*refused);
    return updateWithin(program.text, program.reading, conversion.reading, rules, &program.text);
}

}  // namespace program
