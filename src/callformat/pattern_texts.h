#pragma once
#include <string_view>

namespace callformat {

// The languages that the declaration matchers decide, written as regular expressions of the
// ECMAScript grammar with POSIX classes in bracket expressions, case-sensitive, no option set.
// Every test is a search: it succeeds when some part of the text matches.
//
// The matchers decide them without a regular-expression engine: the engine of the standard
// library recurses once per character it matches and overflows the stack on long texts, and a
// declaration whose parameter list never closes is gathered to the end of the file. The tests
// hold every matcher to these expressions.

// The C type words, tried in this order; each is found where it is followed, after optional
// white space, by "*" or "[", or directly by one blank.
inline constexpr std::u16string_view LongTypePattern =
    u"[[:space:]]*(long[[:space:]]*[*]|long[[:space:]]*[[]|[[:space:]]*long )";
inline constexpr std::u16string_view CharTypePattern =
    u"[[:space:]]*(char[[:space:]]*[*]|char[[:space:]]*[[]|[[:space:]]*char )";
inline constexpr std::u16string_view DoubleTypePattern =
    u"[[:space:]]*(double[[:space:]]*[*]|double[[:space:]]*[[]|[[:space:]]*double )";
inline constexpr std::u16string_view MmfloatTypePattern =
    u"[[:space:]]*(MMFLOAT[[:space:]]*[*]|MMFLOAT[[:space:]]*[[]|[[:space:]]*MMFLOAT )";
inline constexpr std::u16string_view FloatTypePattern =
    u"[[:space:]]*(float[[:space:]]*[*]|float[[:space:]]*[[]|[[:space:]]*float )";
inline constexpr std::u16string_view IntTypePattern =
    u"[[:space:]]*(int[[:space:]]*[*]|int[[:space:]]*[[]|[[:space:]]*int )";

// An array suffix such as "[]" or "[10]".
inline constexpr std::u16string_view ArrayPattern = u"\\[[^\\]]*\\]";

// A definition of one function with an empty parameter list; the name stands between the two
// parts with its pattern characters escaped, so that it matches literally.
inline constexpr std::u16string_view NoArgPatternHead = u"^[[:space:]]*(void)?[[:space:]]*(";
inline constexpr std::u16string_view NoArgPatternTail = u")[[:space:]]*[(][[:space:]]*(void)?[[:space:]]*[)]";

// A line of a MERGE scan that holds main's declaration (or anything else ending in "main(").
inline constexpr std::u16string_view MainDeclarationPattern = u"[[:space:]]*((main[[:space:]]*[(]))";

}  // namespace callformat
