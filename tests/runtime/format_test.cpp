#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "runtime/format_host.h"

// The runtime's snprintf against the host's, byte for byte and by its result: random
// conversions of every kind with random flags, widths, precisions (also by *) and lengths, on
// random values and the hard ones (halfway cases, subnormals, DBL_MAX at %.1100f), into
// buffers of random sizes. ELF2BAS_FORMAT_CASES in the environment sets the number of random
// cases (a large one-off run); the default is what CI runs.

namespace {

constexpr long DefaultCases = 200000;
constexpr std::size_t BufferSize = 4096;
constexpr char Sentinel = '\x7E';

long caseCount() {
    const char* text = std::getenv("ELF2BAS_FORMAT_CASES");
    return text ? std::atol(text) : DefaultCases;
}

std::string visible(const char* text, std::size_t size) {
    std::string out;
    for (std::size_t i = 0; i < size; ++i) {
        out += text[i] ? std::string(1, text[i]) : std::string("\\0");
    }
    return out;
}

// Both formatters into buffers of the given size (within a larger one that shows overruns):
// the same result and the same bytes. Returns whether they agree.
// The formats are the cases themselves, never literals; one without arguments is a case too.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-security"
template <typename... Arguments>
bool sameOutput(std::size_t size, const char* format, Arguments... arguments) {
    std::vector<char> host(BufferSize, Sentinel), ours(BufferSize, Sentinel);
    const int hostLength = std::snprintf(host.data(), size, format, arguments...);
    const int ourLength = elf2bas_host_snprintf(ours.data(), size, format, arguments...);
    const bool same = hostLength == ourLength && host == ours;
    EXPECT_TRUE(same) << "format \"" << format << "\" into " << size << " bytes:\n  host " << hostLength << " ["
                      << visible(host.data(), std::min<std::size_t>(size + 1, 200)) << "]\n  ours " << ourLength << " ["
                      << visible(ours.data(), std::min<std::size_t>(size + 1, 200)) << "]";
    return same;
}
#pragma GCC diagnostic pop

double fromBits(std::uint64_t bits) {
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

class RandomConversions {
public:
    explicit RandomConversions(std::uint64_t seed) : random_(seed) {}

    std::uint64_t next() { return random_(); }
    std::uint64_t below(std::uint64_t limit) { return random_() % limit; }

    // A double of every kind: any bit pattern, short decimals, exact binary fractions (the
    // halfway cases of decimal rounding), powers of ten, subnormals, the extremes.
    double value() {
        switch (below(7)) {
        case 0: return fromBits(next());
        case 1: return static_cast<double>(static_cast<std::int64_t>(below(2000000)) - 1000000) / 1000.0;
        case 2: return std::ldexp(static_cast<double>(below(1u << 20)), -static_cast<int>(below(24)));
        case 3: return static_cast<double>(below(100000)) * std::pow(10.0, static_cast<int>(below(60)) - 30);
        case 4: return fromBits(below(1ull << 52));  // subnormal
        case 5: {
            static const double edges[] = {0.0, -0.0, DBL_MAX, -DBL_MAX, DBL_MIN, DBL_EPSILON, 0.5, 1.5, 2.5,
                                           9.5, 99.5, 0.05, 0.15, 0.25, 1e23, 9.999999999999999e22, 5e-324,
                                           HUGE_VAL, -HUGE_VAL, NAN, -NAN, 1.0, 0.1, 1e15, 123456789012345678.0};
            return edges[below(std::size(edges))];
        }
        default: return std::ldexp(static_cast<double>(next() >> 11), static_cast<int>(below(2100)) - 1100);
        }
    }

    std::string flags() {
        std::string out;
        for (int count = static_cast<int>(below(4)); count > 0; --count) out += "-+ #0"[below(5)];
        return out;
    }

    // A width or precision: none, a number, or * (its value returned, -1 when none is wanted).
    std::string number(bool precision, int& star, bool large) {
        star = INT_MIN;
        switch (below(precision ? 5 : 4)) {
        case 0:
        case 1: return "";
        case 2: return std::to_string(large && below(20) == 0 ? below(1100) : below(precision ? 30 : 40));
        case 3:
            star = static_cast<int>(below(60)) - 20;
            return "*";
        default: return "";  // a bare . is precision 0
        }
    }

private:
    std::mt19937_64 random_;
};

// The * arguments that a format takes, before its value.
template <typename Value>
bool checkWithStars(std::size_t size, const std::string& format, int width, int precision, Value value) {
    const char* text = format.c_str();
    if (width != INT_MIN && precision != INT_MIN) return sameOutput(size, text, width, precision, value);
    if (width != INT_MIN) return sameOutput(size, text, width, value);
    if (precision != INT_MIN) return sameOutput(size, text, precision, value);
    return sameOutput(size, text, value);
}

template <typename Value>
bool checkInteger(std::size_t size, const std::string& head, const char* length,
                  char letter, int width, int precision, Value value) {
    return checkWithStars(size, head + length + letter, width, precision, value);
}

std::int64_t randomInteger(RandomConversions& random) {
    switch (random.below(4)) {
    case 0: return static_cast<std::int64_t>(random.next());
    case 1: return static_cast<std::int64_t>(random.below(2000)) - 1000;
    case 2: return static_cast<std::int64_t>(random.below(1ull << 33)) - (1ll << 32);
    default: {
        static const std::int64_t edges[] = {0, 1, -1, INT_MAX, INT_MIN, LLONG_MAX, LLONG_MIN, 255, 65535, 8, 16};
        return edges[random.below(std::size(edges))];
    }
    }
}

// One random conversion with some text around it; false at the first difference.
bool checkRandomConversion(RandomConversions& random) {
    static const char letters[] = "diouxXcspeEfFgGaA%";
    const char letter = letters[random.below(sizeof letters - 1)];
    int width, precision;
    const bool floating = std::strchr("eEfFgGaA", letter) != nullptr;
    std::string head = std::string(random.below(3) ? "" : "<") + "%" + random.flags() + random.number(false, width, false);
    std::string precisionText = random.number(true, precision, floating);
    if (!precisionText.empty() || random.below(8) == 0) head += "." + precisionText;
    const std::size_t size = random.below(4) == 0 ? random.below(40) : BufferSize;
    const std::int64_t integer = randomInteger(random);
    switch (letter) {
    case 'd':
    case 'i':
    case 'o':
    case 'u':
    case 'x':
    case 'X':
        switch (random.below(8)) {
        case 0: return checkInteger(size, head, "", letter, width, precision, static_cast<int>(integer));
        case 1: return checkInteger(size, head, "hh", letter, width, precision, static_cast<int>(integer));
        case 2: return checkInteger(size, head, "h", letter, width, precision, static_cast<int>(integer));
        case 3: return checkInteger(size, head, "l", letter, width, precision, static_cast<long>(integer));
        case 4: return checkInteger(size, head, "ll", letter, width, precision, static_cast<long long>(integer));
        case 5: return checkInteger(size, head, "j", letter, width, precision, static_cast<intmax_t>(integer));
        case 6: return checkInteger(size, head, "z", letter, width, precision, static_cast<std::size_t>(integer));
        default: return checkInteger(size, head, "t", letter, width, precision, static_cast<std::ptrdiff_t>(integer));
        }
    case 'c': return checkWithStars(size, head + "c>", width, precision, static_cast<int>(32 + random.below(95)));
    case 's': {
        static const char* const texts[] = {"", "a", "hello, world", "0123456789abcdef", nullptr};
        return checkWithStars(size, head + "s>", width, precision, texts[random.below(std::size(texts))]);
    }
    case 'p': {
        void* pointer = random.below(4) == 0 ? nullptr : reinterpret_cast<void*>(static_cast<std::uintptr_t>(integer));
        return checkWithStars(size, head + "p", width, precision, pointer);
    }
    // An argument that nothing takes: a format without any is no literal to the compiler's check.
    case '%': return sameOutput(size, "%%|%5%|%-3%", 0);
    default: {
        const double value = random.value();
        // The host's long double is wider, and its %La shows that format's own digits.
        if (random.below(8) == 0 && letter != 'a' && letter != 'A') return checkWithStars(size, head + "L" + letter, width, precision, static_cast<long double>(value));
        return checkWithStars(size, head + (random.below(2) ? "l" : "") + letter + ">", width, precision, value);
    }
    }
}

TEST(Snprintf, RandomConversionsAsTheHostWritesThem) {
    RandomConversions random(20261221);
    const long cases = caseCount();
    long checked = 0;
    for (; checked < cases; ++checked) {
        if (!checkRandomConversion(random)) break;
    }
    EXPECT_EQ(checked, cases);
}

// Exact decimal expansions where an approximation shows: every digit of the largest double and
// of the smallest subnormal, ties at every place, and carries through nines.
TEST(Snprintf, HardValuesAtEveryPrecision) {
    const double values[] = {DBL_MAX, -DBL_MAX, 0x1p-1074, DBL_MIN, 0x1.fffffffffffffp-1023, 0.5, 1.5, 2.5,
                             1e23, 0.1, 0.3, 1.0 / 3, 2.0 / 3, 9.5, 0.95, 0.995, 9.999999999999999e22,
                             5e-324, 1e-300, 123.456, 0.125, 0.375, 1e21, 1e22, 4.35, 0.045, 99.995};
    const char* const formats[] = {"%.0f", "%.1f", "%.2f", "%.17f", "%.1100f", "%.0e", "%.1e", "%.16e", "%.1100e",
                                   "%g", "%.0g", "%.17g", "%.30g", "%#.0f", "%#g", "%.1100g", "%a", "%.0a", "%.1a",
                                   "%.3a", "%.20a", "%A", "%#.0a", "%+015.3e", "%-30.10f|", "% 012g"};
    for (double value : values) {
        for (const char* format : formats) {
            ASSERT_TRUE(sameOutput(BufferSize, format, value));
        }
        for (int precision = 0; precision <= 40; ++precision) {
            ASSERT_TRUE(sameOutput(BufferSize, "%.*f %.*e %.*g %.*a", precision, value, precision, value, precision,
                                   value, precision % 16, value));
        }
    }
    // The halfway cases of one to four decimal places, with and without the tie.
    for (int place = 1; place <= 4; ++place) {
        for (int count = 0; count < 4000; ++count) {
            const double value = std::ldexp(static_cast<double>(count), -place);
            ASSERT_TRUE(sameOutput(BufferSize, "%.*f %.*e %.*g", place - 1, value, place % 4, value, place, value));
        }
    }
}

TEST(Snprintf, CountsTruncatesAndStores) {
    char buffer[8];
    // The length that would have been written, whatever fits.
    EXPECT_EQ(elf2bas_host_snprintf(nullptr, 0, "%d and %s", 12345, "more"), 14);
    EXPECT_EQ(elf2bas_host_snprintf(buffer, sizeof buffer, "%.1100f", DBL_MAX), 309 + 1 + 1100);
    EXPECT_STREQ(buffer, "1797693");
    int count = 0;
    signed char small = 0;
    long long large = 0;
    EXPECT_EQ(elf2bas_host_snprintf(buffer, sizeof buffer, "abc%nde%hhnfghij%lln", &count, &small, &large), 10);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(small, 5);
    EXPECT_EQ(large, 10);
    char wide[64];
    EXPECT_EQ(elf2bas_host_sprintf(wide, "%s=%05.1f", "pi", 3.14159), 8);
    EXPECT_STREQ(wide, "pi=003.1");
    // Wide characters: ASCII as bytes, anything else an encoding error in the "C" locale.
    EXPECT_TRUE(sameOutput(sizeof wide, "%lc|%ls|%5ls|%.1ls", static_cast<wint_t>('A'), L"wide", L"ab", L"xyz"));
    EXPECT_EQ(elf2bas_host_snprintf(wide, sizeof wide, "%lc", static_cast<wint_t>(0xE9)), -1);
}

}  // namespace
