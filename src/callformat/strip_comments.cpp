#include "callformat/strip_comments.h"

namespace callformat {

bool inBlockComment = false;

namespace {

constexpr std::u16string_view LineCommentMark = u"//";
constexpr std::u16string_view BlockCommentOpen = u"/*";
constexpr std::u16string_view BlockCommentClose = u"*/";
// A line with more block comments keeps the ones after this many.
constexpr int MaxBlockCommentPasses = 20;
constexpr auto NotFound = std::u16string::npos;

// The character just ahead of "//" goes with the comment.
void cutLineComment(std::u16string& text) {
    const std::size_t start = text.find(LineCommentMark);
    if (start != NotFound) text.resize(start == 0 ? 0 : start - 1);
}

// One pass over the line; returns whether another pass may find more to remove.
bool removeBlockComment(std::u16string& text, bool& commentOpen) {
    const std::size_t start = commentOpen ? 0 : text.find(BlockCommentOpen);
    const std::size_t end = text.find(BlockCommentClose);
    commentOpen = end == NotFound && (commentOpen || start != NotFound);
    if (start != NotFound && end != NotFound && end >= start) {
        text.erase(start, end + BlockCommentClose.size() - start);
        return true;
    }
    if (start != NotFound && end == NotFound) {
        // The character just ahead of "/*" gives way to a blank, so that the words around an
        // opening comment stay apart.
        if (start == 0) {
            text.clear();
        } else {
            text.resize(start - 1);
            text.push_back(u' ');
        }
    }
    // Otherwise nothing is open, or a "*/" closes no comment: that text stays as it is.
    return false;
}

}  // namespace

void resetCommentState() { inBlockComment = false; }

std::u16string cleanLine(std::u16string_view line, bool& commentOpen) {
    std::u16string text(line);
    cutLineComment(text);
    for (int pass = 0; pass < MaxBlockCommentPasses; ++pass) {
        if (!removeBlockComment(text, commentOpen)) break;
    }
    return text;
}

std::u16string stripComments(const std::u16string& line) { return cleanLine(line, inBlockComment); }

}  // namespace callformat
