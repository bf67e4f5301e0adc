/*
 * Measures how far a function's results lie from MPFR's values, in ulps, and keeps the worst
 * argument for the report. measure() picks a sampled or an exhaustive run. The sampled runs try
 * the hard cases first, then inThreads() splits the arguments into ranges. errorAgainst() turns
 * each result checked with MPFR into an error, Worst keeps the largest, and withinBound() prints
 * the resulting Finding and compares it with its bound. The random arguments come from composable
 * samplers over a seeded generator. Without MPFR only the bit comparison and its messages remain,
 * with a test that reports itself skipped.
 */
#include "runtime/math_accuracy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <limits>
#include <mutex>
#include <thread>

#ifndef ELF2BAS_MATH_ARGUMENTS_DEFAULT
#define ELF2BAS_MATH_ARGUMENTS_DEFAULT 100000
#endif

namespace math_accuracy {

namespace {

// Hexadecimal floating point is exact, so an argument read in a message can be pasted into a test
// and gives the same bits.
std::string hexFloat(double x) {
    char text[64];
    std::snprintf(text, sizeof text, "%a", x);
    return text;
}

}  // namespace

std::string describeMismatch(double x, double got, double expected) {
    return hexFloat(x) + ": " + hexFloat(got) + ", expected " + hexFloat(expected);
}

// Widening a float to double loses nothing, so the text still shows the float's exact value.
std::string describeMismatch(float x, float got, float expected) {
    return describeMismatch(static_cast<double>(x), static_cast<double>(got), static_cast<double>(expected));
}

template <typename Float>
static bool sameBitsOf(Float got, Float expected) {
    // A NaN matches any other NaN, whatever its sign or payload. The rest is compared as bytes
    // because == would let -0.0 pass for +0.0.
    if (std::isnan(expected)) return std::isnan(got);
    return std::memcmp(&got, &expected, sizeof got) == 0;
}

bool sameBits(double got, double expected) { return sameBitsOf(got, expected); }
bool sameBits(float got, float expected) { return sameBitsOf(got, expected); }

}  // namespace math_accuracy

#if ELF2BAS_HAVE_MPFR

