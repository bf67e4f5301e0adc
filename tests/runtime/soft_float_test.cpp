/*
 * Each entry of the kCases table holds a name and a Runner, a closure that one of the templates
 * below builds around a helper of the runtime. The parameterized test fetches the number of random
 * rounds, calls the closure and expects the Tally it returns to hold no mismatch. Inside a Runner,
 * operands travel as bit patterns, become numbers just for the call, and the results return to
 * bits for the comparison. Runners share no state: each call makes its own Tally and its own
 * Operands, given the round count plus an offset that differs from template to template.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "runtime/ieee_operands.h"
#include "runtime/runtime_host.h"

// The soft-float helpers against the host's IEEE 754 arithmetic (SSE, rounding to nearest),
// bit for bit: random bit patterns and random numbers where rounding is hard (exponents close
// together, short significands that make halfway cases, results near the subnormal and the
// overflow range, numbers near the integer limits), then every pair of special values.
// Where the host's result is a NaN, the helper's must be the one NaN the runtime makes.

#ifndef ELF2BAS_SOFT_FLOAT_OPERANDS_DEFAULT
#define ELF2BAS_SOFT_FLOAT_OPERANDS_DEFAULT 10000000
#endif

namespace {

using namespace ieee;

constexpr const char* kOperandCountVariable = "ELF2BAS_SOFT_FLOAT_OPERANDS";
constexpr std::size_t kMismatchesShown = 5;

// The environment variable, when set, overrides the compiled default. strtoull gives 0 for text
// that does not start with a number, and then the random loops do nothing while the loops over
// special values still run.
std::uint64_t randomOperandCount() {
    const char* text = std::getenv(kOperandCountVariable);
    return text ? std::strtoull(text, nullptr, 10) : ELF2BAS_SOFT_FLOAT_OPERANDS_DEFAULT;
}

template <typename Value>
std::string hex(Value value) {
    // The cast to 64 bits sign-extends a negative signed integer, so an int32_t of -1 is shown as
    // 0xffffffffffffffff, not as eight digits.
    std::ostringstream text;
    text << "0x" << std::hex << static_cast<std::uint64_t>(value);
    return text.str();
}

// Mismatches of one operation: how many, and the first few described.
struct Tally {
    std::uint64_t checked = 0;
    std::uint64_t mismatches = 0;
    std::vector<std::string> shown;

    // describe runs just for a mismatch that will be shown, so millions of matching results format
    // no text. The callers' lambdas capture by reference, which holds because describe is called
    // before count returns and is not stored.
    void count(bool same, const std::function<std::string()>& describe) {
        ++checked;
        if (same) return;
        ++mismatches;
        if (shown.size() < kMismatchesShown) shown.push_back(describe());
    }

    std::string summary() const {
        std::string text = std::to_string(mismatches) + " of " + std::to_string(checked) + " differ";
        for (const std::string& line : shown) text += "\n  " + line;
        return text;
    }
};

using Runner = std::function<Tally(std::uint64_t randomCount)>;

// Float is given explicitly at the call, and that fixes which overload of a host function such as
// hostAdd is meant.
template <typename Float>
Runner binaryOperation(Float (*ours)(Float, Float), Float (*host)(Float, Float)) {
    // Capturing by value is needed: the closure is stored in kCases and runs long after the
    // parameters ours and host are gone.
    return [=](std::uint64_t randomCount) {
        Tally tally;
        auto check = [&](BitsOf<Float> a, BitsOf<Float> b) {
            // Bits are compared, not numbers, because == would take -0 for +0 and would find a NaN
            // different from itself.
            BitsOf<Float> got = bitsOf(ours(valueOf<Float>(a), valueOf<Float>(b)));
            BitsOf<Float> want = expectedBits(host(valueOf<Float>(a), valueOf<Float>(b)));
            tally.count(got == want, [&] {
                return hex(a) + ", " + hex(b) + ": " + hex(got) + ", host " + hex(want);
            });
        };
        Operands<Float> operands(randomCount);
        for (std::uint64_t i = 0; i < randomCount; ++i) {
            auto [a, b] = operands.pair(i);
            check(a, b);
        }
        // The pairs are ordered, so each value meets itself and each two values meet both ways
        // round, which matters for subtraction and division. With n specials this adds n * n
        // checks.
        for (BitsOf<Float> a : Operands<Float>::specials())
            for (BitsOf<Float> b : Operands<Float>::specials()) check(a, b);
        return tally;
    };
}

// The comparison helpers by libgcc's conventions: each result tested against zero as gcc's
// code tests it must give the host's comparison, NaNs included.
template <typename Float>
struct Comparisons {
    // The fields are filled by position in kCases, so their order here must stay the order of the
    // lists there.
    int (*eq)(Float, Float);
    int (*ne)(Float, Float);
    // With a NaN operand the host's < and <= are false, so lt must return zero or more and le must
    // return more than zero.
    int (*lt)(Float, Float);
    int (*le)(Float, Float);
    // For a NaN these two must lean the other way: gt must return zero or less and ge less than
    // zero. One common result for unordered operands therefore cannot serve both this pair and the
    // pair above.
    int (*gt)(Float, Float);
    int (*ge)(Float, Float);
    int (*unord)(Float, Float);
};

template <typename Float>
Runner comparisons(Comparisons<Float> c) {
    return [=](std::uint64_t randomCount) {
        Tally tally;
        auto check = [&](BitsOf<Float> aBits, BitsOf<Float> bBits) {
            Float a = valueOf<Float>(aBits), b = valueOf<Float>(bBits);
            // Each clause compares two truth values, so the size of a helper's result does not
            // matter. For 1 and 2, lt may return -1 or -7, but gt must not be positive. A pair
            // counts as one check for all seven helpers, and the description gives the operands
            // without telling which helper differed.
            bool same = (c.eq(a, b) == 0) == (a == b) && (c.ne(a, b) != 0) == (a != b) &&
                        (c.lt(a, b) < 0) == (a < b) && (c.le(a, b) <= 0) == (a <= b) &&
                        (c.gt(a, b) > 0) == (a > b) && (c.ge(a, b) >= 0) == (a >= b) &&
                        (c.unord(a, b) != 0) == std::isunordered(a, b);
            tally.count(same, [&] { return hex(aBits) + ", " + hex(bBits); });
        };
        Operands<Float> operands(randomCount + 1);
        for (std::uint64_t i = 0; i < randomCount; ++i) {
            auto [a, b] = operands.pair(i);
            check(a, b);
            check(a, a);  // equal operands are rare among random ones
        }
        for (BitsOf<Float> a : Operands<Float>::specials())
            for (BitsOf<Float> b : Operands<Float>::specials()) check(a, b);
        return tally;
    };
}

// Integer and Float are named by the caller, while Argument is deduced from the helper's
// signature: it is either Float itself or an integer type that receives the number's bits.
template <typename Integer, typename Float, typename Argument>
Runner toInteger(Integer (*ours)(Argument)) {
    return [=](std::uint64_t randomCount) {
        Tally tally;
        auto check = [&](BitsOf<Float> x) {
            Argument argument;
            // The choice must follow the type: assigning a Float to an integer Argument would
            // convert its value, turning 1.0 into 1, where the helper expects the bit pattern.
            if constexpr (std::is_same_v<Argument, Float>)
                argument = valueOf<Float>(x);
            else
                argument = x;
            Integer got = ours(argument);
            // A plain cast cannot supply the expected value here, because C++ leaves the
            // conversion of a NaN or of a number outside the integer's range undefined.
            Integer want = saturatingTruncation<Integer>(valueOf<Float>(x));
            tally.count(got == want, [&] { return hex(x) + ": " + hex(got) + ", expected " + hex(want); });
        };
        Operands<Float> operands(randomCount + 2);
        for (std::uint64_t i = 0; i < randomCount; ++i) check(operands.single(i));
        for (BitsOf<Float> x : Operands<Float>::specials()) check(x);
        return tally;
    };
}

// Only Float is named by the caller. Integer and Result come from the helper's signature, and a
// Result other than Float is taken as the bits of the number.
template <typename Float, typename Integer, typename Result>
Runner fromInteger(Result (*ours)(Integer)) {
    return [=](std::uint64_t randomCount) {
        Tally tally;
        auto check = [&](Integer x) {
            BitsOf<Float> got;
            if constexpr (std::is_same_v<Result, Float>)
                got = bitsOf(ours(x));
            else
                got = ours(x);
            // An integer never converts to a NaN, so the host's bits can be used as they are.
            // Rounding does matter: 16777217 lies halfway between the floats 16777216 and 16777218
            // and goes to the even one, 16777216.
            BitsOf<Float> want = bitsOf(static_cast<Float>(x));
            tally.count(got == want, [&] { return hex(x) + ": " + hex(got) + ", host " + hex(want); });
        };
        // This is Operands<float> even when the result is a double, since it serves only as the
        // source that randomInteger draws from. The target format enters through the kMantissa
        // argument.
        Operands<float> source(randomCount + 3);
        for (std::uint64_t i = 0; i < randomCount; ++i)
            check(randomInteger<Integer>(source, i, kMantissa<Float> + 1));
        for (Integer x : integerSpecials<Integer>()) check(x);
        return tally;
    };
}

template <typename From, typename To>
Runner widthConversion(To (*ours)(From)) {
    return [=](std::uint64_t randomCount) {
        Tally tally;
        auto check = [&](BitsOf<From> x) {
            BitsOf<To> got = bitsOf(ours(valueOf<From>(x)));
            BitsOf<To> want = expectedBits(static_cast<To>(valueOf<From>(x)));
            tally.count(got == want, [&] { return hex(x) + ": " + hex(got) + ", host " + hex(want); });
        };
        Operands<From> operands(randomCount + 4);
        for (std::uint64_t i = 0; i < randomCount; ++i) {
            // Random patterns, and halfway cases: the bits a narrowing drops exactly half a unit.
            BitsOf<From> x = operands.pair(i).first;
            // Double has 52 fraction bits and float 23, so narrowing to a normal float drops 29,
            // the mask 0x1FFFFFFF. Every odd round clears them and sets bit 28, half a unit. The
            // last term is 1 for a draw of -1 or 1 and 0 for a draw of 0, so the operand is either
            // an exact tie, which goes to even, or just above one, which must round up.
            if (sizeof(From) > sizeof(To) && (i & 1))
                x = (x & ~BitsOf<From>{0x1FFFFFFF}) | (BitsOf<From>{1} << 28) |
                    static_cast<BitsOf<From>>(operands.randomIn(-1, 1) & 1);
            check(x);
        }
        // A narrowing then adds 291 exponents, 2^-160 to 2^130, with five fractions each. That
        // runs past both ends of float, whose smallest subnormal is 2^-149 and which overflows by
        // 2^128. For normal results the fraction 1 << 28 is a tie that goes down to even, 3 << 28
        // a tie that goes up, and all ones carries into the exponent.
        for (BitsOf<From> x : Operands<From>::specials()) check(x);
        // Every float exponent, around the double's subnormal and overflow thresholds of float.
        if constexpr (sizeof(From) > sizeof(To))
            for (int e = 1023 - 160; e <= 1023 + 130; ++e)
                for (BitsOf<From> f : {BitsOf<From>{0}, BitsOf<From>{1} << 28, (BitsOf<From>{1} << 29) - 1,
                                       (BitsOf<From>{3} << 28), BitsOf<From>{0xFFFFFFFFFFFFFu}})
                    check(Operands<From>::make(0, e, f));
        return tally;
    };
}

template <typename Float>
Runner negation(Float (*ours)(Float)) {
    return [=](std::uint64_t randomCount) {
        Tally tally;
        Operands<Float> operands(randomCount + 5);
        auto check = [&](BitsOf<Float> x) {
            // Negation is a sign flip, NaNs included: the host's bits exactly.
            BitsOf<Float> got = bitsOf(ours(valueOf<Float>(x))), want = bitsOf(-valueOf<Float>(x));
            tally.count(got == want, [&] { return hex(x) + ": " + hex(got); });
        };
        // With the default count this makes 625000 random patterns.
        for (std::uint64_t i = 0; i < randomCount / 16; ++i) check(operands.randomBits());
        for (BitsOf<Float> x : Operands<Float>::specials()) check(x);
        return tally;
    };
}

// powi is no IEEE operation and no two libraries need agree on it: the runtime squares and
// multiplies, one rounding per multiplication, and must give what that gives on the host's
// arithmetic (a NaN as any NaN: the host's arithmetic keeps payloads).
template <typename Float>
Float squareAndMultiply(Float x, int n) {
    // Negating as unsigned gives the magnitude of every int: INT_MIN becomes 2147483648, where -n
    // would overflow.
    unsigned remaining = n < 0 ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n);
    Float result = 1;
    // The bits of n are taken from the lowest up. For n = 5, binary 101, result becomes x, the
    // square is skipped, and x^4 makes it x^5. The order of the multiplications decides the
    // rounding, so changing it changes the expected bits.
    for (; remaining; remaining >>= 1, x *= x)
        if (remaining & 1) result *= x;
    // The reciprocal is taken once, at the end. A power that overflows on the way therefore gives
    // 0: as a float, 2 to the -140 is 1 / infinity here, although a subnormal could hold it.
    return n < 0 ? 1 / result : result;
}

template <typename Float>
Runner power(Float (*ours)(Float, int)) {
    return [=](std::uint64_t randomCount) {
        Tally tally;
        Operands<Float> operands(randomCount + 6);
        for (std::uint64_t i = 0; i < randomCount / 16; ++i) {
            BitsOf<Float> x = operands.pair(i).first;
            int n = operands.randomIn(-40, 40);
            // One round in 64 takes any int at all, so exponents with up to 32 significant bits
            // and the negation of large negative ones are reached too.
            if (i % 64 == 0) n = static_cast<int>(operands.random64());
            BitsOf<Float> got = bitsOf(ours(valueOf<Float>(x), n));
            BitsOf<Float> want = bitsOf(squareAndMultiply(valueOf<Float>(x), n));
            bool same = got == want || (isNan<Float>(got) && isNan<Float>(want));
            tally.count(same, [&] { return hex(x) + " ^ " + std::to_string(n) + ": " + hex(got) + ", expected " + hex(want); });
        }
        return tally;
    };
}

// Named functions give binaryOperation an address to take, and the float and double overloads
// share a name so that the table reads alike for both widths.
float hostAdd(float a, float b) { return a + b; }
float hostSubtract(float a, float b) { return a - b; }
float hostMultiply(float a, float b) { return a * b; }
float hostDivide(float a, float b) { return a / b; }
double hostAdd(double a, double b) { return a + b; }
double hostSubtract(double a, double b) { return a - b; }
double hostMultiply(double a, double b) { return a * b; }
double hostDivide(double a, double b) { return a / b; }

struct SoftFloatCase {
    const char* name;
    Runner run;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SoftFloatCase. Without it a failure would show the parameter as raw bytes.
void PrintTo(const SoftFloatCase& helper, std::ostream* out) { *out << helper.name; }

// The explicit template arguments state the type that each helper is checked as. A new row needs a
// unique name made of letters, digits and underscores, because the name becomes part of the test's
// name.
const SoftFloatCase kCases[] = {
    {"addsf3", binaryOperation<float>(elf2bas_host___addsf3, hostAdd)},
    {"subsf3", binaryOperation<float>(elf2bas_host___subsf3, hostSubtract)},
    {"mulsf3", binaryOperation<float>(elf2bas_host___mulsf3, hostMultiply)},
    {"divsf3", binaryOperation<float>(elf2bas_host___divsf3, hostDivide)},
    {"adddf3", binaryOperation<double>(elf2bas_host___adddf3, hostAdd)},
    {"subdf3", binaryOperation<double>(elf2bas_host___subdf3, hostSubtract)},
    {"muldf3", binaryOperation<double>(elf2bas_host___muldf3, hostMultiply)},
    {"divdf3", binaryOperation<double>(elf2bas_host___divdf3, hostDivide)},
    {"negsf2", negation<float>(elf2bas_host___negsf2)},
    {"negdf2", negation<double>(elf2bas_host___negdf2)},
    {"compare_sf", comparisons<float>({elf2bas_host___eqsf2, elf2bas_host___nesf2, elf2bas_host___ltsf2,
                                       elf2bas_host___lesf2, elf2bas_host___gtsf2, elf2bas_host___gesf2,
                                       elf2bas_host___unordsf2})},
    {"compare_df", comparisons<double>({elf2bas_host___eqdf2, elf2bas_host___nedf2, elf2bas_host___ltdf2,
                                        elf2bas_host___ledf2, elf2bas_host___gtdf2, elf2bas_host___gedf2,
                                        elf2bas_host___unorddf2})},
    {"fixsfsi", toInteger<std::int32_t, float>(elf2bas_host___fixsfsi)},
    {"fixdfsi", toInteger<std::int32_t, double>(elf2bas_host___fixdfsi)},
    {"fixsfdi", toInteger<std::int64_t, float>(elf2bas_host___fixsfdi)},
    {"fixdfdi", toInteger<std::int64_t, double>(elf2bas_host___fixdfdi)},
    {"fixunssfsi", toInteger<std::uint32_t, float>(elf2bas_host___fixunssfsi)},
    {"fixunsdfsi", toInteger<std::uint32_t, double>(elf2bas_host___fixunsdfsi)},
    {"fixunssfdi", toInteger<std::uint64_t, float>(elf2bas_host___fixunssfdi)},
    {"fixunsdfdi", toInteger<std::uint64_t, double>(elf2bas_host___fixunsdfdi)},
    {"aeabi_f2lz", toInteger<std::int64_t, float>(elf2bas_host___aeabi_f2lz)},
    {"aeabi_f2ulz", toInteger<std::uint64_t, float>(elf2bas_host___aeabi_f2ulz)},
    {"aeabi_d2lz", toInteger<std::int64_t, double>(elf2bas_host___aeabi_d2lz)},
    {"aeabi_d2ulz", toInteger<std::uint64_t, double>(elf2bas_host___aeabi_d2ulz)},
    {"floatsisf", fromInteger<float>(elf2bas_host___floatsisf)},
    {"floatsidf", fromInteger<double>(elf2bas_host___floatsidf)},
    {"floatdisf", fromInteger<float>(elf2bas_host___floatdisf)},
    {"floatdidf", fromInteger<double>(elf2bas_host___floatdidf)},
    {"floatunsisf", fromInteger<float>(elf2bas_host___floatunsisf)},
    {"floatunsidf", fromInteger<double>(elf2bas_host___floatunsidf)},
    {"floatundisf", fromInteger<float>(elf2bas_host___floatundisf)},
    {"floatundidf", fromInteger<double>(elf2bas_host___floatundidf)},
    {"aeabi_l2f", fromInteger<float>(elf2bas_host___aeabi_l2f)},
    {"aeabi_ul2f", fromInteger<float>(elf2bas_host___aeabi_ul2f)},
    {"aeabi_l2d", fromInteger<double>(elf2bas_host___aeabi_l2d)},
    {"aeabi_ul2d", fromInteger<double>(elf2bas_host___aeabi_ul2d)},
    {"extendsfdf2", widthConversion<float, double>(elf2bas_host___extendsfdf2)},
    {"truncdfsf2", widthConversion<double, float>(elf2bas_host___truncdfsf2)},
    {"powisf2", power<float>(elf2bas_host___powisf2)},
    {"powidf2", power<double>(elf2bas_host___powidf2)},
};

class SoftFloatTest : public testing::TestWithParam<SoftFloatCase> {};

TEST_P(SoftFloatTest, MatchesTheHostBitForBit) {
    Tally tally = GetParam().run(randomOperandCount());
    // The text after << is evaluated only when the expectation fails, so a passing helper builds
    // no summary.
    EXPECT_EQ(tally.mismatches, 0u) << GetParam().name << ": " << tally.summary();
}

INSTANTIATE_TEST_SUITE_P(Helpers, SoftFloatTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<SoftFloatCase>& info) { return std::string(info.param.name); });

}  // namespace
