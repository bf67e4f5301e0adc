/*
 * Checks the exponential, logarithm and power functions of math_host.h twice over: against
 * hand-written tables of special values, and against MPFR on sampled arguments. The one-argument
 * functions stand in two case lists, one for double and one for float, whose entries pair a
 * function with its MPFR reference, its bound in ulps, a sampler and hard arguments. Parameterized
 * tests pass each entry to measure and its finding to withinBound. The powers need pairs whose
 * result mostly stays finite, so they have samplers of their own that work back from the wanted
 * logarithm of the result.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <vector>

#include "runtime/math_accuracy.h"
#include "runtime/math_host.h"

// exp, exp2, expm1, log, log2, log10, log1p and pow, double and float: their special values as
// C's Annex F gives them, and their accuracy against MPFR (within 1 ulp, the bound of every
// function that is not correctly rounded).

namespace {

using namespace math_accuracy;

constexpr double inf = std::numeric_limits<double>::infinity();
// Inside this unnamed namespace the name hides the C library's function nan, so the tables can use
// it bare.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr float inff = std::numeric_limits<float>::infinity();
constexpr float nanf = std::numeric_limits<float>::quiet_NaN();

// mismatches returns one text for each entry that fails; comparing with an empty vector, instead
// of testing empty(), makes a failure print those texts.
TEST(MathExpLogSpecials, DoubleFunctionsFollowAnnexF) {
    // 710 lies above ln(DBL_MAX), about 709.78, and -746 below ln(2^-1075), about -745.13, so they
    // overflow and vanish. The last argument, about -744.44, is ln(2^-1074) and must give the
    // smallest subnormal.
    EXPECT_EQ(mismatches(elf2bas_host_exp, {{0.0, 1.0}, {-0.0, 1.0}, {-inf, 0.0}, {inf, inf}, {nan, nan},
                                            {710.0, inf}, {-746.0, 0.0}, {1e-300, 1.0}, {-0x1.74385446d71c3p+9, 0x1p-1074}}),
              std::vector<std::string>{});
    // 2^-1075 is exactly half the smallest subnormal and the tie goes to even, hence 0. 2^-1022.5
    // is sqrt(2) * 2^-1023, a subnormal with one bit less than a normal number.
    EXPECT_EQ(mismatches(elf2bas_host_exp2, {{0.0, 1.0}, {-0.0, 1.0}, {-inf, 0.0}, {inf, inf}, {nan, nan}, {1024.0, inf},
                                             {-1074.0, 0x1p-1074}, {-1075.0, 0.0}, {-1022.5, 0x1.6a09e667f3bccp-1023},
                                             {10.0, 1024.0}, {-3.0, 0.125}}),
              std::vector<std::string>{});
    // e^-50 is about 2e-22, far less than half an ulp of 1, so the result is -1. At 2^-60 the term
    // x^2/2 is lost in rounding and x itself comes back.
    EXPECT_EQ(mismatches(elf2bas_host_expm1, {{0.0, 0.0}, {-0.0, -0.0}, {-inf, -1.0}, {inf, inf}, {nan, nan},
                                              {710.0, inf}, {-50.0, -1.0}, {0x1p-60, 0x1p-60}}),
              std::vector<std::string>{});
    // The three logarithms share these values whatever their base: -inf at both zeros, +0 at 1,
    // NaN below zero. The loop variable hides the library's log.
    for (auto* log : {elf2bas_host_log, elf2bas_host_log2, elf2bas_host_log10}) {
        EXPECT_EQ(mismatches(log, {{0.0, -inf}, {-0.0, -inf}, {1.0, 0.0}, {-1.0, nan}, {-inf, nan}, {inf, inf}, {nan, nan}}),
                  std::vector<std::string>{});
    }
    // Powers of two must give exact integers, down to the smallest subnormal.
    EXPECT_EQ(mismatches(elf2bas_host_log2, {{0x1p-1074, -1074.0}, {0x1p1023, 1023.0}, {0.5, -1.0}, {8.0, 3.0}}),
              std::vector<std::string>{});
    // 1e22 is a power of ten that double holds exactly; 1e-5 is not, but its logarithm still
    // rounds to -5.
    EXPECT_EQ(mismatches(elf2bas_host_log10, {{10.0, 1.0}, {1e22, 22.0}, {1e-5, -5.0}}), std::vector<std::string>{});
    // The pole is at -1 here, and arguments below it give a NaN.
    EXPECT_EQ(mismatches(elf2bas_host_log1p, {{0.0, 0.0}, {-0.0, -0.0}, {-1.0, -inf}, {-2.0, nan}, {inf, inf},
                                              {-inf, nan}, {nan, nan}, {0x1p-60, 0x1p-60}}),
              std::vector<std::string>{});
}

TEST(MathExpLogSpecials, PowFollowsAnnexF) {
    // Each row is x, y and the expected power. A NaN does not spread when y is 0 or x is 1. A
    // negative base passes its sign on only when y is an odd integer: (-0)^-3 is -inf but
    // (-0)^-2.5 is +inf, and (-2)^-1075 rounds to -0. A finite negative base with a fractional y
    // gives a NaN.
    const std::vector<Special2<double>> table = {
        {nan, 0.0, 1.0},    {nan, -0.0, 1.0},  {1.0, nan, 1.0},     {1.0, inf, 1.0},   {-1.0, inf, 1.0},
        {-1.0, -inf, 1.0},  {0.0, -3.0, inf},  {-0.0, -3.0, -inf},  {0.0, -2.0, inf},  {-0.0, -2.5, inf},
        {-0.0, -inf, inf},  {0.0, 3.0, 0.0},   {-0.0, 3.0, -0.0},   {-0.0, 2.0, 0.0},  {-0.0, inf, 0.0},
        {0.5, -inf, inf},   {2.0, -inf, 0.0},  {0.5, inf, 0.0},     {2.0, inf, inf},   {-inf, -3.0, -0.0},
        {-inf, -2.0, 0.0},  {-inf, 3.0, -inf}, {-inf, 2.5, inf},    {inf, -1.0, 0.0},  {inf, 0.5, inf},
        {-2.0, 0.5, nan},   {-8.0, 1.0 / 3, nan}, {nan, 1.0, nan},  {2.0, nan, nan},   {-2.0, 3.0, -8.0},
        {-2.0, -2.0, 0.25}, {2.0, 1024.0, inf}, {-2.0, 1025.0, -inf}, {2.0, -1074.0, 0x1p-1074},
        {2.0, -1080.0, 0.0}, {-2.0, -1075.0, -0.0}, {10.0, 308.0, 1e308}, {4.0, 0.5, 2.0}, {0x1p-1074, 0.5, 0x1p-537},
    };
    EXPECT_EQ(mismatches(elf2bas_host_pow, table), std::vector<std::string>{});
}

TEST(MathExpLogSpecials, FloatFunctionsFollowAnnexF) {
    // ln(FLT_MAX) is about 88.72 and ln(2^-150) about -103.97, so 89 and -104 fall just outside.
    // e^-103 is about 1.3 * 2^-149 and rounds to the smallest subnormal.
    EXPECT_EQ(mismatches(elf2bas_host_expf, {{0.0f, 1.0f}, {-inff, 0.0f}, {inff, inff}, {nanf, nanf}, {89.0f, inff},
                                             {-104.0f, 0.0f}, {-103.0f, 0x1p-149f}}),
              std::vector<std::string>{});
    EXPECT_EQ(mismatches(elf2bas_host_exp2f, {{-149.0f, 0x1p-149f}, {128.0f, inff}, {-151.0f, 0.0f}}),
              std::vector<std::string>{});
    EXPECT_EQ(mismatches(elf2bas_host_expm1f, {{-0.0f, -0.0f}, {-inff, -1.0f}, {inff, inff}}), std::vector<std::string>{});
    EXPECT_EQ(mismatches(elf2bas_host_logf, {{0.0f, -inff}, {1.0f, 0.0f}, {-1.0f, nanf}, {inff, inff}}),
              std::vector<std::string>{});
    EXPECT_EQ(mismatches(elf2bas_host_log1pf, {{-0.0f, -0.0f}, {-1.0f, -inff}}), std::vector<std::string>{});
    EXPECT_EQ(mismatches(elf2bas_host_powf, {{nanf, 0.0f, 1.0f}, {-0.0f, -3.0f, -inff}, {-2.0f, 3.0f, -8.0f},
                                             {2.0f, 128.0f, inff}, {2.0f, -149.0f, 0x1p-149f}}),
              std::vector<std::string>{});
}

// Arguments: every exponent of the function's domain, and the region where most of its results
// lie (near 0 or 1).
const std::vector<UnaryCase<double>>& doubleCases() {
    // The sampled ranges reach slightly past the points of overflow and underflow, as with 709.8
    // against 709.78 for exp, so both edges are crossed. The logarithms get extra arguments around
    // 1, where the result nears 0 and a small absolute error is many ulps. The hard cases include
    // neighbours of 1 and, for exp, the logarithms of 2^1024, 2^-1022 and 2^-1074.
    static const std::vector<UnaryCase<double>> cases = {
        {"exp", elf2bas_host_exp, mpfr_exp, 1.0,
         mixed<double>({spread(-745.2, 709.8), uniform(-745.2, 709.8), uniform(-1.0, 1.0)}),
         {0x1.62e42fefa39efp+9, -0x1.74385446d71c3p+9, -0x1.6232bdd7abcd2p+9, 0x1.2p-60, 1e-10}},
        {"exp2", elf2bas_host_exp2, mpfr_exp2, 1.0, mixed<double>({spread(-1075.0, 1024.0), uniform(-1075.0, 1024.0)}),
         {-1022.5, -1074.5, 1023.999999}},
        {"expm1", elf2bas_host_expm1, mpfr_expm1, 1.0,
         mixed<double>({spread(-40.0, 709.8), uniform(-40.0, 709.8), uniform(-1.0, 1.0), uniform(-0.02, 0.02)}),
         {0x1.62e42fefa39efp-8, -0x1.62e42fefa39efp-8, 0x1.62e42fefa39efp-7}},
        {"log", elf2bas_host_log, mpfr_log, 1.0,
         mixed<double>({spread(0x1p-1074, DBL_MAX), uniform(0.5, 2.0), uniform(0.99, 1.01)}),
         {1.0 + 0x1p-52, 1.0 - 0x1p-53, 0x1p-1074}},
        {"log2", elf2bas_host_log2, mpfr_log2, 1.0,
         mixed<double>({spread(0x1p-1074, DBL_MAX), uniform(0.5, 2.0), uniform(0.99, 1.01)}), {1.0 + 0x1p-52}},
        {"log10", elf2bas_host_log10, mpfr_log10, 1.0,
         mixed<double>({spread(0x1p-1074, DBL_MAX), uniform(0.5, 2.0), uniform(0.99, 1.01)}), {1.0 + 0x1p-52}},
        {"log1p", elf2bas_host_log1p, mpfr_log1p, 1.0,
         mixed<double>({spread(-1.0 + 0x1p-53, -0x1p-60), spread(0x1p-60, DBL_MAX), uniform(-0.5, 1.0)}),
         {-1.0 + 0x1p-53, 0x1p-53, -0x1p-30}},
    };
    return cases;
}

const std::vector<UnaryCase<float>>& floatCases() {
    // The references are the same MPFR functions as for double. The hard case lists are empty, and
    // each entry ends with the host's double function.
    static const std::vector<UnaryCase<float>> cases = {
        {"expf", elf2bas_host_expf, mpfr_exp, 1.0, mixed<float>({spread(-104.0f, 89.0f), uniform(-104.0f, 89.0f)}), {}, ::exp},
        {"exp2f", elf2bas_host_exp2f, mpfr_exp2, 1.0, mixed<float>({spread(-150.0f, 128.0f), uniform(-150.0f, 128.0f)}), {}, ::exp2},
        {"expm1f", elf2bas_host_expm1f, mpfr_expm1, 1.0, mixed<float>({spread(-20.0f, 89.0f), uniform(-1.0f, 1.0f)}), {}, ::expm1},
        {"logf", elf2bas_host_logf, mpfr_log, 1.0, mixed<float>({spread(0x1p-149f, FLT_MAX), uniform(0.5f, 2.0f)}), {}, ::log},
        {"log2f", elf2bas_host_log2f, mpfr_log2, 1.0, mixed<float>({spread(0x1p-149f, FLT_MAX), uniform(0.5f, 2.0f)}), {}, ::log2},
        {"log10f", elf2bas_host_log10f, mpfr_log10, 1.0, mixed<float>({spread(0x1p-149f, FLT_MAX), uniform(0.5f, 2.0f)}), {}, ::log10},
        {"log1pf", elf2bas_host_log1pf, mpfr_log1p, 1.0,
         mixed<float>({spread(-1.0f + 0x1p-24f, -0x1p-30f), spread(0x1p-30f, FLT_MAX), uniform(-0.5f, 1.0f)}), {}, ::log1p},
    };
    return cases;
}

// x over every exponent, y such that |y log x| stays where the result is a number; negative x
// with integer y; x near 1 with large y.
PairSampler<double> powArguments() {
    return [](Random& random) {
        const Sampler<double> x = spread(0x1p-1074, DBL_MAX);
        const Sampler<double> near = uniform(0.999, 1.001);
        // Draws the natural logarithm of the wanted result, a little beyond the finite range of
        // -745.13 to 709.78. Dividing it by log(base) gives y: for base 10 and 460.5, y is about
        // 200 and the power about 1e200.
        std::uniform_real_distribution<double> exponent(-760.0, 720.0);
        switch (random() % 4) {
        case 0: {
            const double base = x(random);
            return std::pair{base, exponent(random) / std::log(base)};
        }
        case 1: {
            const double base = near(random);
            // With a base near 1 the quotient is large: 1.001 and 700 give y of about 700350. An
            // error in log x is multiplied by that y, which makes these pairs demanding.
            return std::pair{base, exponent(random) / std::log(base)};
        }
        case 2: {
            const double base = -x(random);
            // A negative base needs an integer y, or the result is a NaN. The logarithm is taken
            // of -base, which is positive: for -10 and 7 the quotient 3.04 rounds to 3 and the
            // power is -1000.
            const double power = std::nearbyint(exponent(random) / std::log(-base));
            return std::pair{base, power};
        }
        // Here y does not depend on x, so results may overflow or underflow. Braces evaluate from
        // left to right, which fixes the order of the two draws.
        default: return std::pair{x(random), spread(-1e4, 1e4)(random)};
        }
    };
}

PairSampler<float> powfArguments() {
    return [](Random& random) {
        const Sampler<float> x = spread(0x1p-149f, FLT_MAX);
        // The same method as for double, with the limits of float: results from about e^-105 to
        // e^90.
        std::uniform_real_distribution<double> exponent(-105.0, 90.0);
        const float base = x(random);
        if (random() % 2) return std::pair{base, static_cast<float>(exponent(random) / std::log(base))};
        // Converting to float keeps y an integer, since floats too large to hold each integer have
        // no fraction bits.
        return std::pair{-base, static_cast<float>(std::nearbyint(exponent(random) / std::log(base)))};
    };
}

// A fixture has one parameter type, so double and float need one each.
class MathExpLogDouble : public ::testing::TestWithParam<UnaryCase<double>> {};
class MathExpLogFloat : public ::testing::TestWithParam<UnaryCase<float>> {};

TEST_P(MathExpLogDouble, WithinItsBoundOfMpfr) { EXPECT_TRUE(withinBound(measure(GetParam()))); }
TEST_P(MathExpLogFloat, WithinItsBoundOfMpfr) { EXPECT_TRUE(withinBound(measure(GetParam()))); }

// The case name becomes the end of the test's name, so names must be unique within a list and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Functions, MathExpLogDouble, ::testing::ValuesIn(doubleCases()),
                         [](const auto& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(Functions, MathExpLogFloat, ::testing::ValuesIn(floatCases()),
                         [](const auto& info) { return info.param.name; });

TEST(MathPow, DoubleWithinItsBoundOfMpfr) {
    // The first hard pair has a logarithm of about -2^-53 * 1.5 * 2^62 = -768 and underflows; the
    // second has about 1024 ln 2, the edge of overflow. 2^-1074.5 and 10^-323.5 lie below the
    // smallest subnormal but above half of it, so they round up to it.
    EXPECT_TRUE(withinBound(measure(BinaryCase<double>{
        "pow", elf2bas_host_pow, mpfr_pow, 1.0, powArguments(),
        {{0x1.fffffffffffffp-1, 0x1.8p62}, {1.0 + 0x1p-52, 0x1.62e42fefa39efp+61}, {2.0, -1074.5}, {10.0, -323.5}}})));
}

TEST(MathPow, FloatWithinItsBoundOfMpfr) {
    EXPECT_TRUE(withinBound(measure(BinaryCase<float>{"powf", elf2bas_host_powf, mpfr_pow, 1.0, powfArguments(), {}})));
}

}  // namespace
