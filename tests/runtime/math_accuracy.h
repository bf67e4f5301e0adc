#pragma once
// Accuracy of the runtime's <math.h> functions against MPFR, shared by the tests of every
// function family.
//
// How a family's test uses it (see math_exp_log_test.cpp for a whole example):
//   - describe each function by a UnaryCase / BinaryCase: our host function (elf2bas_host_NAME,
//     declared in math_host.h), MPFR's function as the reference (a captureless lambda where the
//     signature differs, lgamma's sign say), the bound in ulps, where its random arguments come
//     from (spread() over whole exponent ranges, uniform() over an interval, mixed()), the hard
//     cases, and for a one-argument float function the host's double function, which the
//     exhaustive run compares with first;
//   - EXPECT_TRUE(withinBound(measure(theCase))) in a test per function (a table of cases and
//     TEST_P), so that each function reports its own worst argument;
//   - special values (NaN, ±inf, ±0, overflow, underflow, subnormals) in a table of their own,
//     compared bit for bit with expectBits(), which needs no MPFR.
// The error is measured against MPFR's value at 256 bits (the exact value, not its rounding to
// the format), in units of the last place of the format at that value. A bound of 0.5 means
// correctly rounded.
//
// Counts: ELF2BAS_MATH_ARGUMENTS (environment) sets the random arguments per function, by
// default 100,000 (fewer under the sanitizers, ELF2BAS_MATH_ARGUMENTS_DEFAULT); with
// ELF2BAS_MATH_FULL=1 it is 10 million per function and every one of the 2^32 inputs of each
// one-argument float function, on up to 4 threads. Every measurement prints a line
// "accuracy NAME: max E ulp at X (N arguments)", from which the accuracy table is made.

#include <cstdint>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#if ELF2BAS_HAVE_MPFR
#include <mpfr.h>

namespace math_accuracy {

using Random = std::mt19937_64;
template <typename Float>
using Sampler = std::function<Float(Random&)>;
template <typename Float>
using PairSampler = std::function<std::pair<Float, Float>(Random&)>;

using MpfrUnary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
using MpfrBinary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);

// Every finite number from low to high (low < high, any signs), each binade as likely as any
// other: uniform over the bit patterns in order.
template <typename Float>
Sampler<Float> spread(Float low, Float high);
// Uniform over the interval, as the real numbers lie in it.
template <typename Float>
Sampler<Float> uniform(Float low, Float high);
// One of the samplers, each as likely as the others.
template <typename Float>
Sampler<Float> mixed(std::vector<Sampler<Float>> samplers);
// Each argument from its own sampler.
template <typename Float>
PairSampler<Float> independent(Sampler<Float> x, Sampler<Float> y);

template <typename Float>
struct UnaryCase {
    std::string name;
    Float (*ours)(Float);
    MpfrUnary reference;
    double bound;  // ulps
    Sampler<Float> arguments;
    std::vector<Float> hardCases;
    // For the exhaustive float run: the host's double function, MPFR where they disagree.
    double (*doubleReference)(double) = nullptr;
};

template <typename Float>
struct BinaryCase {
    std::string name;
    Float (*ours)(Float, Float);
    MpfrBinary reference;
    double bound;
    PairSampler<Float> arguments;
    std::vector<std::pair<Float, Float>> hardCases;
};

// Cases print by their name in the test list.
template <typename Float>
void PrintTo(const UnaryCase<Float>& function, std::ostream* out) {
    *out << function.name;
}

// The worst argument found.
struct Finding {
    std::string name;
    double bound = 0;
    double maxError = 0;  // ulps; infinite for a NaN or infinity where a number belongs
    std::string worst;    // the argument(s), our result and MPFR's
    std::uint64_t tried = 0;
    bool exhaustive = false;
};

Finding measure(const UnaryCase<double>& function);
Finding measure(const UnaryCase<float>& function);
Finding measure(const BinaryCase<double>& function);
Finding measure(const BinaryCase<float>& function);

// Prints the finding's line and says whether it keeps its bound.
bool withinBound(const Finding& finding);

// The error of a result in ulps against MPFR's function at the argument(s).
double ulpError(double got, MpfrUnary reference, double x);
double ulpError(float got, MpfrUnary reference, float x);

std::uint64_t argumentCount();
bool fullRun();

}  // namespace math_accuracy
#endif

namespace math_accuracy {

// A special value: the function's result bit for bit (any NaN for a NaN).
template <typename Float>
struct Special {
    Float x;
    Float expected;
};

template <typename Float>
struct Special2 {
    Float x;
    Float y;
    Float expected;
};

std::string describeMismatch(double x, double got, double expected);
std::string describeMismatch(float x, float got, float expected);
bool sameBits(double got, double expected);
bool sameBits(float got, float expected);

// Each special value of the table, our result bit for bit.
template <typename Float>
std::vector<std::string> mismatches(Float (*ours)(Float), const std::vector<Special<Float>>& table) {
    std::vector<std::string> found;
    for (const Special<Float>& special : table) {
        const Float got = ours(special.x);
        if (!sameBits(got, special.expected)) found.push_back(describeMismatch(special.x, got, special.expected));
    }
    return found;
}

template <typename Float>
std::vector<std::string> mismatches(Float (*ours)(Float, Float), const std::vector<Special2<Float>>& table) {
    std::vector<std::string> found;
    for (const Special2<Float>& special : table) {
        const Float got = ours(special.x, special.y);
        if (!sameBits(got, special.expected)) {
            found.push_back("y " + std::to_string(special.y) + ": " + describeMismatch(special.x, got, special.expected));
        }
    }
    return found;
}

}  // namespace math_accuracy
