#include "callformat/no_arg_definition.h"

#include <vector>

#include "callformat/pattern_space.h"

namespace callformat {

namespace {

constexpr std::u16string_view VoidWord = u"void";
constexpr std::u16string_view OpenParenthesis = u"(";
constexpr std::u16string_view CloseParenthesis = u")";

// The positions of the line at which some way of matching the pattern read so far can end.
// The pattern is a sequence of space runs, optional words and fixed texts anchored at the
// start of the line; following it piece by piece over all these positions at once decides it
// exactly, whatever the name holds (blanks, "void", parentheses), without backtracking.
struct PrefixEnds {
    explicit PrefixEnds(std::u16string_view line) : line(line), at(line.size() + 1, 0) { at[0] = 1; }

    std::u16string_view line;
    std::vector<char> at;
    std::size_t first = 0;
    std::size_t last = 0;
    bool none = false;

    void spaceRun() {
        for (std::size_t p = first; !none && p <= last; ++p) {
            if (at[p] && p < line.size() && isPatternSpace(line[p])) {
                at[p + 1] = 1;
                if (p + 1 > last) last = p + 1;
            }
        }
    }

    void text(std::u16string_view piece, bool optional) {
        if (none) return;
        std::vector<char> after(at.size(), 0);
        std::size_t newFirst = at.size();
        std::size_t newLast = 0;
        auto mark = [&](std::size_t p) {
            after[p] = 1;
            if (p < newFirst) newFirst = p;
            if (p > newLast) newLast = p;
        };
        for (std::size_t p = first; p <= last; ++p) {
            if (!at[p]) continue;
            if (optional) mark(p);
            if (line.substr(p, piece.size()) == piece) mark(p + piece.size());
        }
        at.swap(after);
        none = newFirst == at.size();
        first = newFirst;
        last = newLast;
    }
};

}  // namespace

bool isNoArgDefinition(std::u16string_view line, std::u16string_view name) {
    if (line.find(name) == std::u16string_view::npos) return false;
    PrefixEnds ends(line);
    ends.spaceRun();
    ends.text(VoidWord, true);
    ends.spaceRun();
    ends.text(name, false);
    ends.spaceRun();
    ends.text(OpenParenthesis, false);
    ends.spaceRun();
    ends.text(VoidWord, true);
    ends.spaceRun();
    ends.text(CloseParenthesis, false);
    return !ends.none;
}

}  // namespace callformat
