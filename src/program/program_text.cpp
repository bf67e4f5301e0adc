/*
 * Finds the first reason why a program's text must not be taken apart line by line. unsafeText
 * looks for a wide encoding, then for a NUL byte, then for a CR without an LF, and returns the
 * first of these as a problem, or nothing when the reader may go on.
 */
#include "program/program_text.h"

#include <algorithm>
#include <string>

namespace program {
namespace {

constexpr std::string_view SavedAsStart = "it is saved as ";
constexpr std::string_view SaveAsEnd = "; save it as UTF-8 or ASCII, which elf2bas reads";
constexpr std::string_view NulByte = "a NUL byte, which no BASIC text holds (is the program saved as UTF-16?)";
constexpr std::string_view LoneCr =
    "this line ends in a CR alone; save the program with CR LF or LF line ends, which elf2bas reads";
constexpr char Nul = '\0';
constexpr char CarriageReturn = '\r';
constexpr char LineFeed = '\n';

struct Encoding {
    std::string_view mark;  // the byte-order mark, or the NUL pattern of an ASCII first character
    std::string_view name;
};

// The marks of four bytes come first: FF FE begins UTF-16LE and UTF-32LE alike.
constexpr std::string_view Utf32LeMark("\xFF\xFE\0\0", 4);
// The length is given because the mark begins with NULs: measured as a C string it would be empty,
// and every text starts with an empty mark.
constexpr std::string_view Utf32BeMark("\0\0\xFE\xFF", 4);
// encodingByNuls picks names by their index here, so a change of order must be made there too.
constexpr Encoding ByteOrderMarks[] = {
    {Utf32LeMark, "UTF-32 (little-endian)"},
    {Utf32BeMark, "UTF-32 (big-endian)"},
    {"\xFF\xFE", "UTF-16 (little-endian)"},
    {"\xFE\xFF", "UTF-16 (big-endian)"},
};

// Where the NULs of an ASCII first character stand without a mark.
std::optional<std::string_view> encodingByNuls(std::string_view text) {
    const auto nul = [&text](std::size_t at) { return at < text.size() && text[at] == Nul; };
    // A single NUL byte would otherwise match the last pattern below, as nul is false past the
    // end.
    if (text.size() < 2) return std::nullopt;
    if (!nul(0) && nul(1) && nul(2) && nul(3)) return ByteOrderMarks[0].name;
    // The size is tested because a missing fourth byte would also make !nul(3) true. The bytes 00
    // 00 00 41 match.
    if (nul(0) && nul(1) && nul(2) && text.size() > 3 && !nul(3)) return ByteOrderMarks[1].name;
    if (!nul(0) && nul(1)) return ByteOrderMarks[2].name;
    if (nul(0) && !nul(1)) return ByteOrderMarks[3].name;
    return std::nullopt;
}

std::optional<std::string_view> wideEncoding(std::string_view text) {
    for (const Encoding& encoding : ByteOrderMarks) {
        if (text.starts_with(encoding.mark)) return encoding.name;
    }
    return encodingByNuls(text);
}

std::size_t lineOf(std::string_view text, std::size_t at) {
    return static_cast<std::size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), LineFeed)) + 1;
}

std::optional<std::size_t> loneCr(std::string_view text) {
    for (std::size_t at = text.find(CarriageReturn); at != std::string_view::npos; at = text.find(CarriageReturn, at + 1)) {
        // A CR as the very last byte counts as alone; testing that first also keeps at + 1 inside
        // the text.
        if (at + 1 == text.size() || text[at + 1] != LineFeed) return at;
    }
    return std::nullopt;
}

}  // namespace

std::optional<ProgramProblem> unsafeText(std::string_view text) {
    if (const std::optional<std::string_view> encoding = wideEncoding(text)) {
        return ProgramProblem{0, std::string(SavedAsStart) + std::string(*encoding) + std::string(SaveAsEnd)};
    }
    if (const std::size_t nul = text.find(Nul); nul != std::string_view::npos) {
        return ProgramProblem{lineOf(text, nul), std::string(NulByte)};
    }
    if (const std::optional<std::size_t> cr = loneCr(text)) return ProgramProblem{lineOf(text, *cr), std::string(LoneCr)};
    return std::nullopt;
}

}  // namespace program
