#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <vector>

#include "runtime/runtime_host.h"

// The runtime's 64-bit division, shift and bit-counting helpers, and abs, against the host's
// operators and builtins; and the results the runtime defines where C leaves them undefined.

namespace {

constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr int kRandomPairs = 1000000;

// Zero, ones, the limits of both widths and the powers of two and their neighbours.
std::vector<std::uint64_t> edgeValues() {
    std::vector<std::uint64_t> values = {0, 1, 2, 3, 7, 10, 0xFFFFFFFFu, 0x100000000u, 0x100000001u,
                                         static_cast<std::uint64_t>(kMin), static_cast<std::uint64_t>(kMax)};
    for (int bit = 0; bit < 64; ++bit) {
        std::uint64_t power = std::uint64_t{1} << bit;
        values.insert(values.end(), {power, power - 1, power + 1, ~power});
    }
    std::size_t count = values.size();
    for (std::size_t i = 0; i < count; ++i) values.push_back(0 - values[i]);
    return values;
}

// Random numbers of random lengths: dividends and divisors of every relative size.
std::uint64_t randomOfRandomLength(std::mt19937_64& random) {
    int length = static_cast<int>(random() % 65);
    return length == 0 ? 0 : random() >> (64 - length);
}

void checkDivision(std::uint64_t a, std::uint64_t b) {
    if (b == 0) return;
    ASSERT_EQ(elf2bas_host___udivdi3(a, b), a / b) << a << " / " << b;
    ASSERT_EQ(elf2bas_host___umoddi3(a, b), a % b) << a << " % " << b;
    auto sa = static_cast<std::int64_t>(a), sb = static_cast<std::int64_t>(b);
    if (sa == kMin && sb == -1) return;
    ASSERT_EQ(elf2bas_host___divdi3(sa, sb), sa / sb) << sa << " / " << sb;
    ASSERT_EQ(elf2bas_host___moddi3(sa, sb), sa % sb) << sa << " % " << sb;
}

TEST(Int64Division, MatchesTheHostOnEdgeAndRandomOperands) {
    const std::vector<std::uint64_t> edges = edgeValues();
    for (std::uint64_t a : edges)
        for (std::uint64_t b : edges) checkDivision(a, b);
    std::mt19937_64 random(17);
    for (int i = 0; i < kRandomPairs; ++i) checkDivision(randomOfRandomLength(random), randomOfRandomLength(random));
}

// C leaves division by zero and INT64_MIN / -1 undefined; the runtime gives quotient 0 and
// the dividend as remainder for the first (a == q * b + r holds), and wraps for the second.
TEST(Int64Division, DefinesWhatCLeavesUndefined) {
    for (std::uint64_t a : edgeValues()) {
        EXPECT_EQ(elf2bas_host___udivdi3(a, 0), 0u);
        EXPECT_EQ(elf2bas_host___umoddi3(a, 0), a);
        EXPECT_EQ(elf2bas_host___divdi3(static_cast<std::int64_t>(a), 0), 0);
        EXPECT_EQ(elf2bas_host___moddi3(static_cast<std::int64_t>(a), 0), static_cast<std::int64_t>(a));
    }
    EXPECT_EQ(elf2bas_host___divdi3(kMin, -1), kMin);
    EXPECT_EQ(elf2bas_host___moddi3(kMin, -1), 0);
}

TEST(Int64Shifts, MatchTheHostForEveryCountAndDefineTheRest) {
    std::mt19937_64 random(5);
    std::vector<std::uint64_t> values = edgeValues();
    for (int i = 0; i < 200; ++i) values.push_back(random());
    for (std::uint64_t v : values) {
        auto s = static_cast<std::int64_t>(v);
        for (int count = 0; count < 64; ++count) {
            ASSERT_EQ(elf2bas_host___ashldi3(s, count), static_cast<std::int64_t>(v << count)) << v << " << " << count;
            ASSERT_EQ(elf2bas_host___lshrdi3(s, count), static_cast<std::int64_t>(v >> count)) << v << " >> " << count;
            ASSERT_EQ(elf2bas_host___ashrdi3(s, count), s >> count) << s << " >> " << count;
        }
        // Counts out of range (C: undefined) shift everything out.
        for (int count : {64, 65, 100, 1 << 20, -1, -64}) {
            ASSERT_EQ(elf2bas_host___ashldi3(s, count), 0);
            ASSERT_EQ(elf2bas_host___lshrdi3(s, count), 0);
            ASSERT_EQ(elf2bas_host___ashrdi3(s, count), s < 0 ? -1 : 0);
        }
    }
}

TEST(BitCounting, MatchesTheHostBuiltins) {
    std::mt19937_64 random(9);
    std::vector<std::uint64_t> values = edgeValues();
    for (int i = 0; i < 100000; ++i) values.push_back(randomOfRandomLength(random));
    for (std::uint64_t v : values) {
        auto w = static_cast<std::uint32_t>(v);
        ASSERT_EQ(elf2bas_host___popcountsi2(w), __builtin_popcount(w));
        ASSERT_EQ(elf2bas_host___popcountdi2(v), __builtin_popcountll(v));
        ASSERT_EQ(elf2bas_host___paritysi2(w), __builtin_parity(w));
        ASSERT_EQ(elf2bas_host___paritydi2(v), __builtin_parityll(v));
        ASSERT_EQ(elf2bas_host___ffssi2(w), __builtin_ffs(static_cast<int>(w)));
        ASSERT_EQ(elf2bas_host___ffsdi2(v), __builtin_ffsll(static_cast<long long>(v)));
        ASSERT_EQ(elf2bas_host___bswapsi2(w), __builtin_bswap32(w));
        ASSERT_EQ(elf2bas_host___bswapdi2(v), __builtin_bswap64(v));
        // Of zero (undefined for the builtins) clz and ctz give the width.
        ASSERT_EQ(elf2bas_host___clzsi2(w), w ? __builtin_clz(w) : 32);
        ASSERT_EQ(elf2bas_host___clzdi2(v), v ? __builtin_clzll(v) : 64);
        ASSERT_EQ(elf2bas_host___ctzsi2(w), w ? __builtin_ctz(w) : 32);
        ASSERT_EQ(elf2bas_host___ctzdi2(v), v ? __builtin_ctzll(v) : 64);
    }
}

// The most negative value has no positive counterpart: it comes back unchanged.
TEST(Abs, MatchesTheHostAndKeepsTheMostNegativeValue) {
    for (int v : {0, 1, -1, 5, -5, std::numeric_limits<int>::max(), -std::numeric_limits<int>::max()})
        EXPECT_EQ(elf2bas_host_abs(v), std::abs(v));
    for (long v : {0L, -7L, std::numeric_limits<long>::max(), -std::numeric_limits<long>::max()})
        EXPECT_EQ(elf2bas_host_labs(v), std::labs(v));
    for (long long v : {0LL, -7LL, 0x7FFFFFFFFFFFFFFFLL, -0x7FFFFFFFFFFFFFFFLL}) EXPECT_EQ(elf2bas_host_llabs(v), std::llabs(v));
    EXPECT_EQ(elf2bas_host_abs(std::numeric_limits<int>::min()), std::numeric_limits<int>::min());
    EXPECT_EQ(elf2bas_host_labs(std::numeric_limits<long>::min()), std::numeric_limits<long>::min());
    EXPECT_EQ(elf2bas_host_llabs(kMin), kMin);
}

}  // namespace
