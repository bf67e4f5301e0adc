/*
 * Checks sine, cosine, tangent, their inverses, atan2, erf and erfc in double and float. The first
 * half is compiled only when ELF2BAS_HAVE_MPFR is set: it builds lists of cases from shared
 * samplers and hard arguments and measures each function against MPFR. The second half needs no
 * MPFR and compares results with tables of special values. Those tables are templates filled in
 * with each precision's own infinity, smallest number and multiples of pi, so double and float go
 * through the same rows.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "runtime/math_accuracy.h"

// The trigonometric functions and their inverses, and the error function, against MPFR within
// 1 ulp: arguments spread over the whole exponent range (for erf and erfc up to where they
// reach their limits, beyond which MPFR is slow and the special values test them), uniform ones where the functions are
// used, and the hard cases (for the reduction the doubles nearest to multiples of pi/2, up to
// the largest; for erfc the ends of its pieces and of the subnormal range); then their special
// values bit for bit, C's table for atan2 among them.

extern "C" {
// With C linkage the parameter types are not part of the symbol, so the linker would not notice a
// declaration that differs from its definition.
double elf2bas_host_sin(double x);
double elf2bas_host_cos(double x);
double elf2bas_host_tan(double x);
double elf2bas_host_asin(double x);
double elf2bas_host_acos(double x);
double elf2bas_host_atan(double x);
// As in C, y comes first; the samplers, hard pairs and tables below keep that order.
double elf2bas_host_atan2(double y, double x);
float elf2bas_host_sinf(float x);
float elf2bas_host_cosf(float x);
float elf2bas_host_tanf(float x);
float elf2bas_host_asinf(float x);
float elf2bas_host_acosf(float x);
float elf2bas_host_atanf(float x);
float elf2bas_host_atan2f(float y, float x);
double elf2bas_host_erf(double x);
double elf2bas_host_erfc(double x);
float elf2bas_host_erff(float x);
float elf2bas_host_erfcf(float x);
}

#if ELF2BAS_HAVE_MPFR
namespace {

using namespace math_accuracy;

// The largest error allowed, in ulps, for each case in this half.
constexpr double kBound = 1.0;
constexpr double kMax = std::numeric_limits<double>::max();
constexpr float kMaxF = std::numeric_limits<float>::max();

// Doubles within 2^-60 of a multiple of pi/2, the hardest for a reduction, and the ends of
// its ranges (2^20, where Payne and Hanek's takes over; the largest double).
const std::vector<double> kReductionHardCases = {
    0x1.6ac5b262ca1ffp+849, 0x1.8a9c6a94f17a1p+1004, 0x1.c463abeccb2bbp+2, 0x1.921fb54442d18p+0,
    0x1.921fb54442d18p+1,   0x1.921fb54442d18p+2,    0x1.2d97c7f3321d2p+1, 0x1.fffffffffffffp+19,
    0x1p+20,                0x1.0000000000001p+20,   0x1.fffffffffffffp+1023, 1e22,
    0x1.921fb54442d18p-1,   0x1.921fb54442d19p-1,    0x1.fffffffffffffp-28, 0x1p-27,
};
// pi/2, pi and 3pi/4 rounded to float, the floats on both sides of the change at 2^20, the largest
// float, and two more large arguments.
const std::vector<float> kFloatHardCases = {0x1.921fb6p+0f, 0x1.921fb6p+1f, 0x1.2d97c8p+1f, 0x1.fffffep+19f,
                                            0x1p+20f,       0x1.fffffep+127f, 0x1.b58b4cp+108f, 1e22f};

// Covers both signs and the exponents up to the largest double, so the trigonometric functions
// meet arguments that need a long reduction.
Sampler<double> wholeRange() { return spread(-kMax, kMax); }
// Adds arguments uniform on [-half, half]: usedRange(10) gives sine a few periods around 0 besides
// the huge arguments.
Sampler<double> usedRange(double half) { return mixed<double>({wholeRange(), uniform(-half, half)}); }
Sampler<float> wholeRangeF() { return spread(-kMaxF, kMaxF); }
Sampler<float> usedRangeF(float half) { return mixed<float>({wholeRangeF(), uniform(-half, half)}); }

// std::sin and its siblings are overloaded; these wrappers give each a single double signature
// whose address can stand in a case.
double hostSin(double x) { return std::sin(x); }
double hostCos(double x) { return std::cos(x); }
double hostTan(double x) { return std::tan(x); }
double hostAsin(double x) { return std::asin(x); }
double hostAcos(double x) { return std::acos(x); }
double hostAtan(double x) { return std::atan(x); }
double hostErf(double x) { return std::erf(x); }
double hostErfc(double x) { return std::erfc(x); }

// asin and acos are sampled only on [-1, 1], since the special values cover the outside. erfc runs
// to 30 to cross its underflow: erfc(27.2) is still subnormal, while erfc(27.25) rounds to 0. erf
// has long rounded to 1 at the end of its range, 8.
std::vector<UnaryCase<double>> doubleCases() {
    return {
        {"sin", elf2bas_host_sin, mpfr_sin, kBound, usedRange(10), kReductionHardCases},
        {"cos", elf2bas_host_cos, mpfr_cos, kBound, usedRange(10), kReductionHardCases},
        {"tan", elf2bas_host_tan, mpfr_tan, kBound, usedRange(10), kReductionHardCases},
        {"asin", elf2bas_host_asin, mpfr_asin, kBound, mixed<double>({spread(-1.0, 1.0), uniform(-1.0, 1.0)}),
         {0.5, -0.5, 0x1.0000000000001p-1, 0x1.fffffffffffffp-2, 0x1.fffffffffffffp-1}},
        {"acos", elf2bas_host_acos, mpfr_acos, kBound, mixed<double>({spread(-1.0, 1.0), uniform(-1.0, 1.0)}),
         {0.5, -0.5, 0x1.0000000000001p-1, -0x1.fffffffffffffp-1, 0x1p-60}},
        {"atan", elf2bas_host_atan, mpfr_atan, kBound, usedRange(20),
         {1.0, 0x1.0000000000001p+0, 0x1.fffffffffffffp-1, 0x1p-5, 0x1.0p+60, 0x1.fffffffffffffp+59, 0x1p-28}},
        {"erf", elf2bas_host_erf, mpfr_erf, kBound, mixed<double>({spread(-8.0, 8.0), uniform(-6.0, 6.0)}), {0.5, 0x1.fffffffffffffp-2, 0.75, 4.0, 5.9, 6.0, 0x1p-28}},
        {"erfc", elf2bas_host_erfc, mpfr_erfc, kBound, mixed<double>({spread(-30.0, 30.0), uniform(-6.0, 10.0)}),
         {0.5, 0x1.fffffffffffffp-2, -0.5, 3.875, 4.0, 0x1.fffffffffffffp+1, 26.0, 26.5, 27.0, 27.2, 27.25, -5.9, 1e-20}},
    };
}

std::vector<UnaryCase<float>> floatCases() {
    return {
        {"sinf", elf2bas_host_sinf, mpfr_sin, kBound, usedRangeF(10), kFloatHardCases, hostSin},
        {"cosf", elf2bas_host_cosf, mpfr_cos, kBound, usedRangeF(10), kFloatHardCases, hostCos},
        {"tanf", elf2bas_host_tanf, mpfr_tan, kBound, usedRangeF(10), kFloatHardCases, hostTan},
        {"asinf", elf2bas_host_asinf, mpfr_asin, kBound, mixed<float>({spread(-1.0f, 1.0f), uniform(-1.0f, 1.0f)}),
         {0.5f, 0x1.fffffep-1f}, hostAsin},
        {"acosf", elf2bas_host_acosf, mpfr_acos, kBound, mixed<float>({spread(-1.0f, 1.0f), uniform(-1.0f, 1.0f)}),
         {0.5f, -0x1.fffffep-1f}, hostAcos},
        {"atanf", elf2bas_host_atanf, mpfr_atan, kBound, usedRangeF(20), {1.0f, 0x1p-12f}, hostAtan},
        {"erff", elf2bas_host_erff, mpfr_erf, kBound, mixed<float>({spread(-8.0f, 8.0f), uniform(-6.0f, 6.0f)}), {0.5f, 4.0f}, hostErf},
        {"erfcf", elf2bas_host_erfcf, mpfr_erfc, kBound, mixed<float>({spread(-12.0f, 12.0f), uniform(-6.0f, 10.0f)}),
         {0.5f, 10.0f, 10.05f, -1.0f}, hostErfc},
    };
}

// The parameter type is part of the fixture, so the two precisions cannot share one.
class TrigAccuracy : public testing::TestWithParam<UnaryCase<double>> {};
class TrigAccuracyFloat : public testing::TestWithParam<UnaryCase<float>> {};

// One test for each entry: measure finds the error and withinBound compares it with the bound the
// entry carries.
TEST_P(TrigAccuracy, IsWithinTheBound) { EXPECT_TRUE(withinBound(measure(GetParam()))); }
TEST_P(TrigAccuracyFloat, IsWithinTheBound) { EXPECT_TRUE(withinBound(measure(GetParam()))); }

// The name becomes the end of the test's name, so it must be unique in its list and made of
// letters, digits and underscores. This is a function template, which cannot be passed without its
// types, hence the lambdas around it below.
std::string caseName(const auto& info) { return info.param.name; }

// The prefix makes this suite Math/TrigAccuracy, which keeps it apart from the plain TEST suite
// TrigAccuracy below.
INSTANTIATE_TEST_SUITE_P(Math, TrigAccuracy, testing::ValuesIn(doubleCases()), [](const auto& info) { return caseName(info); });
INSTANTIATE_TEST_SUITE_P(Math, TrigAccuracyFloat, testing::ValuesIn(floatCases()),
                         [](const auto& info) { return caseName(info); });

// atan2 over all four quadrants: numbers of any size against each other (their quotient then
// often under- or overflows the kernel's range), and of like size.
TEST(TrigAccuracy, Atan2IsWithinTheBound) {
    // Both arguments are drawn from this mixture independently, so pairs of very different size
    // and pairs of like size both occur.
    const Sampler<double> any = mixed<double>({wholeRange(), uniform(-10.0, 10.0)});
    // The hard pairs are y, x. kMax over 2^-1074 overflows as a quotient though the angle is just
    // pi/2, and the reverse underflows to 0. 1e300 over -1e-300 is beyond the range too, with an
    // angle next to pi/2. The pairs of ones reach the diagonals of three quadrants.
    const BinaryCase<double> atan2Case{
        "atan2", elf2bas_host_atan2, mpfr_atan2, kBound, independent(any, any),
        {{1.0, 1.0}, {1.0, -1.0}, {-1.0, -1.0}, {0x1p-1074, 1.0}, {1.0, 0x1p-1074}, {kMax, 0x1p-1074}, {0x1p-1074, kMax},
         {0x1p-1022, 0x1p-1022}, {kMax, kMax}, {1e300, -1e-300}, {0x1.0000000000001p+0, 1.0}}};
    EXPECT_TRUE(withinBound(measure(atan2Case)));
    const Sampler<float> anyF = mixed<float>({wholeRangeF(), uniform(-10.0f, 10.0f)});
    // The pair of the largest float and the negative smallest one has a quotient far beyond
    // float's range, while the angle stays near pi/2.
    const BinaryCase<float> atan2fCase{"atan2f", elf2bas_host_atan2f, mpfr_atan2, kBound, independent(anyF, anyF),
                                       {{1.0f, 1.0f}, {0x1p-149f, kMaxF}, {kMaxF, -0x1p-149f}}};
    EXPECT_TRUE(withinBound(measure(atan2fCase)));
}

}  // namespace
#endif

namespace {

using math_accuracy::mismatches;
using math_accuracy::Special;
using math_accuracy::Special2;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr float kInfF = std::numeric_limits<float>::infinity();
// Multiples of pi rounded to the nearest double. The tables expect exactly these bits, so another
// last digit would fail a correct function.
constexpr double kHalfPi = 0x1.921fb54442d18p+0;
constexpr double kWholePi = 0x1.921fb54442d18p+1;
constexpr double kQuarterPi = 0x1.921fb54442d18p-1;
// Needs digits of its own, since 3/4 is not a power of two; the other multiples differ from pi
// only in the exponent.
constexpr double kThreeQuarterPi = 0x1.2d97c7f3321d2p+1;
// Rounded to the nearest float, which is upwards here: 1.921fb544... becomes 1.921fb6 in
// hexadecimal.
constexpr float kHalfPiF = 0x1.921fb6p+0f;
constexpr float kWholePiF = 0x1.921fb6p+1f;
constexpr float kQuarterPiF = 0x1.921fb6p-1f;
constexpr float kThreeQuarterPiF = 0x1.2d97c8p+1f;
// The smallest subnormal, at which sin, tan, asin and atan must return their argument and cos and
// erfc exactly 1.
constexpr double kTiny = 0x1p-1074;
constexpr float kTinyF = 0x1p-149f;

template <typename Float>
Float notANumber() {
    return std::numeric_limits<Float>::quiet_NaN();
}

// Puts each text on an indented line of its own, after a line break that sets the list off from
// what precedes it. An empty list gives an empty string.
std::string listed(const std::vector<std::string>& faults) {
    std::string text;
    for (const std::string& fault : faults) text += "\n  " + fault;
    return text;
}

// Zeros keep their sign, the tiniest numbers stay themselves, infinities and the domain's
// outside give a NaN (erf and erfc their limits), a NaN stays one.
template <typename Float>
struct OneArgumentSpecials {
    // Printed in front of the faults; the float test appends an f to it.
    const char* name;
    Float (*function)(Float);
    // Pairs of an argument and the result expected for it.
    std::vector<Special<Float>> table;
};

// The one-argument functions of one precision. It is filled by position and its members share one
// type, so two functions in the wrong order would compile and then be tested against each other's
// tables.
template <typename Float>
struct Functions {
    Float (*sin)(Float);
    Float (*cos)(Float);
    Float (*tan)(Float);
    Float (*asin)(Float);
    Float (*acos)(Float);
    Float (*atan)(Float);
    Float (*erf)(Float);
    Float (*erfc)(Float);
};

// Builds the rows for either precision. The caller passes the values that differ between them,
// already rounded to Float, because the results are expected exactly.
template <typename Float>
std::vector<OneArgumentSpecials<Float>> oneArgumentSpecials(const Functions<Float>& f, Float inf, Float tiny,
                                                            Float halfPi, Float pi) {
    const Float nan = notANumber<Float>();
    // A variable of type Float makes -zero a true negative zero; the integer literal -0 would be
    // plain 0.
    const Float zero = 0, one = 1;
    // Arguments just outside a domain, such as 1.5 for asin, stand beside the infinities. Far out,
    // erf(30) has rounded to 1, erfc(-30) to 2, and erfc(1000) has underflowed to 0.
    return {
        {"sin", f.sin, {{zero, zero}, {-zero, -zero}, {tiny, tiny}, {-tiny, -tiny}, {inf, nan}, {-inf, nan}, {nan, nan}}},
        {"cos", f.cos, {{zero, one}, {-zero, one}, {tiny, one}, {inf, nan}, {-inf, nan}, {nan, nan}}},
        {"tan", f.tan, {{zero, zero}, {-zero, -zero}, {tiny, tiny}, {-tiny, -tiny}, {inf, nan}, {-inf, nan}, {nan, nan}}},
        {"asin",
         f.asin,
         {{zero, zero}, {-zero, -zero}, {tiny, tiny}, {one, halfPi}, {-one, -halfPi}, {Float(1.5), nan}, {-inf, nan},
          {inf, nan}, {nan, nan}}},
        {"acos", f.acos, {{one, zero}, {-one, pi}, {zero, halfPi}, {-zero, halfPi}, {Float(-1.5), nan}, {inf, nan}, {nan, nan}}},
        {"atan",
         f.atan,
         {{zero, zero}, {-zero, -zero}, {tiny, tiny}, {-tiny, -tiny}, {inf, halfPi}, {-inf, -halfPi}, {nan, nan}}},
        {"erf", f.erf, {{zero, zero}, {-zero, -zero}, {inf, one}, {-inf, -one}, {Float(30), one}, {nan, nan}}},
        {"erfc",
         f.erfc,
         {{zero, one}, {-zero, one}, {tiny, one}, {inf, zero}, {-inf, Float(2)}, {Float(-30), Float(2)}, {Float(1000), zero},
          {nan, nan}}},
    };
}

// C's table for atan2: the signed zeros pick 0 or pi by the sign of x (-0 as a negative x),
// infinities give the multiples of pi/4, and y's sign is the result's.
template <typename Float>
std::vector<Special2<Float>> atan2Specials(Float inf, Float tiny, Float quarterPi, Float halfPi, Float threeQuarterPi,
                                           Float pi) {
    const Float nan = notANumber<Float>();
    const Float zero = 0, one = 1;
    // Rows are atan2's y, its x and the angle. Most have a positive y; the loop below adds the
    // mirrored half.
    std::vector<Special2<Float>> table = {
        {zero, zero, zero},         {zero, -zero, pi},       {zero, one, zero},          {zero, -one, pi},
        {zero, inf, zero},          {zero, -inf, pi},        {one, zero, halfPi},        {one, -zero, halfPi},
        {inf, one, halfPi},         {inf, -one, halfPi},     {inf, inf, quarterPi},      {inf, -inf, threeQuarterPi},
        {one, inf, zero},           {one, -inf, pi},         {tiny, inf, zero},          {inf, tiny, halfPi},
        {nan, one, nan},            {one, nan, nan},         {nan, nan, nan},            {nan, zero, nan},
        {inf, nan, nan},            {tiny, one, tiny},       {one, one, quarterPi},      {tiny, -tiny, threeQuarterPi},
    };
    // Taken before the loop because push_back makes the table grow; a test against size() would go
    // on to mirror the new rows as well.
    const std::size_t count = table.size();
    for (std::size_t index = 0; index < count; ++index) {
        // A copy, since push_back may move the table's storage and leave a reference dangling.
        const Special2<Float> special = table[index];
        // special.x is the first argument, which for atan2 is y. Negating it negates the angle:
        // {0, -0, pi} adds {-0, -0, -pi}. The three rows whose y is a NaN are left out, so 24 rows
        // become 45.
        if (!std::isnan(special.x)) table.push_back({-special.x, special.y, -special.expected});
    }
    return table;
}

TEST(TrigSpecialValues, FollowAnnexF) {
    // The order must be that of the members of Functions.
    const Functions<double> doubles{elf2bas_host_sin,  elf2bas_host_cos,  elf2bas_host_tan, elf2bas_host_asin,
                                    elf2bas_host_acos, elf2bas_host_atan, elf2bas_host_erf, elf2bas_host_erfc};
    for (const auto& entry : oneArgumentSpecials<double>(doubles, kInf, kTiny, kHalfPi, kWholePi)) {
        // The right side of << runs only when the check fails, so mismatches is called a second
        // time just to print the faults.
        EXPECT_TRUE(mismatches(entry.function, entry.table).empty())
            << entry.name << listed(mismatches(entry.function, entry.table));
    }
    const Functions<float> floats{elf2bas_host_sinf,  elf2bas_host_cosf,  elf2bas_host_tanf, elf2bas_host_asinf,
                                  elf2bas_host_acosf, elf2bas_host_atanf, elf2bas_host_erff, elf2bas_host_erfcf};
    // The same rows with float's constants, so the smallest number here is 2^-149 and the angles
    // are the rounded floats.
    for (const auto& entry : oneArgumentSpecials<float>(floats, kInfF, kTinyF, kHalfPiF, kWholePiF)) {
        EXPECT_TRUE(mismatches(entry.function, entry.table).empty())
            << entry.name << "f" << listed(mismatches(entry.function, entry.table));
    }
}

TEST(TrigSpecialValues, Atan2FollowsCsTable) {
    // The four angles are passed in rising order, from pi/4 to pi; they share one type, so a swap
    // would compile.
    const auto table = atan2Specials<double>(kInf, kTiny, kQuarterPi, kHalfPi, kThreeQuarterPi, kWholePi);
    EXPECT_TRUE(mismatches(elf2bas_host_atan2, table).empty()) << listed(mismatches(elf2bas_host_atan2, table));
    // Repeats the table with the float angles, since a double constant would not have the bits
    // that atan2f must return.
    const auto tableF = atan2Specials<float>(kInfF, kTinyF, kQuarterPiF, kHalfPiF, kThreeQuarterPiF, kWholePiF);
    EXPECT_TRUE(mismatches(elf2bas_host_atan2f, tableF).empty()) << listed(mismatches(elf2bas_host_atan2f, tableF));
}

}  // namespace
