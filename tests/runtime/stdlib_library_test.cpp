/*
 * Calls the runtime's functions through C declarations and compares them with a reference: the
 * host's function of the same purpose where its result is defined, otherwise a value worked out
 * from the input. The sorting test builds arrays with input(), sorts them with byKey and then
 * reads the global counter that byKey advances, so the counter must be cleared before each sort.
 * The random generators start from constants, so a failing case comes back on the next run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cinttypes>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

// The runtime's qsort, bsearch, div family, rand_r and the <inttypes.h> arithmetic against the
// host's C library and the C++ library's sort.

extern "C" {
// C linkage carries no parameter types, so the linker would not notice a declaration here that
// disagrees with the runtime's definition. The two must be kept in step by hand.
void elf2bas_host_qsort(void* base, std::size_t count, std::size_t size, int (*compare)(const void*, const void*));
void* elf2bas_host_bsearch(const void* key, const void* base, std::size_t count, std::size_t size,
                           int (*compare)(const void*, const void*));
std::div_t elf2bas_host_div(int numerator, int denominator);
std::ldiv_t elf2bas_host_ldiv(long numerator, long denominator);
std::lldiv_t elf2bas_host_lldiv(long long numerator, long long denominator);
int elf2bas_host_rand_r(unsigned int* seed);
std::intmax_t elf2bas_host_imaxabs(std::intmax_t value);
std::imaxdiv_t elf2bas_host_imaxdiv(std::intmax_t numerator, std::intmax_t denominator);
std::intmax_t elf2bas_host_strtoimax(const char* text, char** end, int base);
std::uintmax_t elf2bas_host_strtoumax(const char* text, char** end, int base);
}

namespace {

// A 12-byte element: a key that repeats, and the place it started at, which the sort carries
// along (so every byte of an element must move with it).
struct Element {
    std::int32_t key;
    // The index before sorting. Afterwards these values must still be 0 to count - 1, each once,
    // which shows that no element was lost or doubled even where keys repeat.
    std::uint32_t place;
    // A product of the key, modulo 2^32, so a key that moved without the rest of its element is
    // noticed.
    std::uint32_t check;
};

// A qsort comparison function gets no context argument, so the count has to live outside it.
long comparisons = 0;

int byKey(const void* left, const void* right) {
    ++comparisons;
    const auto* l = static_cast<const Element*>(left);
    const auto* r = static_cast<const Element*>(right);
    // Gives -1, 0 or 1 without subtracting the keys, whose difference can overflow an int:
    // INT32_MAX and -1, for example.
    return (l->key > r->key) - (l->key < r->key);
}

int byByte(const void* left, const void* right) {
    // Both bytes are promoted to int, so the difference lies within -255 and 255 and cannot
    // overflow.
    return *static_cast<const unsigned char*>(left) - *static_cast<const unsigned char*>(right);
}

// Inputs that quicksorts meet badly: sorted, reversed, all equal, organ pipe, few distinct
// keys, random.
std::vector<Element> input(std::size_t count, int shape, std::mt19937& random) {
    std::vector<Element> out(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::int32_t key = 0;
        switch (shape) {
        case 0: key = static_cast<std::int32_t>(i); break;
        case 1: key = static_cast<std::int32_t>(count - i); break;
        case 2: key = 7; break;
        // Rises and then falls: for a count of 5 the keys are 0, 1, 2, 2, 1.
        case 3: key = static_cast<std::int32_t>(std::min(i, count - i)); break;
        case 4: key = static_cast<std::int32_t>(random() % 4); break;
        default: key = static_cast<std::int32_t>(random()); break;
        }
        // The key is multiplied as unsigned, where overflow wraps. A signed product would be
        // undefined.
        out[i] = {key, static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(key) * 2654435761u};
    }
    return out;
}

TEST(Sorting, QsortOrdersEveryShapeAndSizeAsSortDoes) {
    std::mt19937 random(5);
    for (std::size_t count : {0u, 1u, 2u, 3u, 8u, 9u, 10u, 17u, 100u, 1000u, 4096u}) {
        for (int shape = 0; shape < 6; ++shape) {
            // The copy is taken before the sort, so both sides start from the same elements.
            std::vector<Element> ours = input(count, shape, random), expected = ours;
            comparisons = 0;
            elf2bas_host_qsort(ours.data(), ours.size(), sizeof(Element), byKey);
            std::stable_sort(expected.begin(), expected.end(),
                             [](const Element& l, const Element& r) { return l.key < r.key; });
            for (std::size_t i = 0; i < count; ++i) {
                // Only keys are compared with the stable sort's result, because qsort promises no
                // order among elements with equal keys.
                ASSERT_EQ(ours[i].key, expected[i].key) << count << " shape " << shape << " at " << i;
                ASSERT_EQ(ours[i].check, static_cast<std::uint32_t>(ours[i].key) * 2654435761u);
            }
            // Every element once: the places are a permutation.
            std::vector<std::uint32_t> places;
            for (const Element& e : ours) places.push_back(e.place);
            std::sort(places.begin(), places.end());
            for (std::size_t i = 0; i < count; ++i) ASSERT_EQ(places[i], i);
            // n log n comparisons whatever the shape (the heap sort takes over from bad pivots).
            double bound = 4.0 * static_cast<double>(count) * std::log2(static_cast<double>(count) + 1) + 16;
            EXPECT_LE(static_cast<double>(comparisons), bound) << count << " shape " << shape;
        }
    }
    // Elements of one byte, a size without alignment. With 777 bytes and 256 values some must
    // repeat, but equal bytes look the same, so the whole arrays can be compared.
    std::vector<unsigned char> bytes(777);
    for (unsigned char& b : bytes) b = static_cast<unsigned char>(random());
    std::vector<unsigned char> expected = bytes;
    elf2bas_host_qsort(bytes.data(), bytes.size(), 1, byByte);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(bytes, expected);
}

TEST(Searching, BsearchFindsEveryElementAndNothingElse) {
    for (std::size_t count : {0u, 1u, 2u, 7u, 64u, 1001u}) {
        std::vector<Element> sorted(count);
        // The keys are the distinct multiples of 3, so a search has just one right element and
        // there are gaps between neighbours.
        for (std::size_t i = 0; i < count; ++i) sorted[i] = {static_cast<std::int32_t>(3 * i), 0, 0};
        for (std::int32_t key = -2; key <= static_cast<std::int32_t>(3 * count) + 2; ++key) {
            Element wanted{key, 0, 0};
            const auto* found = static_cast<const Element*>(
                elf2bas_host_bsearch(&wanted, sorted.data(), count, sizeof(Element), byKey));
            // For a count of 2 the array holds 0 and 3 and the keys run from -2 to 8. Keys 0 and 3
            // must give elements 0 and 1. Key 6 is a multiple of 3 but past the end, so it must
            // give null like the rest.
            if (key >= 0 && key % 3 == 0 && key < static_cast<std::int32_t>(3 * count)) {
                ASSERT_EQ(found, &sorted[static_cast<std::size_t>(key / 3)]) << key;
            } else {
                ASSERT_EQ(found, nullptr) << key;
            }
        }
    }
}

TEST(IntegerDivision, DivFamilyTruncatesAsTheHostDoes) {
    std::mt19937_64 random(9);
    for (int round = 0; round < 20000; ++round) {
        // The random shift spreads the operands over all magnitudes, from full width down to 0 and
        // -1. Unshifted 64-bit numbers would nearly always give tiny quotients.
        const long long n = static_cast<long long>(random()) >> (random() % 64);
        long long d = static_cast<long long>(random()) >> (random() % 64);
        // Division by zero and LLONG_MIN / -1 are undefined on the host as well, so neither may
        // reach the calls below.
        if (d == 0 || (d == -1 && n == LLONG_MIN)) d = 3;
        const std::lldiv_t ours = elf2bas_host_lldiv(n, d), host = std::lldiv(n, d);
        ASSERT_EQ(ours.quot, host.quot);
        ASSERT_EQ(ours.rem, host.rem);
        const std::imaxdiv_t ourMax = elf2bas_host_imaxdiv(n, d), hostMax = imaxdiv(n, d);
        ASSERT_EQ(ourMax.quot, hostMax.quot);
        ASSERT_EQ(ourMax.rem, hostMax.rem);
        // Cutting to 32 bits can make a zero of a nonzero divisor, as with 2^32, so the test for
        // zero is repeated on the int.
        const int ni = static_cast<int>(n), di = static_cast<int>(d) ? static_cast<int>(d) : 7;
        if (di == -1 && ni == INT_MIN) continue;
        const std::div_t ourInt = elf2bas_host_div(ni, di), hostInt = std::div(ni, di);
        ASSERT_EQ(ourInt.quot, hostInt.quot);
        ASSERT_EQ(ourInt.rem, hostInt.rem);
        const std::ldiv_t ourLong = elf2bas_host_ldiv(n, d), hostLong = std::ldiv(n, d);
        ASSERT_EQ(ourLong.quot, hostLong.quot);
        ASSERT_EQ(ourLong.rem, hostLong.rem);
    }
    for (std::intmax_t value : {INTMAX_C(0), INTMAX_C(-5), INTMAX_C(5), INTMAX_MAX, -INTMAX_MAX})
        EXPECT_EQ(elf2bas_host_imaxabs(value), imaxabs(value));
    // The most negative value has no positive counterpart and the host's imaxabs is undefined for
    // it, so the expected result is written out: the runtime returns the value unchanged.
    EXPECT_EQ(elf2bas_host_imaxabs(INTMAX_MIN), INTMAX_MIN);
}

// strtoimax and strtoumax read as the host's do, to the same end, the limits included.
TEST(IntegerParsing, StrtoimaxAndStrtoumaxReadAsTheHostDoes) {
    // The long numbers stand at the signed and unsigned 64-bit limits and one beyond. The text zz
    // is 1295 in base 36 and no number in the other bases, where the end must stay at the start of
    // the text.
    for (const char* text : {"0", "  -42x", "+7", "0x1F", "077", "9223372036854775807", "9223372036854775808",
                             "-9223372036854775808", "-9223372036854775809", "18446744073709551615",
                             "18446744073709551616", "-1", "zz", ""}) {
        for (int base : {0, 10, 16, 36}) {
            char* ourEnd = nullptr;
            char* hostEnd = nullptr;
            EXPECT_EQ(elf2bas_host_strtoimax(text, &ourEnd, base), std::strtoimax(text, &hostEnd, base))
                << text << " base " << base;
            // Both functions read the same text, so the end pointers can be compared directly.
            EXPECT_EQ(ourEnd, hostEnd) << text;
            EXPECT_EQ(elf2bas_host_strtoumax(text, &ourEnd, base), std::strtoumax(text, &hostEnd, base))
                << text << " base " << base;
            EXPECT_EQ(ourEnd, hostEnd) << text;
        }
    }
}

// rand_r's sequence is the seed's alone: the same seed gives the same numbers, each within
// 0 .. RAND_MAX (0x7fffffff), and every bit of the result is set about half of the time.
TEST(RandomNumbers, RandRDependsOnlyOnTheSeedAndSpreadsItsBits) {
    unsigned int first = 12345, second = 12345;
    int bitCounts[31] = {};
    constexpr int Draws = 20000;
    for (int draw = 0; draw < Draws; ++draw) {
        const int value = elf2bas_host_rand_r(&first);
        // One draw from each seed per round keeps the two states in step. Values drawn from any
        // state besides the seed would drive them apart.
        ASSERT_EQ(value, elf2bas_host_rand_r(&second));
        ASSERT_GE(value, 0);
        ASSERT_LE(value, 0x7fffffff);
        for (int bit = 0; bit < 31; ++bit) bitCounts[bit] += (value >> bit) & 1;
    }
    for (int bit = 0; bit < 31; ++bit) {
        // Of 20000 draws each bit must be set in more than 9000 and fewer than 11000. The seed is
        // fixed, so the outcome does not vary between runs.
        EXPECT_GT(bitCounts[bit], Draws * 45 / 100) << bit;
        EXPECT_LT(bitCounts[bit], Draws * 55 / 100) << bit;
    }
    unsigned int zero = 0;
    // A seed of zero must not get stuck: two draws in a row have to differ. The order in which the
    // two calls are evaluated does not matter.
    EXPECT_NE(elf2bas_host_rand_r(&zero), elf2bas_host_rand_r(&zero));
}

}  // namespace
