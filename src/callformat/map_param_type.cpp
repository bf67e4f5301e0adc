/*
 * Turns C declaration text into a BASIC type word: the first table entry found gives the word, and
 * the array suffix is decided apart from it. Text without a known type word yields an empty word,
 * or "()" alone if it holds an array suffix.
 */
#include "callformat/map_param_type.h"

#include "callformat/pattern_space.h"
#include "callformat/pattern_texts.h"

namespace callformat {

namespace {

// What follows a type word, after optional white space, in a pointer or an array.
constexpr std::u16string_view PointerOrArrayMarks = u"*[";
constexpr char16_t PointerMark = u'*';

}  // namespace

const std::array<TypePattern, 6> TypePatterns = {{
    {LongTypePattern, u"long", IntegerType},
    {CharTypePattern, u"char", StringType},
    {DoubleTypePattern, u"double", FloatType},
    {MmfloatTypePattern, u"MMFLOAT", FloatType},
    {FloatTypePattern, u"float", FloatType},
    {IntTypePattern, u"int", IntegerType},
}};

bool holdsTypeWord(std::u16string_view text, const TypePattern& type) {
    return holdsWordBefore(text, type.cWord, PointerOrArrayMarks, true);
}

bool holdsArraySuffix(std::u16string_view text) {
    // The "]" must follow the first "["; what stands between them does not matter.
    const std::size_t open = text.find(u'[');
    return open != std::u16string_view::npos && text.find(u']', open + 1) != std::u16string_view::npos;
}

std::u16string mapParamType(std::u16string_view text) {
    std::u16string word;
    for (const TypePattern& type : TypePatterns) {
        if (holdsTypeWord(text, type)) {
            word = type.basicWord;
            break;
        }
    }
    const bool array = holdsArraySuffix(text);
    // "long v[10]" gives "INTEGER()", while "char s[80]" stays "STRING" because it has no "*".
    const bool suffixed = word == StringType ? array && text.find(PointerMark) != std::u16string_view::npos : array;
    if (suffixed) word += ArraySuffix;
    return word;
}

}  // namespace callformat
