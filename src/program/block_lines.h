#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// The two lines that bound a block in a BASIC program: the header line (`CSUB name ...` or
// `CFUNCTION name ...`) and its end line (`END CSUB`, `END CFUNCTION`). Keywords and names
// are ASCII and compared without regard to case, as the interpreter compares them.
namespace program {

enum class BlockKeyword { CSub, CFunction };

std::string_view keywordText(BlockKeyword keyword);

struct BlockHeader {
    BlockKeyword keyword;
    std::string_view name;
};

// The header a line holds: optional blanks or tabs, the keyword, blanks or tabs, the name up
// to a blank, tab, '(', ',', ''' or the line end. A comment, a REM or a keyword later in the
// line is no header.
std::optional<BlockHeader> readHeader(std::string_view line);

// A header where the interpreter may see one but elf2bas reads none: after a line number
// ("20 CFUNCTION Demo"), or as a later statement of a line ("x = 1 : CFUNCTION Demo"). A ':' in
// a string, or after a ' comment or a REM, parts no statements.
struct HiddenHeader {
    BlockHeader header;
    std::string_view lineNumber;  // empty: after a ':'
};

std::optional<HiddenHeader> readHiddenHeader(std::string_view line);

// Whether the line ends a block of that keyword: optional blanks, END, blanks, the keyword,
// and then nothing, or blanks, or a ' comment, a REM or a ':' and what follows it.
bool isEndLine(std::string_view line, BlockKeyword keyword);

// Whether the line may stand in a block's body: hexadecimal words parted by blanks or tabs,
// and perhaps a ' comment (the 'main line is one).
bool isBodyLine(std::string_view line);

// Whether the line begins with the word END, as a line meant to end a block does.
bool beginsWithEnd(std::string_view line);

// The value of a word of a body: one to eight hexadecimal digits, in either case.
std::optional<std::uint32_t> hexWordValue(std::string_view word);

bool sameName(std::string_view first, std::string_view second);

}  // namespace program
