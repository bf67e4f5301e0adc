/*
 * Checks the conversion between UTF-8 and UTF-16 in both directions, including malformed input.
 * Decoding is driven by a table of byte strings, encoding by direct comparisons, and a last test
 * joins the two. Bad input does not fail on either side: it turns into U+FFFD, and the text around
 * it survives.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/utf8.h"

namespace {

struct DecodeCase {
    // Shown when a case fails; the test names use the index instead, because these descriptions
    // contain spaces, which test names may not.
    const char* what;
    std::string bytes;
    std::u16string expected;
};

class DecodeUtf8 : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeUtf8, GivesOneReplacementPerMaximalInvalidSubpart) {
    EXPECT_EQ(platform::decodeUtf8(GetParam().bytes), GetParam().expected) << GetParam().what;
}

// A cut-off sequence that was valid so far gives one replacement: E2 82 at the end becomes a
// single U+FFFD. Bytes that could never start a valid sequence count singly: after E0 the second
// byte must be A0 to BF, so E0 80 AF gives three.
INSTANTIATE_TEST_SUITE_P(
    Table, DecodeUtf8,
    testing::Values(
        DecodeCase{"empty", "", u""},
        DecodeCase{"ascii with NUL", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        DecodeCase{"two bytes", "\xC3\xA9", u"\u00E9"},
        DecodeCase{"three bytes", "\xE2\x82\xAC", u"\u20AC"},
        DecodeCase{"last BMP character", "\xEF\xBF\xBF", u"\uFFFF"},
        DecodeCase{"four bytes to a surrogate pair", "\xF0\x9F\x98\x80", u"\U0001F600"},
        DecodeCase{"last code point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
        DecodeCase{"lone continuation bytes", "\x80\xBF", u"\uFFFD\uFFFD"},
        DecodeCase{"overlong two bytes C0", "\xC0\xAF", u"\uFFFD\uFFFD"},
        DecodeCase{"overlong two bytes C1", "\xC1\xBF", u"\uFFFD\uFFFD"},
        DecodeCase{"overlong three bytes", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
        DecodeCase{"overlong four bytes", "\xF0\x8F\xBF\xBF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        DecodeCase{"encoded high surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        DecodeCase{"encoded low surrogate", "\xED\xBF\xBF", u"\uFFFD\uFFFD\uFFFD"},
        DecodeCase{"last before surrogates", "\xED\x9F\xBF", u"\uD7FF"},
        DecodeCase{"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        DecodeCase{"F5 and above lead nothing", "\xF5\x80\xFF", u"\uFFFD\uFFFD\uFFFD"},
        DecodeCase{"truncated three at the end", "a\xE2\x82", u"a\uFFFD"},
        DecodeCase{"truncated four at the end", "\xF0\x9F\x98", u"\uFFFD"},
        DecodeCase{"truncated then ascii", "\xE2\x82" "A", u"\uFFFD" u"A"},
        DecodeCase{"truncated then a new lead", "\xF0\x9F\xC3\xA9", u"\uFFFD\u00E9"},
        DecodeCase{"lead then lead", "\xC3\xC3\xA9", u"\uFFFD\u00E9"},
        DecodeCase{"latin-1 byte alone", "caf\xE9", u"caf\uFFFD"}),
    [](const testing::TestParamInfo<DecodeCase>& info) { return "case" + std::to_string(info.index); });

TEST(EncodeUtf8, WritesEveryLengthAndPairs) {
    EXPECT_EQ(platform::encodeUtf8(u"A\u00E9\u20AC\U0001F600\U0010FFFF"),
              "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF");
    // The explicit length keeps the NUL; built from the literal alone, the string would be empty
    // and the test would prove nothing.
    EXPECT_EQ(platform::encodeUtf8(std::u16string(u"\0", 1)), std::string("\0", 1));
}

TEST(EncodeUtf8, TurnsLoneSurrogatesIntoReplacement) {
    EXPECT_EQ(platform::encodeUtf8(std::u16string{0xD800}), "\xEF\xBF\xBD");
    EXPECT_EQ(platform::encodeUtf8(std::u16string{0xDC00, u'a'}), "\xEF\xBF\xBD" "a");
    // The first 0xD83D has no low surrogate after it and is replaced alone; the second must still
    // pair with 0xDE00 to give U+1F600.
    EXPECT_EQ(platform::encodeUtf8(std::u16string{0xD83D, 0xD83D, 0xDE00}), "\xEF\xBF\xBD\xF0\x9F\x98\x80");
}

TEST(Utf8, RoundTripsEveryCodePointClass) {
    // The characters sit at the edges where the encoded length changes, such as U+007F and U+0080,
    // and on both sides of the surrogate range.
    const std::u16string text = u"x\u007F\u0080\u07FF\u0800\uD7FF\uE000\uFFFD\U00010000\U0010FFFF";
    EXPECT_EQ(platform::decodeUtf8(platform::encodeUtf8(text)), text);
}

}  // namespace
