#pragma once
#include <array>
#include <string>
#include <string_view>

namespace callformat {

// One C type word and the BASIC type word it yields, with the pattern that finds it.
struct TypePattern {
    std::u16string_view pattern;
    std::u16string_view cWord;
    std::u16string_view basicWord;
};

// In the order in which they are tried: the first found decides, so "long double x" is an
// INTEGER and "unsigned char *p" a STRING.
extern const std::array<TypePattern, 6> TypePatterns;

inline constexpr std::u16string_view IntegerType = u"INTEGER";
inline constexpr std::u16string_view StringType = u"STRING";
inline constexpr std::u16string_view FloatType = u"FLOAT";
inline constexpr std::u16string_view ArraySuffix = u"()";

// Whether the text holds one C type word of the table in one of its pattern's forms.
bool holdsTypeWord(std::u16string_view text, const TypePattern& type);

// Whether the text holds an array suffix: a "[", later a "]".
bool holdsArraySuffix(std::u16string_view text);

// The BASIC type word of one parameter declaration or of a return type: "INTEGER", "STRING",
// "FLOAT" or empty, with "()" for an array. A char array is a STRING unless it is an array of
// pointers: only "char *s[]" is "STRING()".
std::u16string mapParamType(std::u16string_view text);

}  // namespace callformat
