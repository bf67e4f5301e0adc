/*
 * Holds one reader against another. Each text goes to a host C library function and to its
 * elf2bas_host_ counterpart, and both the value and the place where reading stopped must agree.
 * Helpers build texts near rounding boundaries and compare results by bit pattern, returning
 * whether they matched so that loops can stop at the first difference. The sscanf tests let each
 * side fill an identically prepared record and compare the records' memory. The random engines
 * have fixed seeds.
 */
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

// The runtime's number parsing against the host's: strtod and strtof on the texts of random
// doubles and floats at every precision, on the exact halfway points between doubles and
// beside them (with more digits than any exact reading keeps), on hexadecimal floats and
// long digit strings; the strtol family in every base; sscanf on the conversions a program
// uses. ELF2BAS_PARSE_CASES in the environment sets the random texts' count.

namespace {

constexpr long DefaultCases = 100000;

// Read through atol, so a text that does not start with a number counts as 0 and leaves the random
// loop without a pass.
long caseCount() {
    const char* text = std::getenv("ELF2BAS_PARSE_CASES");
    return text ? std::atol(text) : DefaultCases;
}

// The bits tell apart what == calls equal: 0.0 and -0.0 differ in the top bit. Copying with memcpy
// avoids reading a double through a pointer of another type.
std::uint64_t bitsOf(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

std::uint32_t bitsOf(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Every NaN is the same NaN here: the payloads are the readers' own.
template <typename Float>
bool sameFloat(Float left, Float right) {
    // NaN never equals itself, so it needs its own test. The sign still counts: "-nan" must not
    // read as "nan".
    if (std::isnan(left) || std::isnan(right)) return std::isnan(left) && std::isnan(right) && std::signbit(left) == std::signbit(right);
    return bitsOf(left) == bitsOf(right);
}

// strtod and strtof: the host's value to the bit, and the same end.
bool readsAsTheHost(const std::string& text) {
    // All the ends point into the same unchanged string, so they can be compared as pointers.
    char *hostEnd, *ourEnd;
    const double host = std::strtod(text.c_str(), &hostEnd), ours = elf2bas_host_strtod(text.c_str(), &ourEnd);
    char *hostFloatEnd, *ourFloatEnd;
    float hostFloat = std::strtof(text.c_str(), &hostFloatEnd);
    // The host's strtof truncates hexadecimal subnormals (0xe.2212a8p-131 is 0x38884a.a times
    // the smallest subnormal, which rounds up): its long double, which holds every such text of
    // up to 16 digits exactly, rounded once to float is the reference there.
    if (text.find_first_of("xX") != std::string::npos && std::fabs(hostFloat) < FLT_MIN)
        hostFloat = static_cast<float>(std::strtold(text.c_str(), nullptr));
    // Checked apart from the double, because a decimal text rounded first to double and then to
    // float can differ from one rounded once.
    const float ourFloat = elf2bas_host_strtof(text.c_str(), &ourFloatEnd);
    const bool same = sameFloat(host, ours) && hostEnd == ourEnd && sameFloat(hostFloat, ourFloat) && hostFloatEnd == ourFloatEnd;
    // Only the first 300 characters are shown, since some texts run to thousands of digits; the
    // hexadecimal form shows a difference in the last bit.
    EXPECT_TRUE(same) << "\"" << text.substr(0, 300) << "\" (" << text.size() << " characters): host " << host << " ("
                      << std::hexfloat << host << ", " << hostFloat << std::defaultfloat << ") end " << hostEnd - text.c_str()
                      << ", ours " << std::hexfloat << ours << ", " << ourFloat << std::defaultfloat << " end "
                      << ourEnd - text.c_str();
    return same;
}

// The format must take its precision from an int through * and then a long double; a double or
// float argument widens without loss. The longest use, 1100 digits after the point with sign and
// exponent, fits in the 1400 characters; a longer text would be cut short.
std::string printed(const char* format, int precision, long double value) {
    std::vector<char> text(1400);
    std::snprintf(text.data(), text.size(), format, precision, value);
    return text.data();
}

// The inverse of bitsOf. Random bits passed through it reach every kind of double: subnormals,
// infinities and NaNs as well as ordinary values of any exponent.
double fromBits(std::uint64_t bits) {
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The halfway point between a double and the next one above it, exactly (the host's long
// double holds it), written with all its digits; and texts just below and above it, the
// latter with more digits than the reader keeps.
std::vector<std::string> aroundHalfway(double value) {
    // The value must be finite and below DBL_MAX, or the next double is infinite and no halfway
    // point exists. For a negative value the next one up lies nearer zero.
    const double next = std::nextafter(value, HUGE_VAL);
    // Widened before adding, because the sum needs one bit more than a double has: for 1.0 the
    // halfway point is 1 + 2^-53.
    const long double half = (static_cast<long double>(value) + next) / 2;
    // A halfway point is a multiple of 2^-1075 at the finest, so it has at most 1075 decimal
    // places and 1100 digits show it whole.
    const std::string exact = printed("%.*Le", 1100, half);
    const std::size_t e = exact.find('e');
    // The exponent is set aside so that digits can be changed or appended at the end of the
    // significand. Stripping the zeros then leaves a nonzero last digit.
    std::string digits = exact.substr(0, e), exponent = exact.substr(e);
    while (digits.back() == '0') digits.pop_back();
    std::string below = digits;
    std::size_t last = below.size() - 1;
    // The last digit is at least 1, so it can drop by one without a borrow. An exact ...3125
    // becomes ...3124, and the appended nines make it ...312499999, just short of the halfway
    // point.
    below[last] = static_cast<char>(below[last] - 1);
    // The callers rely on the order: exact, nearer zero, farther from zero. In the last, 900 zeros
    // separate the halfway digits from the 1 that breaks the tie.
    return {digits + exponent, below + "99999" + exponent, digits + std::string(900, '0') + "1" + exponent};
}

TEST(Strtod, RandomTextsAsTheHostReadsThem) {
    std::mt19937_64 random(20261221);
    const long cases = caseCount();
    // Declared outside the loop so that its final value shows whether the loop ran to the end.
    long checked = 0;
    for (; checked < cases; ++checked) {
        const double value = fromBits(random());
        std::string text;
        switch (random() % 6) {
        // From 1 to 20 significant digits, on both sides of the 17 that identify a double.
        case 0: text = printed("%.*Lg", static_cast<int>(random() % 20) + 1, value); break;
        case 1: text = printed("%.*La", static_cast<int>(random() % 16), value); break;
        case 2: text = printed("%.*Le", static_cast<int>(random() % 40), value); break;
        case 3: {  // digits anywhere around a point, any exponent
            const int length = static_cast<int>(random() % (random() % 2 ? 20 : 40)) + 1;
            for (int i = 0; i < length; ++i) text += static_cast<char>('0' + random() % 10);
            // The point replaces a digit. In a text of one digit that leaves something like ".e5",
            // which holds no number, so the end must stay at the start.
            if (random() % 2) text[random() % length] = '.';
            // Half of them short and near 1, where the reader divides in two words.
            const int exponent = random() % 2 ? static_cast<int>(random() % 36) - 30 : static_cast<int>(random() % 800) - 400;
            // The exponent is from -30 to 5 or from -400 to 399; the wider range goes past both
            // ends of a double's.
            text += "e" + std::to_string(exponent);
            break;
        }
        case 4: {
            float single;
            // The low 32 bits make a random float, so the texts lie near floats and exercise
            // strtof's rounding.
            const std::uint32_t bits = static_cast<std::uint32_t>(random());
            std::memcpy(&single, &bits, sizeof single);
            text = printed("%.*Lg", static_cast<int>(random() % 12) + 1, single);
            break;
        }
        default: {
            // These values have no halfway point above them. The continue belongs to the for loop,
            // so the skipped pass still counts as checked.
            if (!std::isfinite(value) || std::fabs(value) == DBL_MAX) continue;
            const std::vector<std::string> near = aroundHalfway(value);
            text = near[random() % near.size()];
            break;
        }
        }
        // Leaves the loop before the count goes up, so one mismatch is reported in detail and the
        // count below falls short.
        if (!readsAsTheHost(text)) break;
    }
    EXPECT_EQ(checked, cases);
}

TEST(Strtod, HardTextsAsTheHostReadsThem) {
    // Ties, range limits and unfinished texts. 9007199254740993 is 2^53 + 1, a tie that goes to
    // the even 9007199254740992; 0x1p-1075 is half the smallest subnormal and goes to zero, while
    // 0x1.8p-1075 goes up to it. "1e+x" must end right after the 1.
    const char* const texts[] = {
        "0", "-0", "+0.0e99999", "1e-400", "1e400", "-1e400", "4.9406564584124654e-324", "2.4703282292062327e-324",
        "2.4703282292062328e-324", "2.47032822920623272e-324", "2.2250738585072011e-308", "2.2250738585072012e-308",
        "1.7976931348623157e308", "1.7976931348623158e308", "1.7976931348623159e308", "9007199254740993",
        "9007199254740992.5", "0x1p-1074", "0x1p-1075", "0x1.8p-1075", "0x1.fffffffffffff8p1023", "0x1.fffffffffffff7ffffp1023",
        "0x.8p1", "0X1P+2", "0x", "0xg", "0x1.p", "0x1p", "1e", "1e+", "1e+x", ".5", "5.", ".", "-.e1", "inf", "-Infinity",
        "infinit", "nan", "-nan", "NaN(123abc_)", "nan(", "nan(1 2)", "  \t\n 12.5xyz", "1.00000000000000011102230246251565404236316680908203125",
        "1.00000000000000011102230246251565404236316680908203124", "1.00000000000000011102230246251565404236316680908203126",
        "3.4028235677973366e38", "3.4028234663852886e38", "1.1754942807573643e-38", "1.4012984643248171e-45", "7.0064923216240854e-46",
        "7.0064923216240862e-46", "123456789012345678901234567890", "0.000000000000000000000000000000000000000001e42",
        "1e-99999999999999999999", "1e99999999999999999999", "000000000000000000000000000001e-5"};
    for (const char* text : texts) ASSERT_TRUE(readsAsTheHost(text));
    // Digit strings of thousands of digits: their value is decided by the digits past the 800th.
    const std::vector<std::string> near = aroundHalfway(1.0);
    // The 1 stands at the 3001st decimal place and the exponent brings it back to 0.1, so leading
    // zeros must not use up the digits kept. The 400 nines on the next line overflow to infinity.
    std::string longZeros = "0." + std::string(3000, '0') + "1e3000";
    std::string longNines = std::string(400, '9') + "." + std::string(2000, '9');
    for (const std::string& text : {near[0], near[1], near[2], longZeros, longNines, std::string(5000, '1')})
        ASSERT_TRUE(readsAsTheHost(text));
    // DBL_MAX / 2 stands in for the top of the range, since aroundHalfway cannot take DBL_MAX
    // itself.
    for (double value : {0x1p-1074, DBL_MIN, DBL_MAX / 2, 0x1.fffffffffffffp-1023, 1.0, 0.1, 1e23})
        for (const std::string& text : aroundHalfway(value)) ASSERT_TRUE(readsAsTheHost(text));
    EXPECT_EQ(elf2bas_host_atof(" -2.5e3"), -2500.0);
}

template <typename Integer>
bool sameInteger(const char* name, const std::string& text, int base, Integer host, const char* hostEnd, Integer ours,
                 const char* ourEnd) {
    const bool same = host == ours && hostEnd == ourEnd;
    EXPECT_TRUE(same) << name << "(\"" << text << "\", " << base << "): host " << host << " end " << hostEnd - text.c_str()
                      << ", ours " << ours << " end " << ourEnd - text.c_str();
    return same;
}

// The end pointers h and o are reused, so each pair must be compared before the next call
// overwrites them. Using &= rather than && runs every comparison, so one text can report several
// functions.
bool integersAsTheHost(const std::string& text, int base) {
    const char* c = text.c_str();
    char *h, *o;
    bool same = true;
    const long l = std::strtol(c, &h, base), ourL = elf2bas_host_strtol(c, &o, base);
    same &= sameInteger("strtol", text, base, l, h, ourL, o);
    const unsigned long ul = std::strtoul(c, &h, base), ourUl = elf2bas_host_strtoul(c, &o, base);
    same &= sameInteger("strtoul", text, base, ul, h, ourUl, o);
    const long long ll = std::strtoll(c, &h, base), ourLl = elf2bas_host_strtoll(c, &o, base);
    same &= sameInteger("strtoll", text, base, ll, h, ourLl, o);
    const unsigned long long ull = std::strtoull(c, &h, base), ourUll = elf2bas_host_strtoull(c, &o, base);
    same &= sameInteger("strtoull", text, base, ull, h, ourUll, o);
    // These take no base and give no end. They print no message of their own; a difference shows
    // only in the caller's assertion.
    if (base == 10) {
        same &= std::atoi(c) == elf2bas_host_atoi(c) && std::atol(c) == elf2bas_host_atol(c) &&
                std::atoll(c) == elf2bas_host_atoll(c);
    }
    return same;
}

TEST(Strtol, EveryBaseAsTheHostReadsIt) {
    std::mt19937_64 random(7);
    const char* const prefixes[] = {"", "", " ", "\t-", "+", "-", "0x", "0X", "-0x", "0", " +0", "0x0x"};
    // The decimal digits come first because the draw below takes just the first 10 characters two
    // times in three. The terminator is left out by sizeof alphabet - 1.
    const char alphabet[] = "0123456789abcdefghijklmnopqrstuvwxyzXZ_ ";
    for (int count = 0; count < 40000; ++count) {
        std::string text = prefixes[random() % std::size(prefixes)];
        const int length = static_cast<int>(random() % 25);
        for (int i = 0; i < length; ++i) text += alphabet[random() % (random() % 3 ? 10 : sizeof alphabet - 1)];
        // Base 0, which reads the base from the prefix, comes up a quarter of the time; otherwise
        // the base is 2 to 36.
        const int base = random() % 4 == 0 ? 0 : 2 + static_cast<int>(random() % 35);
        ASSERT_TRUE(integersAsTheHost(text, base));
    }
    // The limits of 64-bit integers and the values one past them, where the result is clamped. A
    // minus sign is valid for the unsigned readers too: -18446744073709551615 wraps to 1 in 64
    // bits.
    for (const char* text : {"9223372036854775807", "9223372036854775808", "-9223372036854775808", "-9223372036854775809",
                             "18446744073709551615", "18446744073709551616", "-18446744073709551615", "-1", "", "-", "0x",
                             "99999999999999999999999999999"})
        for (int base : {0, 10, 16, 36}) ASSERT_TRUE(integersAsTheHost(text, base));
}

// A record that the host's and the runtime's sscanf fill from a text; compared whole.
struct Scanned {
    int result;
    int integer;
    long long wide;
    unsigned hex;
    double real;
    float single;
    char word[32];
    char rest[32];
    int count;
    short half;
    signed char tiny;
};

template <typename Scan>
Scanned scanned(Scan scan) {
    Scanned record;
    // Fills the padding as well as the fields, so that memcmp sees equal bytes wherever neither
    // side wrote. A field that only one side stores into then shows as a difference.
    std::memset(&record, 0x5A, sizeof record);
    record.result = scan(record);
    return record;
}

// The arguments name r, the lambdas' parameter, so the same list points into the host's record in
// one call and into ours in the other. The text and format are evaluated more than once and must
// have no side effects.
#define EXPECT_SAME_SCAN(text, format, ...)                                                                            \
    do {                                                                                                               \
        const Scanned host = scanned([&](Scanned& r) { return std::sscanf(text, format, __VA_ARGS__); });            \
        const Scanned ours = scanned([&](Scanned& r) { return elf2bas_host_sscanf(text, format, __VA_ARGS__); });    \
        EXPECT_EQ(std::memcmp(&host, &ours, sizeof host), 0) << format << " on \"" << text << "\": host " << host.result \
                                                             << ", ours " << ours.result;                             \
    } while (0)

TEST(Sscanf, ReadsAsTheHostReads) {
    EXPECT_SAME_SCAN(" 12 -34", "%d %lld", &r.integer, &r.wide);
    EXPECT_SAME_SCAN("0x1f 077 12", "%i %i %i", &r.integer, &r.count, &r.hex);
    EXPECT_SAME_SCAN("ff 0XFF", "%x %X", &r.hex, &r.count);
    EXPECT_SAME_SCAN("12345", "%3d%d", &r.integer, &r.count);
    EXPECT_SAME_SCAN("1e5 2.5x", "%lf %f%s", &r.real, &r.single, r.word);
    // An e without an exponent. strtod can step back to before it, but the scanf family pushes
    // back at most one character, so the two need not agree on such texts.
    EXPECT_SAME_SCAN("100ergs", "%lf%s", &r.real, r.word);
    EXPECT_SAME_SCAN("1e+x 0x1p-y", "%lf%s%lf%s", &r.real, r.word, &r.real, r.rest);
    EXPECT_SAME_SCAN("0x1.8p3 -inf", "%la %f", &r.real, &r.single);
    // The width splits the number into 1.23 and 456. Both go to the same field, so the record
    // keeps the second.
    EXPECT_SAME_SCAN("1.23456", "%4lf%lf", &r.real, &r.real);
    // %n stores the characters read so far, 11 here, and does not add to the result, which is 2.
    EXPECT_SAME_SCAN("hello world123", "%s %[a-z]%n", r.word, r.rest, &r.count);
    EXPECT_SAME_SCAN("key = value;", "%[^= ] = %[^;]", r.word, r.rest);
    // A ] right after the opening bracket belongs to the set, so this takes "]]aa" and leaves "b".
    EXPECT_SAME_SCAN("]]aab", "%[]a]%s", r.word, r.rest);
    EXPECT_SAME_SCAN("5 6", "%*d %d", &r.integer);
    // Input that ends before the first conversion gives EOF, while a character that does not match
    // gives 0, as with "y5" below.
    EXPECT_SAME_SCAN("", "%d", &r.integer);
    EXPECT_SAME_SCAN("   ", "%d", &r.integer);
    EXPECT_SAME_SCAN("y5", "x%d", &r.integer);
    EXPECT_SAME_SCAN("", "x%d", &r.integer);
    EXPECT_SAME_SCAN("  ", " x%d", &r.integer);
    EXPECT_SAME_SCAN("5", "%dx%d", &r.integer, &r.count);
    EXPECT_SAME_SCAN("abc", "abc%n", &r.count);
    EXPECT_SAME_SCAN("abc", "%5c", r.word);
    EXPECT_SAME_SCAN("abcdef", "%3c%2s", r.word, r.rest);
    EXPECT_SAME_SCAN("% 5", "%% %d", &r.integer);
    // Neither number fits its field when short has 16 bits. A store wider than the field would
    // also change neighbouring bytes, which the comparison covers.
    EXPECT_SAME_SCAN("300 70000", "%hhd %hd", &r.tiny, &r.half);
    EXPECT_SAME_SCAN("-1 99999999999999999999", "%u %lld", &r.hex, &r.wide);
    EXPECT_SAME_SCAN(".", "%lf", &r.real);
    EXPECT_SAME_SCAN("0x", "%lf", &r.real);
    EXPECT_SAME_SCAN("0x.p1 -0x.e", "%lf%n%s%lf", &r.real, &r.count, r.word, &r.real);
    EXPECT_SAME_SCAN("infinf", "%lf", &r.real);
    EXPECT_SAME_SCAN("0x,0xg", "%x%n,%i%s", &r.hex, &r.count, &r.integer, r.word);
    EXPECT_SAME_SCAN("infinity inf", "%lf %f", &r.real, &r.single);
    EXPECT_SAME_SCAN("nan(12) 4", "%lf %d", &r.real, &r.integer);
    EXPECT_SAME_SCAN("+", "%d", &r.integer);
    EXPECT_SAME_SCAN("x=1.5, y=-2e-3", "x=%lf, y=%lf", &r.real, &r.real);
    EXPECT_SAME_SCAN("  name: Ada  42", " name: %31s %d%n", r.word, &r.integer, &r.count);
}

TEST(Sscanf, RandomNumbersReadAsTheHostReadsThem) {
    std::mt19937_64 random(11);
    for (int count = 0; count < 20000; ++count) {
        const double value = fromBits(random());
        char text[128];
        // The shift varies the hexadecimal number's length from 1 to 16 digits, so some fit the
        // unsigned that %x fills and others do not. Half the texts stop at the comma.
        std::snprintf(text, sizeof text, " %.*g %lld %llx,%s", static_cast<int>(random() % 18) + 1, value,
                      static_cast<long long>(random()), static_cast<unsigned long long>(random() >> (random() % 64)),
                      random() % 2 ? "end" : "");
        EXPECT_SAME_SCAN(text, "%lf%lld%x,%31s", &r.real, &r.wide, &r.hex, r.word);
        // %10c skips no blanks itself and writes no terminator, so word is compared as raw bytes.
        EXPECT_SAME_SCAN(text, "%f %*d %10c", &r.single, r.word);
    }
}

}  // namespace
