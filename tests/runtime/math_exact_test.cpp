#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "runtime/ieee_operands.h"
#include "runtime/math_accuracy.h"
#include "runtime/math_host.h"

// The functions whose results are exact or rounded once by their definition (rounding to
// integers, splitting, scaling, fmod, remainder, the next number), bit for bit against the
// host's C library, which is exact in these too: random bit patterns, numbers near the
// integers, halfway cases and the ends of the ranges, and every special value with both signs.

namespace {

using namespace ieee;

// A tenth as many under the sanitizers, whose code runs many times slower.
#ifdef ELF2BAS_MATH_ARGUMENTS_DEFAULT
constexpr std::uint64_t kArgumentCount = 30000;
#else
constexpr std::uint64_t kArgumentCount = 300000;
#endif

template <typename Float>
struct Checker {
    std::vector<std::string> faults;

    template <typename Result>
    void same(const std::string& what, Result got, Result want) {
        bool equal;
        if constexpr (std::is_floating_point_v<Result>) {
            equal = math_accuracy::sameBits(got, want);
        } else {
            equal = got == want;
        }
        if (!equal && faults.size() < 8) faults.push_back(what + ": " + std::to_string(got) + ", host " + std::to_string(want));
    }
};

template <typename Float>
std::string argumentText(Float x) {
    char text[64];
    std::snprintf(text, sizeof text, "%a", static_cast<double>(x));
    return text;
}

template <typename Float>
std::string argumentText(Float x, Float y) {
    return argumentText(x) + ", " + argumentText(y);
}

template <typename Float>
bool signalling(Float x) {
    return std::isnan(x) && !(bitsOf(x) & (kImplicit<Float> >> 1));
}

// A zero remainder has the sign of x (IEEE 754), which the host's remainder does not always
// give it.
template <typename Float>
Float zeroOfX(Float x, Float remainder) {
    return remainder == 0 ? std::copysign(Float(0), x) : remainder;
}

// Each unary function of the family at one argument.
template <typename Float>
void checkUnary(Checker<Float>& check, Float x);

template <>
void checkUnary<double>(Checker<double>& check, double x) {
    const std::string at = argumentText(x);
    check.same("fabs " + at, elf2bas_host_fabs(x), std::fabs(x));
    check.same("floor " + at, elf2bas_host_floor(x), std::floor(x));
    check.same("ceil " + at, elf2bas_host_ceil(x), std::ceil(x));
    check.same("trunc " + at, elf2bas_host_trunc(x), std::trunc(x));
    check.same("round " + at, elf2bas_host_round(x), std::round(x));
    check.same("rint " + at, elf2bas_host_rint(x), std::rint(x));
    check.same("nearbyint " + at, elf2bas_host_nearbyint(x), std::nearbyint(x));
    check.same("logb " + at, elf2bas_host_logb(x), std::logb(x));
    // ilogb of a NaN is the kit's FP_ILOGBNAN, INT_MAX (the host's is INT_MIN).
    check.same("ilogb " + at, elf2bas_host_ilogb(x), std::isnan(x) ? 2147483647 : std::ilogb(x));
    int ours = 0, host = 0;
    check.same("frexp " + at, elf2bas_host_frexp(x, &ours), std::frexp(x, &host));
    if (std::isfinite(x)) check.same("frexp exponent " + at, ours, host);
    double ourWhole = 0, hostWhole = 0;
    check.same("modf " + at, elf2bas_host_modf(x, &ourWhole), std::modf(x, &hostWhole));
    check.same("modf whole " + at, ourWhole, hostWhole);
    if (std::fabs(x) < 0x1p62) {
        check.same("llround " + at, elf2bas_host_llround(x), std::llround(x));
        check.same("llrint " + at, elf2bas_host_llrint(x), std::llrint(x));
    }
    if (std::fabs(x) < 0x1p30) {
        check.same("lround " + at, elf2bas_host_lround(x), static_cast<long>(std::lround(x)));
        check.same("lrint " + at, elf2bas_host_lrint(x), static_cast<long>(std::lrint(x)));
    }
    for (const int n : {1, -1, 7, -60, 1100, -1100, 2000, -2100, 100000, -100000}) {
        check.same("ldexp " + at + " " + std::to_string(n), elf2bas_host_ldexp(x, n), std::ldexp(x, n));
        check.same("scalbn " + at, elf2bas_host_scalbn(x, n), std::scalbn(x, n));
        check.same("scalbln " + at, elf2bas_host_scalbln(x, n), std::scalbln(x, n));
    }
}

template <>
void checkUnary<float>(Checker<float>& check, float x) {
    const std::string at = argumentText(x);
    check.same("fabsf " + at, elf2bas_host_fabsf(x), std::fabs(x));
    check.same("floorf " + at, elf2bas_host_floorf(x), std::floor(x));
    check.same("ceilf " + at, elf2bas_host_ceilf(x), std::ceil(x));
    check.same("truncf " + at, elf2bas_host_truncf(x), std::trunc(x));
    check.same("roundf " + at, elf2bas_host_roundf(x), std::round(x));
    check.same("rintf " + at, elf2bas_host_rintf(x), std::rint(x));
    check.same("nearbyintf " + at, elf2bas_host_nearbyintf(x), std::nearbyint(x));
    check.same("logbf " + at, elf2bas_host_logbf(x), std::logb(x));
    // ilogb of a NaN is the kit's FP_ILOGBNAN, INT_MAX (the host's is INT_MIN).
    check.same("ilogbf " + at, elf2bas_host_ilogbf(x), std::isnan(x) ? 2147483647 : std::ilogb(x));
    int ours = 0, host = 0;
    check.same("frexpf " + at, elf2bas_host_frexpf(x, &ours), std::frexp(x, &host));
    if (std::isfinite(x)) check.same("frexpf exponent " + at, ours, host);
    float ourWhole = 0, hostWhole = 0;
    check.same("modff " + at, elf2bas_host_modff(x, &ourWhole), std::modf(x, &hostWhole));
    check.same("modff whole " + at, ourWhole, hostWhole);
    if (std::fabs(x) < 0x1p62f) {
        check.same("llroundf " + at, elf2bas_host_llroundf(x), std::llround(x));
        check.same("llrintf " + at, elf2bas_host_llrintf(x), std::llrint(x));
    }
    if (std::fabs(x) < 0x1p30f) {
        check.same("lroundf " + at, elf2bas_host_lroundf(x), static_cast<long>(std::lround(x)));
        check.same("lrintf " + at, elf2bas_host_lrintf(x), static_cast<long>(std::lrint(x)));
    }
    for (const int n : {1, -1, 7, -30, 200, -200, 300, -300, 100000, -100000}) {
        check.same("ldexpf " + at + " " + std::to_string(n), elf2bas_host_ldexpf(x, n), std::ldexp(x, n));
        check.same("scalbnf " + at, elf2bas_host_scalbnf(x, n), std::scalbn(x, n));
        check.same("scalblnf " + at, elf2bas_host_scalblnf(x, n), std::scalbln(x, n));
    }
}

template <typename Float>
void checkBinary(Checker<Float>& check, Float x, Float y);

template <>
void checkBinary<double>(Checker<double>& check, double x, double y) {
    const std::string at = argumentText(x, y);
    check.same("copysign " + at, elf2bas_host_copysign(x, y), std::copysign(x, y));
    check.same("fmod " + at, elf2bas_host_fmod(x, y), std::fmod(x, y));
    check.same("remainder " + at, elf2bas_host_remainder(x, y), zeroOfX(x, std::remainder(x, y)));
    int ours = 0, host = 0;
    check.same("remquo " + at, elf2bas_host_remquo(x, y, &ours), zeroOfX(x, std::remquo(x, y, &host)));
    if (!std::isnan(std::remainder(x, y))) check.same("remquo quotient " + at, ours & 7, host & 7);
    // The sign shows only where the low bits are not all 0.
    if (!std::isnan(std::remainder(x, y)) && (host & 7)) check.same("remquo sign " + at, ours < 0, host < 0);
    check.same("nextafter " + at, elf2bas_host_nextafter(x, y), std::nextafter(x, y));
    check.same("nexttoward " + at, elf2bas_host_nexttoward(x, y), std::nexttoward(x, static_cast<long double>(y)));
    check.same("fdim " + at, elf2bas_host_fdim(x, y), std::fdim(x, y));
    // fmin and fmax may give either zero; a signalling NaN is a NaN like any other to them.
    if (!(x == 0 && y == 0) && !signalling(x) && !signalling(y)) {
        check.same("fmin " + at, elf2bas_host_fmin(x, y), std::fmin(x, y));
        check.same("fmax " + at, elf2bas_host_fmax(x, y), std::fmax(x, y));
    }
}

template <>
void checkBinary<float>(Checker<float>& check, float x, float y) {
    const std::string at = argumentText(x, y);
    check.same("copysignf " + at, elf2bas_host_copysignf(x, y), std::copysign(x, y));
    check.same("fmodf " + at, elf2bas_host_fmodf(x, y), std::fmod(x, y));
    check.same("remainderf " + at, elf2bas_host_remainderf(x, y), zeroOfX(x, std::remainder(x, y)));
    int ours = 0, host = 0;
    check.same("remquof " + at, elf2bas_host_remquof(x, y, &ours), zeroOfX(x, std::remquo(x, y, &host)));
    if (!std::isnan(std::remainder(x, y))) check.same("remquof quotient " + at, ours & 7, host & 7);
    // The sign shows only where the low bits are not all 0.
    if (!std::isnan(std::remainder(x, y)) && (host & 7)) check.same("remquof sign " + at, ours < 0, host < 0);
    check.same("nextafterf " + at, elf2bas_host_nextafterf(x, y), std::nextafter(x, y));
    // The float as the long double's value: a double that lies between two floats.
    const double between = static_cast<double>(y) * (1 + 0x1p-40);
    check.same("nexttowardf " + at, elf2bas_host_nexttowardf(x, between),
               std::nexttoward(x, static_cast<long double>(between)));
    check.same("fdimf " + at, elf2bas_host_fdimf(x, y), std::fdim(x, y));
    if (!(x == 0 && y == 0) && !signalling(x) && !signalling(y)) {
        check.same("fminf " + at, elf2bas_host_fminf(x, y), std::fmin(x, y));
        check.same("fmaxf " + at, elf2bas_host_fmaxf(x, y), std::fmax(x, y));
    }
}

template <typename Float>
std::vector<std::string> faultsOfFormat() {
    Checker<Float> check;
    Operands<Float> operands(20261221);
    for (const BitsOf<Float> x : Operands<Float>::specials()) {
        checkUnary(check, valueOf<Float>(x));
        for (const BitsOf<Float> y : Operands<Float>::specials()) checkBinary(check, valueOf<Float>(x), valueOf<Float>(y));
    }
    for (std::uint64_t index = 0; index < kArgumentCount; ++index) {
        checkUnary(check, valueOf<Float>(operands.single(index)));
        const auto [x, y] = operands.pair(index);
        checkBinary(check, valueOf<Float>(x), valueOf<Float>(y));
        // Near the halfway points between integers, where the roundings differ.
        const Float near = static_cast<Float>(operands.randomIn(-5000, 5000)) + static_cast<Float>(0.5);
        checkUnary(check, near);
        checkUnary(check, std::nextafter(near, Float(0)));
    }
    return check.faults;
}

TEST(MathExact, DoubleFunctionsGiveTheHostsBits) { EXPECT_EQ(faultsOfFormat<double>(), std::vector<std::string>{}); }

TEST(MathExact, FloatFunctionsGiveTheHostsBits) { EXPECT_EQ(faultsOfFormat<float>(), std::vector<std::string>{}); }

TEST(MathExact, NanIsTheQuietNan) {
    EXPECT_EQ(bitsOf(elf2bas_host_nan("")), Format<double>::nan);
    EXPECT_EQ(bitsOf(elf2bas_host_nanf("12")), Format<float>::nan);
}

}  // namespace