namespace math_accuracy {

namespace {

// Far more than the 53 bits of a double, so arguments and results convert to a Big exactly and the
// reference's own rounding is negligible beside an ulp.
constexpr mpfr_prec_t kExactBits = 256;
constexpr unsigned kThreadsAtMost = 4;
constexpr std::uint64_t kFullDoubleArguments = 10000000;
constexpr const char* kArgumentsVariable = "ELF2BAS_MATH_ARGUMENTS";
constexpr const char* kFullVariable = "ELF2BAS_MATH_FULL";
constexpr double kPlainlyBelow = 0.49;

template <typename Float>
struct Traits;

template <>
struct Traits<double> {
    using Bits = std::uint64_t;
    static constexpr int precision = 53;
    // The exponent of the smallest subnormal, 2^-1074. Spacing between doubles never gets finer
    // than this, however small the value.
    static constexpr int ulpExponentMin = -1074;
    // Counted as MPFR counts, with the significand in [0.5, 1): the largest double has exponent
    // 1024 here, where ilogb would say 1023.
    static constexpr int exponentMax = 1024;
    static void set(mpfr_ptr to, double x) { mpfr_set_d(to, x, MPFR_RNDN); }
    static double get(mpfr_srcptr from) { return mpfr_get_d(from, MPFR_RNDN); }
};

template <>
struct Traits<float> {
    using Bits = std::uint32_t;
    static constexpr int precision = 24;
    static constexpr int ulpExponentMin = -149;
    static constexpr int exponentMax = 128;
    static void set(mpfr_ptr to, float x) { mpfr_set_flt(to, x, MPFR_RNDN); }
    static float get(mpfr_srcptr from) { return mpfr_get_flt(from, MPFR_RNDN); }
};

// An MPFR number at the reference precision, for the life of a scope.
struct Big {
    mpfr_t value;
    Big() { mpfr_init2(value, kExactBits); }
    ~Big() { mpfr_clear(value); }
    // An mpfr_t points to memory it owns, so a copied Big would clear the same memory twice.
    Big(const Big&) = delete;
    Big& operator=(const Big&) = delete;
};

// The error of got against the exact value, in ulps of the format at the exact value.
template <typename Float>
double errorAgainst(Float got, mpfr_srcptr exact) {
    constexpr double infinite = std::numeric_limits<double>::infinity();
    // NaNs, infinities and zeros are settled first, since mpfr_get_exp() below is meaningful only
    // for an ordinary nonzero number. An infinite error makes a wrong kind of result fail any
    // finite bound.
    if (mpfr_nan_p(exact)) return std::isnan(got) ? 0 : infinite;
    if (std::isnan(got)) return infinite;
    if (mpfr_inf_p(exact)) return (std::isinf(got) && (got < 0) == (mpfr_sgn(exact) < 0)) ? 0 : infinite;
    // The sign of a zero is not judged here: -0 against an exact +0 counts as no error.
    if (mpfr_zero_p(exact)) return got == 0 ? 0 : infinite;
    // The exact value is finite here, so an infinite result is right only if that value rounds to
    // the same infinity, as 2^1024 does for a double.
    if (std::isinf(got)) return Traits<Float>::get(exact) == got ? 0 : infinite;
    // An exact value past the format's range is measured in the ulps of the topmost binade, so a
    // finite result there still gets a finite, usually huge, error.
    const long exponent = std::min<long>(mpfr_get_exp(exact), Traits<Float>::exponentMax);
    // For a double near 1.0 MPFR's exponent is 1, and 1 - 53 gives an ulp of 2^-52. For 2^-1060
    // the exponent is -1059, and -1112 is raised to -1074, the subnormal spacing.
    const long ulpExponent = std::max<long>(exponent - Traits<Float>::precision, Traits<Float>::ulpExponentMin);
    Big difference;
    Traits<Float>::set(difference.value, got);
    mpfr_sub(difference.value, difference.value, exact, MPFR_RNDN);
    // Dividing by a power of two only shifts the exponent, so the change of unit adds no rounding.
    mpfr_mul_2si(difference.value, difference.value, -ulpExponent, MPFR_RNDN);
    return std::fabs(mpfr_get_d(difference.value, MPFR_RNDN));
}

template <typename Float>
double unaryError(Float got, MpfrUnary reference, Float x) {
    Big argument, exact;
    Traits<Float>::set(argument.value, x);
    reference(exact.value, argument.value, MPFR_RNDN);
    return errorAgainst(got, exact.value);
}

template <typename Float>
double binaryError(Float got, MpfrBinary reference, Float x, Float y) {
    Big first, second, exact;
    Traits<Float>::set(first.value, x);
    Traits<Float>::set(second.value, y);
    reference(exact.value, first.value, second.value, MPFR_RNDN);
    return errorAgainst(got, exact.value);
}

// Used for messages only. The value is rounded to the format here, while the error is taken
// against the unrounded one, so a message may show two equal numbers beside an error of up to half
// an ulp.
template <typename Float>
Float referenceValue(MpfrUnary reference, Float x) {
    Big argument, exact;
    Traits<Float>::set(argument.value, x);
    reference(exact.value, argument.value, MPFR_RNDN);
    return Traits<Float>::get(exact.value);
}

template <typename Float>
Float referenceValue(MpfrBinary reference, Float x, Float y) {
    Big first, second, exact;
    Traits<Float>::set(first.value, x);
    Traits<Float>::set(second.value, y);
    reference(exact.value, first.value, second.value, MPFR_RNDN);
    return Traits<Float>::get(exact.value);
}

// The worst error one thread has seen.
struct Worst {
    // Below every real error, so the first argument offered is recorded even when its error is 0,
    // and a part that recorded nothing loses every merge.
    double error = -1;
    std::string where;

