/*
 * Checks three text matchers, which map a parameter to a type name, recognise a definition without
 * arguments and find main before a parenthesis. Each is held against its counterpart in the
 * straightforward namespace, which works with regular expressions: first on tables with fixed
 * answers, then on thousands of generated texts where agreement between the two is the whole test.
 * The generators use fixed seeds, so a failing text comes back on the next run.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "callformat/main_declaration.h"
#include "callformat/map_param_type.h"
#include "callformat/no_arg_definition.h"
#include "callformat/straightforward_reading.h"

using namespace callformat;

namespace {

std::string shown(std::u16string_view text) {
    std::string out;
    for (char16_t unit : text) {
        if (unit >= 0x20 && unit < 0x7F) {
            out.push_back(static_cast<char>(unit));
        } else {
            out += "\\u" + std::to_string(unit);
        }
    }
    return out;
}

TEST(MapParamTypeTest, MapsTheTypesOfTheTable) {
    // The types are found as plain characters, so Point *p gives INTEGER through the int at the
    // end of Point. long is preferred to double, which makes long double INTEGER. The array mark
    // needs a [ with a ] after it: x] long [ has them the wrong way round and gets no (), while
    // short x[4] has no type from the table and gives () alone.
    const std::vector<std::pair<std::u16string, std::u16string>> cases = {
        {u"long long *a", u"INTEGER"},
        {u" MMFLOAT *b", u"FLOAT"},
        {u"char *s", u"STRING"},
        {u"char s[]", u"STRING"},
        {u"char *s[]", u"STRING()"},
        {u"long long a[]", u"INTEGER()"},
        {u"MMFLOAT v[10]", u"FLOAT()"},
        {u"short x[4]", u"()"},
        {u"long long ", u"INTEGER"},
        {u"MMFLOAT ", u"FLOAT"},
        {u"void ", u""},
        {u"int", u""},
        {u"Point *p", u"INTEGER"},
        {u"double d", u"FLOAT"},
        {u"long double x", u"INTEGER"},
        {u"unsigned char *p", u"STRING"},
        {u"long int n", u"INTEGER"},
        {u"float\t\t[3]", u"FLOAT()"},
        {u"long\tx", u""},
        {u"x] long [", u"INTEGER"},
    };
    for (const auto& [text, type] : cases) {
        SCOPED_TRACE(shown(text));
        EXPECT_EQ(mapParamType(text), type);
        EXPECT_EQ(straightforward::mapParamType(text), type);
    }
}

TEST(IsNoArgDefinitionTest, RecognisesDefinitionsWithAnEmptyParameterList) {
    // Apart from blanks, just void may stand before the name, and it needs no blank after it, so
    // voidmain() passes while int main(void) and static void main(void) do not. Text after the
    // closing parenthesis is ignored.
    const std::vector<std::pair<std::u16string, bool>> cases = {
        {u"void main()", true},
        {u"main(void)", true},
        {u"   void  main ( void ) {", true},
        {u"voidmain()", true},
        {u"\tmain\t(\t)\tint x;", true},
        {u"int main(void)", false},
        {u"void main(int argc)", false},
        {u"void main(", false},
        {u"static void main(void)", false},
        {u"void domain()", false},
    };
    for (const auto& [line, expected] : cases) {
        SCOPED_TRACE(shown(line));
        EXPECT_EQ(isNoArgDefinition(line, u"main"), expected);
        EXPECT_EQ(straightforward::isNoArgDefinition(line, u"main"), expected);
    }
}

// Names come from the ELF file and may hold anything; they match as they are written.
TEST(IsNoArgDefinitionTest, MatchesTheNameLiterallyWhateverItHolds) {
    struct Case {
        std::u16string line;
        std::u16string name;
        bool expected;
    };
    // Characters such as . and | stand for themselves. The optional void and the blanks must also
    // be given back when the name needs them: in void() the word is the name itself, and where the
    // name is a blank and f, the second blank after void belongs to the name.
    const std::vector<Case> cases = {
        {u"a.c()", u"a.c", true},
        {u"abc()", u"a.c", false},
        {u"f(x()", u"f(x", true},
        {u"[x]()", u"[x]", true},
        {u"x()", u"[x]", false},
        {u"void void()", u"void", true},
        {u"void()", u"void", true},
        {u"void  f ()", u" f", true},
        {u"voidf()", u" f", false},
        {u"a|b()", u"a|b", true},
        {u"a()", u"a|b", false},
        {u"()", u"", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(shown(c.line) + " / " + shown(c.name));
        EXPECT_EQ(isNoArgDefinition(c.line, c.name), c.expected);
        EXPECT_EQ(straightforward::isNoArgDefinition(c.line, c.name), c.expected);
    }
}

TEST(HoldsMainDeclarationTest, FindsMainBeforeAnOpeningParenthesisAnywhere) {
    const std::vector<std::pair<std::u16string, bool>> cases = {
        {u"long long main(long long *a,", true},
        {u"x = domain(y);", true},
        {u"main \t (", true},
        {u"main", false},
        {u"main x(", false},
        {u"int mainly(void)", false},
    };
    for (const auto& [line, expected] : cases) {
        SCOPED_TRACE(shown(line));
        EXPECT_EQ(holdsMainDeclaration(line), expected);
        EXPECT_EQ(straightforward::holdsMainDeclaration(line), expected);
    }
}

// Texts made of the pieces that the patterns turn on, in every order: the matchers and the
// regular expressions must agree on each, character classes included (NBSP and NEL are no
// white space to the patterns, nor are characters beyond Latin-1).
TEST(PatternEquivalenceTest, MatchersAgreeWithTheRegularExpressionsOnGeneratedTexts) {
    // Pieces such as lon and g, or ma and in, can join into full words, and the blank is listed
    // twice so that it is drawn more often.
    std::vector<std::u16string> pieces = {
        u"long", u"char", u"double", u"MMFLOAT", u"float", u"int", u"main", u"void", u" ", u" ", u"\t", u"\v",
        u"\f",   u"\r",   u"\n",     u"*",       u"[",     u"]",   u"(",    u")",    u"x", u"lon", u"g", u"ma",
        u"in",   u",",    u"\u4e2d", u"a.c", u"f",   u"tick", u"|", u"\\",
    };
#ifndef _WIN32
    // The tool's white space is ASCII everywhere; the Windows C library's wide classes also
    // count NBSP and NEL, so there the regular expressions are no reference for them.
    pieces.insert(pieces.end(), {u"\u00a0", u"\u0085"});
#endif
    const std::vector<std::u16string> names = {u"main", u"f", u"tick", u"a.c", u"f(", u"[x", u"void", u"", u" f",
                                               u"in", u"\\", u"a|b", u"\u4e2d", u"*"};
    std::mt19937 random(1234);
    for (int round = 0; round < 6000; ++round) {
        std::u16string text;
        const int count = static_cast<int>(random() % 10);
        for (int i = 0; i < count; ++i) text += pieces[random() % pieces.size()];
        SCOPED_TRACE(shown(text));
        ASSERT_EQ(mapParamType(text), straightforward::mapParamType(text));
        ASSERT_EQ(holdsMainDeclaration(text), straightforward::holdsMainDeclaration(text));
        const std::u16string& name = names[random() % names.size()];
        // The name goes into the message because the trace holds just the text.
        ASSERT_EQ(isNoArgDefinition(text, name), straightforward::isNoArgDefinition(text, name)) << shown(name);
    }
}

TEST(PatternEquivalenceTest, NoArgDefinitionsBuiltAroundTheNameAgree) {
    const std::vector<std::u16string> names = {u"main", u"void", u" f", u"f ", u"(f)", u"v", u"voi", u"", u"a.c"};
    const std::vector<std::u16string> fillers = {u"", u" ", u"\t ", u"void", u" void ", u"x", u"(", u")"};
    std::mt19937 random(99);
    for (int round = 0; round < 4000; ++round) {
        const std::u16string& name = names[random() % names.size()];
        std::u16string line;
        // Purely random texts would rarely have the name and both parentheses in order, so the
        // line is built around them, with N as the place of the name. The empty parts make room
        // for extra fillers: one filler comes before the name, and two follow each of the name,
        // the ( and the ). With main this can give void main (void).
        for (const std::u16string_view part : {u"", u"N", u"", u"(", u"", u")", u""}) {
            line += part == u"N" ? name : std::u16string(part);
            line += fillers[random() % fillers.size()];
        }
        SCOPED_TRACE(shown(line) + " / " + shown(name));
        ASSERT_EQ(isNoArgDefinition(line, name), straightforward::isNoArgDefinition(line, name));
    }
}

}  // namespace
