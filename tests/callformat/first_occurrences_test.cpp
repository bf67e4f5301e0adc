/*
 * Checks a search for many names at once against std::string::find run for each name in turn.
 * Results come back in the order of the names, repeats included, with npos for a name that is
 * absent.
 */
#include "callformat/first_occurrences.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

TEST(FirstOccurrencesTest, FindsEachNameWhereAPlainSearchFindsIt) {
    // In "stick tick" the first tick starts at 1, inside stick, and ick at 2; the empty name is
    // found at 0.
    EXPECT_EQ(callformat::firstOccurrences({"tick", "ti", "ick", "tock", "", "tick"}, "stick tick\ntock"),
              (std::vector<std::size_t>{1, 1, 2, 11, 0, 1}));
    EXPECT_EQ(callformat::firstOccurrences({"a"}, ""), (std::vector<std::size_t>{std::string::npos}));
    EXPECT_EQ(callformat::firstOccurrences({}, "text"), (std::vector<std::size_t>{}));
}

// Names that are prefixes, suffixes and inner parts of each other, on texts of few letters.
TEST(FirstOccurrencesTest, AgreesWithAPlainSearchOnGeneratedNamesAndTexts) {
    std::mt19937 random(5);
    auto word = [&](std::size_t longest) {
        std::string text(random() % (longest + 1), 'a');
        // The letter a is listed twice to make overlapping matches common; \xff tries a byte
        // beyond ASCII.
        for (char& c : text) c = static_cast<char>("aab\n\xff"[random() % 5]);
        return text;
    };
    for (int round = 0; round < 2000; ++round) {
        std::vector<std::string> names(1 + random() % 8);
        for (std::string& name : names) name = word(5);
        const std::string text = word(60);
        std::vector<std::size_t> expected;
        for (const std::string& name : names) expected.push_back(text.find(name));
        ASSERT_EQ(callformat::firstOccurrences(names, text), expected) << text;
    }
}

}  // namespace