    // The description is built only for a new worst, which spares the other arguments the
    // formatting and a second MPFR evaluation. On a tie the earlier argument stays.
    void offer(double error_, const std::function<std::string()>& describe) {
        if (error_ > error) {
            error = error_;
            where = describe();
        }
    }
    void merge(const Worst& other) {
        if (other.error > error) *this = other;
    }
};

unsigned threadCount() {
    if (!fullRun()) return 1;
    // hardware_concurrency() may return 0 when the number is unknown; the outer max turns that
    // into one thread.
    return std::max(1u, std::min(kThreadsAtMost, std::thread::hardware_concurrency()));
}

// The same name and thread number give the same arguments on each run, so a failure repeats. As
// 131 is odd, multiplying modulo 2^64 keeps the seeds of two threads distinct.
std::uint64_t seedOf(const std::string& name, unsigned thread) {
    std::uint64_t seed = 0x9E3779B97F4A7C15u + thread;
    for (const char c : name) seed = seed * 131 + static_cast<unsigned char>(c);
    return seed;
}

// Runs part(thread, begin, end) over [0, count) in as many threads as the run allows, and
// merges what each found.
Worst inThreads(std::uint64_t count, const std::function<Worst(unsigned, std::uint64_t, std::uint64_t)>& part) {
    const unsigned threads = threadCount();
    // Sized before any thread starts and never resized, so each thread writes its own slot without
    // a lock.
    std::vector<Worst> found(threads);
    std::vector<std::thread> running;
    for (unsigned thread = 0; thread < threads; ++thread) {
        const std::uint64_t begin = count / threads * thread;
        // The last thread also takes the remainder: 10 arguments in 4 threads split as 2, 2, 2 and
        // 4.
        const std::uint64_t end = thread + 1 == threads ? count : count / threads * (thread + 1);
        // The loop's own values are captured by copy because they change or end while the thread
        // runs. What is captured by reference outlives the threads, which are joined below.
        running.emplace_back([&, thread, begin, end] {
            found[thread] = part(thread, begin, end);
            mpfr_free_cache();  // MPFR's constants, cached per thread
        });
    }
    Worst worst;
    for (unsigned thread = 0; thread < threads; ++thread) {
        // A slot may be read only after its thread is joined. Merging in thread order makes ties
        // go to the lowest thread, whichever finishes first.
        running[thread].join();
        worst.merge(found[thread]);
    }
    return worst;
}

template <typename Float>
std::string describeUnary(Float x, Float got, MpfrUnary reference) {
    return "x " + hexFloat(x) + ": " + hexFloat(got) + ", MPFR " + hexFloat(referenceValue(reference, x));
}

template <typename Float>
std::string describeBinary(Float x, Float y, Float got, MpfrBinary reference) {
    return "x " + hexFloat(x) + ", y " + hexFloat(y) + ": " + hexFloat(got) + ", MPFR " +
           hexFloat(referenceValue(reference, x, y));
}

template <typename Float>
Finding sampledUnary(const UnaryCase<Float>& function) {
    const std::uint64_t count = argumentCount();
    Worst worst;
    // The hard cases run in the calling thread before the random ones, so a hard case stays the
    // reported argument on a tie.
    for (const Float x : function.hardCases) {
        const Float got = function.ours(x);
        worst.offer(unaryError(got, function.reference, x), [&] { return describeUnary(x, got, function.reference); });
    }
    worst.merge(inThreads(count, [&](unsigned thread, std::uint64_t begin, std::uint64_t end) {
        Worst part;
        // Each thread has its own generator, since drawing changes its state.
        Random random(seedOf(function.name, thread));
        for (std::uint64_t index = begin; index < end; ++index) {
            const Float x = function.arguments(random);
            const Float got = function.ours(x);
            part.offer(unaryError(got, function.reference, x),
                       [&] { return describeUnary(x, got, function.reference); });
        }
        return part;
    }));
    return {function.name, function.bound, worst.error, worst.where, count + function.hardCases.size(), false};
}

// Every float: against the host's double function first, MPFR where that is not plainly
// within half an ulp or where it could be the worst so far.
Finding exhaustiveUnary(const UnaryCase<float>& function) {
    // 2^32 does not fit in 32 bits, and a 32-bit counter would wrap to 0 before reaching it, so
    // both the count and the loop use 64 bits.
    constexpr std::uint64_t all = std::uint64_t{1} << 32;
    const Worst worst = inThreads(all, [&](unsigned, std::uint64_t begin, std::uint64_t end) {
        Worst part;
        for (std::uint64_t bits = begin; bits < end; ++bits) {
            const float x = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
            const float got = function.ours(x);
            const double near = function.doubleReference(x);
            // Infinity stands for "not settled": whatever the branches below do not match goes to
            // MPFR, such as a NaN on one side only or a double result beyond the float range.
            double estimate = std::numeric_limits<double>::infinity();
            // Zero is taken apart because ilogb() of 0 gives no usable exponent.
            if (near == 0) {
                estimate = got == 0 ? 0 : estimate;
            } else if (std::isfinite(near) && std::isfinite(got) && std::fabs(near) <= std::numeric_limits<float>::max()) {
                // The same ulp as in errorAgainst(), but ilogb() counts the significand from 1,
                // hence 23 and not 24: for 1.0 it gives 0 - 23 = -23, where MPFR's exponent gives
                // 1 - 24.
                const int exponent = std::max(std::ilogb(near) - 23, -149);
                estimate = std::fabs(got - near) / std::ldexp(1.0, exponent);
            } else if (std::isnan(near) && std::isnan(got)) {
                estimate = 0;
            } else if (std::isinf(near) && near == got) {
                estimate = 0;
            }
            // Below 0.49 an error cannot be the worst of a function that rounds at all; without
            // that floor every argument of a growing estimate (expf near 0) went to MPFR.
            const bool plain = estimate < 0.5 - 1e-6 && got == static_cast<float>(near);
            if (plain && (estimate <= part.error || estimate < kPlainlyBelow)) continue;
            part.offer(unaryError(got, function.reference, x),
                       [&] { return describeUnary(x, got, function.reference); });
        }
        return part;
    });
    return {function.name, function.bound, worst.error, worst.where, all, true};
}

template <typename Float>
Finding sampledBinary(const BinaryCase<Float>& function) {
    const std::uint64_t count = argumentCount();
    Worst worst;
    for (const auto& hard : function.hardCases) {
        const Float x = hard.first, y = hard.second;  // clang-14 captures no structured bindings
        const Float got = function.ours(x, y);
        worst.offer(binaryError(got, function.reference, x, y),
                    [&] { return describeBinary(x, y, got, function.reference); });
    }
    worst.merge(inThreads(count, [&](unsigned thread, std::uint64_t begin, std::uint64_t end) {
        Worst part;
        Random random(seedOf(function.name, thread));
        for (std::uint64_t index = begin; index < end; ++index) {
            // Both arguments come from one call, so a pair sampler can make the second depend on
            // the first.
            const std::pair<Float, Float> arguments = function.arguments(random);
            const Float x = arguments.first, y = arguments.second;
            const Float got = function.ours(x, y);
            part.offer(binaryError(got, function.reference, x, y),
                       [&] { return describeBinary(x, y, got, function.reference); });
        }
        return part;
    }));
    return {function.name, function.bound, worst.error, worst.where, count + function.hardCases.size(), false};
}

// Finite numbers in the order of the reals, as integers: the order of their bit patterns with
// the negative ones turned round.
template <typename Float>
std::int64_t orderOf(Float x) {
    using Bits = typename Traits<Float>::Bits;
    const Bits bits = std::bit_cast<Bits>(x);
    const Bits sign = Bits{1} << (sizeof(Float) * 8 - 1);
    // Both zeros map to 0 and the smallest subnormals to 1 and -1, so the integers run through
    // zero without a gap. The float -1.0, bits 0xBF800000, becomes -0x3F800000.
    return (bits & sign) ? -static_cast<std::int64_t>(bits & ~sign) : static_cast<std::int64_t>(bits);
}

template <typename Float>
Float fromOrder(std::int64_t order) {
    using Bits = typename Traits<Float>::Bits;
    const Bits sign = Bits{1} << (sizeof(Float) * 8 - 1);
    // The inverse of orderOf(), except that 0 always gives +0: spread() never draws -0, which has
    // to come from the hard cases.
    return std::bit_cast<Float>(order < 0 ? static_cast<Bits>(static_cast<Bits>(-order) | sign) : static_cast<Bits>(order));
}

}  // namespace

std::uint64_t argumentCount() {
    // An explicit count wins over the full run's count. It has no effect on exhaustiveUnary(),
    // which does not ask for it.
    if (const char* text = std::getenv(kArgumentsVariable)) return std::strtoull(text, nullptr, 10);
    return fullRun() ? kFullDoubleArguments : ELF2BAS_MATH_ARGUMENTS_DEFAULT;
}

bool fullRun() {
    const char* text = std::getenv(kFullVariable);
    // Only the exact text "1" turns the full run on; "yes" or "01" leaves it off.
    return text && std::strcmp(text, "1") == 0;
}

template <typename Float>
Sampler<Float> spread(Float low, Float high) {
    // Both ends must be finite and in order, as the integers between them are taken to be finite
    // numbers.
    const std::int64_t from = orderOf(low), to = orderOf(high);
    // In unsigned arithmetic: the span of -DBL_MAX to DBL_MAX is beyond a signed 64-bit number.
    const std::uint64_t span = static_cast<std::uint64_t>(to) - static_cast<std::uint64_t>(from) + 1;
    return [=](Random& random) {
        // The sum wraps modulo 2^64 and the cast back restores the sign: from = -2 and a remainder
        // of 5 give 3.
        return fromOrder<Float>(static_cast<std::int64_t>(static_cast<std::uint64_t>(from) + random() % span));
    };
}

template <typename Float>
Sampler<Float> uniform(Float low, Float high) {
    return [=](Random& random) {
        // Drawn as a double for both formats. The distribution leaves out high, but the cast to
        // float may round up to it.
        std::uniform_real_distribution<double> between(low, high);
        return static_cast<Float>(between(random));
    };
}

template <typename Float>
Sampler<Float> mixed(std::vector<Sampler<Float>> samplers) {
    // The list must not be empty, as its size is the divisor. One draw picks the sampler, which
    // then draws from the same generator.
    return [=](Random& random) { return samplers[random() % samplers.size()](random); };
}

template <typename Float>
PairSampler<Float> independent(Sampler<Float> x, Sampler<Float> y) {
    return [=](Random& random) {
        // x draws before y in a statement of its own, so the pairs that a seed gives do not hang
        // on the order of evaluation.
        const Float first = x(random);
        return std::pair<Float, Float>{first, y(random)};
    };
}

// The header only declares these templates, so other sources link against the instances listed
// here. Another format would need its own lines.
template Sampler<double> spread(double, double);
template Sampler<float> spread(float, float);
template Sampler<double> uniform(double, double);
template Sampler<float> uniform(float, float);
template Sampler<double> mixed(std::vector<Sampler<double>>);
template Sampler<float> mixed(std::vector<Sampler<float>>);
template PairSampler<double> independent(Sampler<double>, Sampler<double>);
template PairSampler<float> independent(Sampler<float>, Sampler<float>);

// MPFR caches constants per thread: freed after each measurement, whose hard cases run in the
// calling thread.
template <typename Result>
Result freeingMpfrCache(Result result) {
    // The argument was evaluated before this body began, so the measurement is over and nothing
    // uses the cache any more.
    mpfr_free_cache();
    return result;
}

Finding measure(const UnaryCase<double>& function) { return freeingMpfrCache(sampledUnary(function)); }

Finding measure(const UnaryCase<float>& function) {
    // The exhaustive run needs a double function to compare with first; a case without one is
    // sampled even in a full run. The hard cases need no pass of their own there, being among the
    // 2^32 patterns.
    if (fullRun() && function.doubleReference) return freeingMpfrCache(exhaustiveUnary(function));
    return freeingMpfrCache(sampledUnary(function));
}

Finding measure(const BinaryCase<double>& function) { return freeingMpfrCache(sampledBinary(function)); }
Finding measure(const BinaryCase<float>& function) { return freeingMpfrCache(sampledBinary(function)); }

double ulpError(double got, MpfrUnary reference, double x) { return freeingMpfrCache(unaryError(got, reference, x)); }
double ulpError(float got, MpfrUnary reference, float x) { return freeingMpfrCache(unaryError(got, reference, x)); }


bool withinBound(const Finding& finding) {
    char line[512];
    // snprintf() cuts a line longer than the buffer, so a very long name costs the end of the line
    // and never writes past it.
    std::snprintf(line, sizeof line, "accuracy %s: max %.4f ulp at %s (%" PRIu64 " arguments%s)\n",
                  finding.name.c_str(), finding.maxError, finding.worst.c_str(), finding.tried,
                  finding.exhaustive ? ", every float" : "");
    std::cout << line << std::flush;
    // The bound itself still passes, and an infinite error fails any finite bound.
    return finding.maxError <= finding.bound;
}

}  // namespace math_accuracy

#else

// Shows the missing library as a skipped test in the results, where leaving the tests out would go
// unnoticed.
TEST(MathAccuracy, NeedsMpfr) {
    GTEST_SKIP() << "MPFR (libmpfr-dev) was not found: the accuracy of the math functions is not measured";
}

#endif
