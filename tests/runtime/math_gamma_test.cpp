#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "runtime/math_accuracy.h"

// The gamma function and its logarithm against MPFR: arguments spread over the domain where
// gamma is finite and not zero (for lgamma every double), uniform ones where they are used,
// and the hard cases: the zeros of lgamma (1, 2 and the negative ones) and their neighbours,
// the ends of its pieces, the overflow and underflow of tgamma. Then their special values bit for bit, and the
// sign that lgamma_r gives.

extern "C" {
double elf2bas_host_tgamma(double x);
double elf2bas_host_lgamma(double x);
double elf2bas_host_lgamma_r(double x, int* sign);
float elf2bas_host_tgammaf(float x);
float elf2bas_host_lgammaf(float x);
float elf2bas_host_lgammaf_r(float x, int* sign);
}

#if ELF2BAS_HAVE_MPFR
namespace {

using namespace math_accuracy;

constexpr double kBound = 1.0;
constexpr double kMax = std::numeric_limits<double>::max();
constexpr float kMaxF = std::numeric_limits<float>::max();

int mpfrLgamma(mpfr_ptr result, mpfr_srcptr x, mpfr_rnd_t rounding) {
    int sign = 0;
    return mpfr_lgamma(result, &sign, x, rounding);
}

double hostTgamma(double x) { return std::tgamma(x); }
double hostLgamma(double x) { return std::lgamma(x); }

const std::vector<double> kLgammaHardCases = {
    1.0, 2.0, 0x1.0000000000001p+0, 0x1.fffffffffffffp-1, 0x1.0000000000001p+1, 0x1.fffffffffffffp+0,
    0x1.ep-1, 0x1.7p+1, 0x1.78p+1, 8.0, 0x1.fffffffffffffp+2, 0x1p-1074, 0x1p60, 0x1.fffffffffffffp+59,
    0x1.ep-2, 0x1.762d86356be3fp+0, 1e305, 0x1.fffffffffffffp+1023};
const std::vector<double> kTgammaHardCases = {
    1.0, 2.0, 3.0, 23.0, 0.5, 171.0, 0x1.5724cb4a34f52p+7, 171.625, -0.5, -1.5, -170.5, -183.5, -184.5,
    -0x1.0000000000001p+0, -0x1.fffffffffffffp-1, 0x1p-56, 0x1p-1023, -0x1p-1074, 1e-300, -0x1.ffffffffffffep+7};

std::vector<UnaryCase<double>> doubleCases() {
    return {
        {"tgamma", elf2bas_host_tgamma, mpfr_gamma, kBound,
         mixed<double>({spread(-190.0, 172.0), uniform(-20.0, 20.0), uniform(0.0, 10.0)}), kTgammaHardCases},
        {"lgamma", elf2bas_host_lgamma, mpfrLgamma, kBound, mixed<double>({spread(0.0, kMax), uniform(0.0, 10.0)}),
         kLgammaHardCases},
        // Negative arguments, with the zeros of (-18, -2) and the edges of their windows.
        {"lgamma_negative", elf2bas_host_lgamma, mpfrLgamma, kBound,
         mixed<double>({spread(-0x1p52, -0x1p-1074), uniform(-18.0, -2.0), uniform(-3.0, -2.0), uniform(-2.76, -2.73)}),
         {-0.5, -1.5, -0x1.0000000000001p+0, -0x1.fffffffffffffp-1, -0x1p-1074, -0x1.fffffffffffffp+51, -18.5,
          -0x1.5fb410a1bd901p+1, -0x1.3a7fc9600f86cp+1, -0x1.5fb410a1bd901p+1 + 0x1.025f7af2137fap-6,
          -0x1.5fb410a1bd901p+1 - 0x1.03p-6, -4.0 - 0x1p-20, -5.0 + 0x1p-30}},
    };
}

std::vector<UnaryCase<float>> floatCases() {
    return {
        {"tgammaf", elf2bas_host_tgammaf, mpfr_gamma, kBound,
         mixed<float>({spread(-45.0f, 36.0f), uniform(-10.0f, 10.0f)}), {1.0f, 0.5f, 35.04f, -0.5f, -41.5f}, hostTgamma},
        {"lgammaf", elf2bas_host_lgammaf, mpfrLgamma, kBound,
         mixed<float>({spread(0.0f, kMaxF), uniform(0.0f, 10.0f), spread(-1e7f, 0.0f), uniform(-6.0f, -2.0f)}), {1.0f, 2.0f, 0x1.000002p+0f, 0x1.fffffep+0f, 0x1p-149f},
         hostLgamma},
    };
}

// MPFR's gamma takes about a hundred times as long as its exponential: the sample of the tests
// is a twentieth of the other functions' (the full run measures every argument as they do).
template <typename Float>
Finding measureGamma(const UnaryCase<Float>& function) {
    if (fullRun()) return measure(function);
    Finding finding;
    finding.name = function.name;
    finding.bound = function.bound;
    const auto consider = [&](Float x) {
        const double error = ulpError(function.ours(x), function.reference, x);
        ++finding.tried;
        if (!(error <= finding.maxError)) {
            finding.maxError = error;
            char text[96];
            std::snprintf(text, sizeof text, "x %a: %a", static_cast<double>(x), static_cast<double>(function.ours(x)));
            finding.worst = text;
        }
    };
    for (const Float x : function.hardCases) consider(x);
    Random random(22);
    for (std::uint64_t index = 0; index < argumentCount() / 20; ++index) consider(function.arguments(random));
    return finding;
}

class GammaAccuracy : public testing::TestWithParam<UnaryCase<double>> {};
class GammaAccuracyFloat : public testing::TestWithParam<UnaryCase<float>> {};

TEST_P(GammaAccuracy, IsWithinTheBound) { EXPECT_TRUE(withinBound(measureGamma(GetParam()))); }
TEST_P(GammaAccuracyFloat, IsWithinTheBound) { EXPECT_TRUE(withinBound(measureGamma(GetParam()))); }

INSTANTIATE_TEST_SUITE_P(Math, GammaAccuracy, testing::ValuesIn(doubleCases()),
                         [](const auto& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(Math, GammaAccuracyFloat, testing::ValuesIn(floatCases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
#endif

namespace {

using math_accuracy::mismatches;
using math_accuracy::Special;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr float kInfF = std::numeric_limits<float>::infinity();

std::string listed(const std::vector<std::string>& faults) {
    std::string text;
    for (const std::string& fault : faults) text += "\n  " + fault;
    return text;
}

// tgamma: a zero gives an infinity of its sign, the poles and -inf a NaN, and the results
// beyond the range overflow or underflow with gamma's sign; lgamma is +inf at the poles and
// at both infinities; the exact factorials are exact.
template <typename Float>
std::vector<Special<Float>> tgammaSpecials(Float inf) {
    const Float nan = std::numeric_limits<Float>::quiet_NaN();
    const Float zero = 0;
    return {{zero, inf},          {-zero, -inf},       {inf, inf},          {-inf, nan},      {nan, nan},
            {Float(-1), nan},     {Float(-2), nan},    {Float(-1e30), nan}, {Float(1), 1},    {Float(2), 1},
            {Float(5), 24},       {Float(11), 3628800}, {Float(1e30), inf}, {Float(-200.5), -zero},
            {Float(-201.5), zero}};
}

template <typename Float>
std::vector<Special<Float>> lgammaSpecials(Float inf) {
    const Float nan = std::numeric_limits<Float>::quiet_NaN();
    const Float zero = 0;
    return {{zero, inf},      {-zero, inf},     {inf, inf},      {-inf, inf},          {nan, nan}, {Float(1), zero},
            {Float(2), zero}, {Float(-1), inf}, {Float(-3), inf}, {Float(-1e30), inf}};
}

TEST(GammaSpecialValues, FollowAnnexF) {
    EXPECT_TRUE(mismatches(elf2bas_host_tgamma, tgammaSpecials<double>(kInf)).empty())
        << listed(mismatches(elf2bas_host_tgamma, tgammaSpecials<double>(kInf)));
    EXPECT_TRUE(mismatches(elf2bas_host_tgammaf, tgammaSpecials<float>(kInfF)).empty())
        << listed(mismatches(elf2bas_host_tgammaf, tgammaSpecials<float>(kInfF)));
    EXPECT_TRUE(mismatches(elf2bas_host_lgamma, lgammaSpecials<double>(kInf)).empty())
        << listed(mismatches(elf2bas_host_lgamma, lgammaSpecials<double>(kInf)));
    EXPECT_TRUE(mismatches(elf2bas_host_lgammaf, lgammaSpecials<float>(kInfF)).empty())
        << listed(mismatches(elf2bas_host_lgammaf, lgammaSpecials<float>(kInfF)));
}

// The sign of gamma(x): negative on (-1, 0), (-3, -2) ..., positive elsewhere; -0 counts as
// negative, as its pole is -inf.
TEST(GammaSpecialValues, LgammaRGivesGammasSign) {
    struct SignCase {
        double x;
        int sign;
    };
    const std::vector<SignCase> cases = {{0.5, 1},   {3.0, 1},   {-0.5, -1}, {-1.5, 1},  {-2.5, -1},
                                         {-3.25, 1}, {-0.0, -1}, {0.0, 1},   {-1e-300, -1}, {-171.5, 1},
                                         {-0x1.fffffffffffffp+50, 1}, {-0x1.ffffffffffffbp+50, -1}};
    for (const SignCase& entry : cases) {
        int sign = 0;
        elf2bas_host_lgamma_r(entry.x, &sign);
        EXPECT_EQ(sign, entry.sign) << entry.x;
        int signF = 0;
        elf2bas_host_lgammaf_r(static_cast<float>(entry.x), &signF);
        if (std::abs(entry.x) < 1e7) {
            EXPECT_EQ(signF, entry.sign) << entry.x;
        }
    }
}

}  // namespace
