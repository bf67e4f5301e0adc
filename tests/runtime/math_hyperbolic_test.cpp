/*
 * Checks the hyperbolic functions, their inverses, cbrt, hypot and fma in both precisions. Special
 * values come first, from tables; then the one-argument functions run as parameterized cases and
 * hypot on sampled pairs, each measured against MPFR. fma takes another path: its results must
 * equal those of the host's std::fma, so its test collects texts of differing results instead of a
 * largest error.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "runtime/ieee_operands.h"
#include "runtime/math_accuracy.h"
#include "runtime/math_host.h"

// sinh cosh tanh asinh acosh atanh cbrt hypot (within 1 ulp of MPFR) and fma (correctly
// rounded: bit for bit against the host's), double and float, with their special values.

namespace {

using namespace math_accuracy;

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr float inff = std::numeric_limits<float>::infinity();
constexpr float nanf = std::numeric_limits<float>::quiet_NaN();
// The expected value of the table and fma checks: no mismatches. On a failure the comparison
// prints the texts that were found.
const std::vector<std::string> none;

TEST(MathHyperbolicSpecials, FollowAnnexF) {
    // sinh is about e^x / 2, so it overflows only beyond about 710.48, later than exp does at
    // 709.78. At 2^-30 the term x^3/6 is too small to change x.
    EXPECT_EQ(mismatches(elf2bas_host_sinh, {{0.0, 0.0}, {-0.0, -0.0}, {inf, inf}, {-inf, -inf}, {nan, nan},
                                             {711.0, inf}, {-711.0, -inf}, {0x1p-30, 0x1p-30}}),
              none);
    // cosh is even, so both infinities and the overflow at -711 give +inf.
    EXPECT_EQ(mismatches(elf2bas_host_cosh, {{0.0, 1.0}, {-0.0, 1.0}, {inf, inf}, {-inf, inf}, {nan, nan}, {-711.0, inf}}),
              none);
    // tanh(30) differs from 1 by about 2e^-60, far less than half an ulp, and rounds to 1.
    EXPECT_EQ(mismatches(elf2bas_host_tanh, {{0.0, 0.0}, {-0.0, -0.0}, {inf, 1.0}, {-inf, -1.0}, {nan, nan}, {30.0, 1.0}}),
              none);
    EXPECT_EQ(mismatches(elf2bas_host_asinh, {{0.0, 0.0}, {-0.0, -0.0}, {inf, inf}, {-inf, -inf}, {nan, nan}}), none);
    // The domain starts at 1, where the result is +0; smaller arguments give a NaN.
    EXPECT_EQ(mismatches(elf2bas_host_acosh, {{1.0, 0.0}, {inf, inf}, {0.5, nan}, {-inf, nan}, {-1.0, nan}, {nan, nan}}),
              none);
    // The poles at 1 and -1 give infinities of their sign, and arguments beyond them a NaN.
    EXPECT_EQ(mismatches(elf2bas_host_atanh, {{0.0, 0.0}, {-0.0, -0.0}, {1.0, inf}, {-1.0, -inf}, {1.5, nan},
                                              {-inf, nan}, {nan, nan}}),
              none);
    // Perfect cubes must come out exact. The smallest subnormal is one as well, since 1074 = 3 *
    // 358.
    EXPECT_EQ(mismatches(elf2bas_host_cbrt, {{0.0, 0.0}, {-0.0, -0.0}, {inf, inf}, {-inf, -inf}, {nan, nan},
                                             {27.0, 3.0}, {-8.0, -2.0}, {0x1p-1074, 0x1p-358}, {1e-300, 1e-100}}),
              none);
    // An infinite argument wins over a NaN. The pair of 2^1000 has squares beyond the range
    // although the result fits, and two smallest subnormals give sqrt(2) * 2^-1074, which rounds
    // back to 2^-1074.
    EXPECT_EQ(mismatches(elf2bas_host_hypot, {{inf, nan, inf}, {nan, -inf, inf}, {nan, 1.0, nan}, {3.0, -4.0, 5.0},
                                              {-0.0, 0.0, 0.0}, {0x1p-1074, 0x1p-1074, 0x1p-1074}, {DBL_MAX, 1.0, DBL_MAX},
                                              {DBL_MAX, DBL_MAX, inf}, {0x1p1000, 0x1p1000, 0x1.6a09e667f3bcdp+1000}}),
              none);
    EXPECT_EQ(mismatches(elf2bas_host_sinhf, {{-0.0f, -0.0f}, {90.0f, inff}, {nanf, nanf}}), none);
    EXPECT_EQ(mismatches(elf2bas_host_coshf, {{0.0f, 1.0f}, {-90.0f, inff}}), none);
    EXPECT_EQ(mismatches(elf2bas_host_tanhf, {{-inff, -1.0f}, {-0.0f, -0.0f}}), none);
    EXPECT_EQ(mismatches(elf2bas_host_acoshf, {{1.0f, 0.0f}, {0.0f, nanf}}), none);
    EXPECT_EQ(mismatches(elf2bas_host_atanhf, {{-1.0f, -inff}, {2.0f, nanf}}), none);
    // 2^-149 is 2 * 2^-150, so its cube root is the cube root of 2 times 2^-50, rounded to float.
    EXPECT_EQ(mismatches(elf2bas_host_cbrtf, {{-27.0f, -3.0f}, {0x1p-149f, 0x1.428a3p-50f}}), none);
    EXPECT_EQ(mismatches(elf2bas_host_hypotf, {{inff, nanf, inff}, {FLT_MAX, FLT_MAX, inff}, {3.0f, 4.0f, 5.0f}}), none);
}

const std::vector<UnaryCase<double>>& doubleCases() {
    // sinh and cosh are sampled to 710.5, just past their overflow at about 710.476, which is also
    // a hard case of cosh. tanh runs to 30, well past 19.06, where it starts to round to 1. acosh
    // gets a narrow range above 1, where its result nears 0.
    static const std::vector<UnaryCase<double>> cases = {
        {"sinh", elf2bas_host_sinh, mpfr_sinh, 1.0,
         mixed<double>({spread(-710.5, 710.5), uniform(-710.5, 710.5), uniform(-2.0, 2.0)}), {0.5, -0x1.fffffffffffffp-2, 22.0}},
        {"cosh", elf2bas_host_cosh, mpfr_cosh, 1.0,
         mixed<double>({spread(-710.5, 710.5), uniform(-710.5, 710.5), uniform(-2.0, 2.0)}), {22.0, 0x1.633ce8fb9f87dp+9}},
        {"tanh", elf2bas_host_tanh, mpfr_tanh, 1.0, mixed<double>({spread(-30.0, 30.0), uniform(-3.0, 3.0)}), {0x1p-28, 0.55}},
        {"asinh", elf2bas_host_asinh, mpfr_asinh, 1.0,
         mixed<double>({spread(-DBL_MAX, DBL_MAX), uniform(-3.0, 3.0)}), {0x1p-26, 0x1p28}},
        {"acosh", elf2bas_host_acosh, mpfr_acosh, 1.0,
         mixed<double>({spread(1.0, DBL_MAX), uniform(1.0, 3.0), uniform(1.0, 1.0001)}), {1.0 + 0x1p-52, 0x1p28}},
        {"atanh", elf2bas_host_atanh, mpfr_atanh, 1.0,
         mixed<double>({spread(-1.0, 1.0), uniform(-1.0, 1.0)}), {0x1.fffffffffffffp-1, 0x1p-28}},
        {"cbrt", elf2bas_host_cbrt, mpfr_cbrt, 1.0, mixed<double>({spread(-DBL_MAX, DBL_MAX), uniform(-10.0, 10.0)}), {}},
    };
    return cases;
}

const std::vector<UnaryCase<float>>& floatCases() {
    // The ranges follow float's limits: sinhf and coshf overflow at about 89.4, and tanhf rounds
    // to 1 from about 9.01. Each entry ends with the host's double function.
    static const std::vector<UnaryCase<float>> cases = {
        {"sinhf", elf2bas_host_sinhf, mpfr_sinh, 1.0, mixed<float>({spread(-90.0f, 90.0f), uniform(-2.0f, 2.0f)}), {}, ::sinh},
        {"coshf", elf2bas_host_coshf, mpfr_cosh, 1.0, mixed<float>({spread(-90.0f, 90.0f), uniform(-2.0f, 2.0f)}), {}, ::cosh},
        {"tanhf", elf2bas_host_tanhf, mpfr_tanh, 1.0, mixed<float>({spread(-10.0f, 10.0f), uniform(-2.0f, 2.0f)}), {}, ::tanh},
        {"asinhf", elf2bas_host_asinhf, mpfr_asinh, 1.0, mixed<float>({spread(-FLT_MAX, FLT_MAX), uniform(-2.0f, 2.0f)}), {}, ::asinh},
        {"acoshf", elf2bas_host_acoshf, mpfr_acosh, 1.0, mixed<float>({spread(1.0f, FLT_MAX), uniform(1.0f, 3.0f)}), {}, ::acosh},
        {"atanhf", elf2bas_host_atanhf, mpfr_atanh, 1.0, mixed<float>({spread(-1.0f, 1.0f), uniform(-1.0f, 1.0f)}), {}, ::atanh},
        {"cbrtf", elf2bas_host_cbrtf, mpfr_cbrt, 1.0, mixed<float>({spread(-FLT_MAX, FLT_MAX), uniform(-10.0f, 10.0f)}), {}, ::cbrt},
    };
    return cases;
}

class MathHyperbolicDouble : public ::testing::TestWithParam<UnaryCase<double>> {};
class MathHyperbolicFloat : public ::testing::TestWithParam<UnaryCase<float>> {};

// measure gathers the finding for one function and withinBound judges it, so a failure belongs to
// one named case.
TEST_P(MathHyperbolicDouble, WithinItsBoundOfMpfr) { EXPECT_TRUE(withinBound(measure(GetParam()))); }
TEST_P(MathHyperbolicFloat, WithinItsBoundOfMpfr) { EXPECT_TRUE(withinBound(measure(GetParam()))); }

INSTANTIATE_TEST_SUITE_P(Functions, MathHyperbolicDouble, ::testing::ValuesIn(doubleCases()),
                         [](const auto& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(Functions, MathHyperbolicFloat, ::testing::ValuesIn(floatCases()),
                         [](const auto& info) { return info.param.name; });

TEST(MathHypot, WithinItsBoundOfMpfr) {
    const Sampler<double> any = spread(-DBL_MAX, DBL_MAX);
    // Gives a partner of at most four times a's size, so that both arguments can count in the
    // result. If a is near DBL_MAX the product may be infinite, and hypot is then infinite too.
    const PairSampler<double> close = [](Random& random) {
        const double a = spread(-DBL_MAX, DBL_MAX)(random);
        return std::pair{a, a * uniform(-4.0, 4.0)(random)};
    };
    // Mixes such pairs with independent ones, whose sizes often differ so much that the smaller
    // argument vanishes. The capture by value gives the sampler its own copies of close and any.
    const PairSampler<double> pairs = [=](Random& random) { return random() % 2 ? close(random) : independent(any, any)(random); };
    // The first hard pair gives sqrt(5) * 2^-1074, which rounds to 2^-1073; the second is about
    // 1.118 * DBL_MAX and overflows.
    EXPECT_TRUE(withinBound(measure(BinaryCase<double>{"hypot", elf2bas_host_hypot, mpfr_hypot, 1.0, pairs,
                                                       {{0x1p-1074, 0x1p-1073}, {DBL_MAX, DBL_MAX / 2}}})));
    const Sampler<float> anyf = spread(-FLT_MAX, FLT_MAX);
    EXPECT_TRUE(withinBound(measure(BinaryCase<float>{"hypotf", elf2bas_host_hypotf, mpfr_hypot, 1.0, independent(anyf, anyf), {}})));
}

// fma: random operands of every kind, and z near -x y, where the sum cancels and rounding is
// hardest; bit for bit against the host's fma.
template <typename Float>
std::vector<std::string> fmaFaults(Float (*ours)(Float, Float, Float), std::uint64_t count) {
    // Holds at most eight texts, to keep a failure readable; later operands are still tried but no
    // longer recorded.
    std::vector<std::string> faults;
    ieee::Operands<Float> operands(7);
    auto check = [&](Float x, Float y, Float z) {
        const Float got = ours(x, y, z), want = std::fma(x, y, z);
        // Bits are compared because == would take -0 for +0 and would find a NaN unequal to
        // itself.
        if (!sameBits(got, want) && faults.size() < 8) {
            char text[160];
            std::snprintf(text, sizeof text, "%a * %a + %a: %a, host %a", double(x), double(y), double(z), double(got), double(want));
            faults.push_back(text);
        }
    };
    for (std::uint64_t index = 0; index < count; ++index) {
        const auto [a, b] = operands.pair(index);
        const Float x = ieee::valueOf<Float>(a), y = ieee::valueOf<Float>(b);
        // The index for the third operand moves on once in three steps, so z does not simply
        // follow x and y.
        const auto [c, d] = operands.pair(index / 3);
        check(x, y, ieee::valueOf<Float>(c));
        // The product is already rounded, so adding its negative must leave exactly its rounding
        // error. For double x = y = 1 + 2^-52 the product is 1 + 2^-51 and fma must give 2^-104,
        // where a separate multiplication and addition would give 0.
        const Float product = x * y;
        check(x, y, -product);
        // One step towards zero leaves an ulp of the product together with its rounding error.
        check(x, y, std::nextafter(-product, Float(0)));
        // Moves z away from the product by the size of d and 30 bits more, so the terms overlap
        // only in part.
        check(x, y, -product * ieee::valueOf<Float>(d) * Float(0x1p-30));
    }
    return faults;
}

// Each of the 300000 steps makes four checks, 1.2 million in all for each precision.
TEST(MathFma, DoubleIsCorrectlyRounded) { EXPECT_EQ(fmaFaults<double>(elf2bas_host_fma, 300000), none); }
TEST(MathFma, FloatIsCorrectlyRounded) { EXPECT_EQ(fmaFaults<float>(elf2bas_host_fmaf, 300000), none); }

}  // namespace
