/*
 * Calls buildCallFormat directly on declaration texts, with no source file read, and compares the
 * calling format it returns. One table covers both build modes and both routine kinds, with odd
 * and broken parameter lists among the rows. A second test builds a very long declaration and its
 * expected format side by side.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "job/conversion_job.h"

namespace {

struct FormatCase {
    BuildMode mode;
    RoutineKind kind;
    std::u16string text;
    std::u16string name;
    std::u16string format;
};

// Narrows each character to one byte, which is enough for the plain ASCII texts of the table when
// a failure is traced.
std::string shown(std::u16string_view text) { return std::string(text.begin(), text.end()); }

TEST(BuildCallFormatTest, GivesTheHeadAndOneTypeWordPerParameter) {
    constexpr auto Merge = BuildMode::Merge;
    constexpr auto Join = BuildMode::Join;
    constexpr auto CSub = RoutineKind::CSub;
    constexpr auto CFunction = RoutineKind::CFunction;
    // Some rows pin down edge cases. An empty parameter adds neither a type nor a comma, so
    // "f(long a,,long b)" gives two INTEGERs, but "short b" has no type word and still leaves its
    // comma. The list ends at the first closing bracket, so the callback in "f(long (*cb)(int),
    // long n)" cuts it after one INTEGER. A name is also found inside a longer one: "ticker(a)" is
    // taken for tick.
    const std::vector<FormatCase> cases = {
        {Merge, CFunction, u"long long main(long long *count, MMFLOAT *values, char *text){", u"main",
         u"Demo ( INTEGER, FLOAT, STRING"},
        {Join, CSub, u"long long scale(long long *count, MMFLOAT *values, char *text){", u"scale",
         u"scale INTEGER, FLOAT, STRING"},
        {Join, CFunction, u"long long f(void *p)", u"f", u""},
        {Join, CSub, u"long long f(void)", u"f", u"f "},
        {Join, CFunction, u"long long f(void)", u"f", u"f ( "},
        {Join, CSub, u"f()", u"f", u"f "},
        {Join, CSub, u"f(long a,,long b)", u"f", u"f INTEGER, INTEGER"},
        {Join, CSub, u"f(,long a,)", u"f", u"f INTEGER"},
        {Join, CSub, u"f(long a, short b)", u"f", u"f INTEGER, "},
        {Join, CSub, u"f(long (*cb)(int), long n)", u"f", u"f INTEGER"},
        {Join, CSub, u"f long *a, char *b", u"f", u"f INTEGER, STRING"},
        {Join, CSub, u"no name here (char *s)", u"f", u"f STRING"},
        {Join, CSub, u"void f(char *s) { g(void *p); }", u"f", u""},
        {Join, CSub, u"x = ticker(a); long tick(long *a)", u"tick", u"tick "},
        {Join, CSub, u"f(MMFLOAT v[], char *s[], long n", u"f", u"f FLOAT(), STRING(), INTEGER"},
        {Merge, CSub, u"int main(void)", u"main", u"Demo "},
        {Merge, CSub, u"x = domain(y);", u"main", u"Demo "},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(shown(c.text));
        // Only a MERGE job has a name of its own, and its formats start with that Demo instead of
        // the function's name.
        ConversionJob job(u"demo.elf", c.mode == Merge ? u"Demo" : u"", u"demo.c", c.mode);
        job.routineKind = c.kind;
        EXPECT_EQ(job.buildCallFormat(c.text, c.name), c.format);
    }
}

// The work area of the original tool held 255 characters; here a longer declaration still
// gets its whole calling format.
TEST(BuildCallFormatTest, ALongDeclarationKeepsEveryParameter) {
    ConversionJob job(u"demo.elf", u"", u"demo.c", BuildMode::Join);
    job.routineKind = RoutineKind::CSub;
    std::u16string text = u"void f(";
    std::u16string expected = u"f ";
    // The parameters alone make 40 times 14, or 560 characters, and the wide gaps after the commas
    // must not show in the result.
    for (int i = 0; i < 40; ++i) {
        text += (i ? u",        " : u"") + std::u16string(u"MMFLOAT *value");
        expected += (i ? u", " : u"") + std::u16string(u"FLOAT");
    }
    text += u")";
    ASSERT_GT(text.size(), 253u);
    EXPECT_EQ(job.buildCallFormat(text, u"f"), expected);
}

}  // namespace
