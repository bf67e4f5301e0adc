#pragma once
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <type_traits>
#include <utility>
#include <vector>

// IEEE 754 binary32 and binary64 by their parts, random operands of the kinds where rounding
// is hard, and the results the block runtime defines where C does not: shared by the host tests
// of the soft-float helpers and their sample in the emulator.

namespace ieee {

template <typename Float>
struct Format;

template <>
struct Format<float> {
    using Bits = std::uint32_t;
    static constexpr int mantissa = 23;
    static constexpr Bits nan = 0x7FC00000u;
};

template <>
struct Format<double> {
    using Bits = std::uint64_t;
    static constexpr int mantissa = 52;
    static constexpr Bits nan = 0x7FF8000000000000u;
};

template <typename Float>
using BitsOf = typename Format<Float>::Bits;

template <typename Float>
constexpr int kMantissa = Format<Float>::mantissa;
template <typename Float>
constexpr int kExponentMax = (1 << (sizeof(Float) * 8 - 1 - kMantissa<Float>)) - 1;
template <typename Float>
constexpr int kBias = kExponentMax<Float> / 2;
template <typename Float>
constexpr BitsOf<Float> kSign = BitsOf<Float>{1} << (sizeof(Float) * 8 - 1);
template <typename Float>
constexpr BitsOf<Float> kImplicit = BitsOf<Float>{1} << kMantissa<Float>;
template <typename Float>
constexpr BitsOf<Float> kInfinity = BitsOf<Float>(kExponentMax<Float>) << kMantissa<Float>;

template <typename Float>
BitsOf<Float> bitsOf(Float x) {
    return std::bit_cast<BitsOf<Float>>(x);
}

template <typename Float>
Float valueOf(BitsOf<Float> bits) {
    return std::bit_cast<Float>(bits);
}

// Numbers by their parts, and the kinds of random operands.
template <typename Float>
class Operands {
public:
    using Bits = BitsOf<Float>;
    static constexpr int kMantissaBits = kMantissa<Float>;

    explicit Operands(std::uint64_t seed) : random_(seed) {}

    Bits randomBits() { return static_cast<Bits>(random_()); }
    Bits randomFraction() { return randomBits() & (kImplicit<Float> - 1); }
    Bits randomSign() { return (random_() & 1) ? kSign<Float> : 0; }
    int randomIn(int low, int high) {
        return low + static_cast<int>(random_() % static_cast<std::uint64_t>(high - low + 1));
    }
    std::uint64_t random64() { return random_(); }

    static Bits make(Bits sign, int exponent, Bits fraction) {
        if (exponent < 0) exponent = 0;
        if (exponent > kExponentMax<Float>) exponent = kExponentMax<Float>;
        return sign | (Bits(exponent) << kMantissaBits) | (fraction & (kImplicit<Float> - 1));
    }
    static int exponentOf(Bits x) { return static_cast<int>((x >> kMantissaBits) & kExponentMax<Float>); }

    // A fraction whose last bits are zero: products and sums of such numbers land on halfway
    // cases and exact results far more often than random ones.
    Bits shortFraction() {
        int zeros = randomIn(0, kMantissaBits);
        return zeros >= kMantissaBits ? 0 : randomFraction() >> zeros << zeros;
    }

    Bits finite() { return make(randomSign(), randomIn(0, kExponentMax<Float> - 1), randomFraction()); }

    // The pair of the index's kind; every kind serves every operation.
    std::pair<Bits, Bits> pair(std::uint64_t index) {
        const int bias = kBias<Float>, top = kExponentMax<Float> - 1, m = kMantissaBits;
        switch (index % 9) {
        case 0: return {randomBits(), randomBits()};
        case 1: {  // exponents close together: alignment and cancellation
            Bits a = finite();
            return {a, make(randomSign(), exponentOf(a) + randomIn(-(m + 3), m + 3), randomFraction())};
        }
        case 2: {  // nearly the same magnitude: massive cancellation
            Bits a = finite();
            Bits b = (a + static_cast<Bits>(randomIn(-4, 4))) & ~kSign<Float>;
            return {a, b | randomSign()};
        }
        case 3: {  // short significands: halfway cases and exact results
            int e = randomIn(1, top);
            return {make(randomSign(), e, shortFraction()),
                    make(randomSign(), e + randomIn(-(m + 3), m + 3), shortFraction())};
        }
        case 4: {  // product near and below the smallest normal
            int e = randomIn(1, top);
            return {make(randomSign(), e, shortFraction()),
                    make(randomSign(), bias - e + randomIn(-(m + 3), 2), shortFraction())};
        }
        case 5: {  // quotient near and below the smallest normal
            int e = randomIn(1, top);
            return {make(randomSign(), e, shortFraction()),
                    make(randomSign(), e + bias - randomIn(-(m + 3), 2), shortFraction())};
        }
        case 6: {  // product or quotient near the largest finite number
            int e = randomIn(1, top);
            bool product = random_() & 1;
            int other = product ? top + bias - e + randomIn(-2, 2) : e - top + bias + randomIn(-2, 2);
            return {make(randomSign(), e, randomFraction()), make(randomSign(), other, randomFraction())};
        }
        case 7:  // subnormals and small normals: sums and differences in the subnormal range
            return {make(randomSign(), randomIn(0, m + 3), randomFraction()),
                    make(randomSign(), randomIn(0, m + 3), randomFraction())};
        default: {  // a special value against a random one
            const std::vector<Bits>& s = specials();
            Bits special = s[random_() % s.size()];
            return (random_() & 1) ? std::pair{special, finite()} : std::pair{finite(), special};
        }
        }
    }

    // One number of the index's kind, for the conversions to integers.
    Bits single(std::uint64_t index) {
        const int bias = kBias<Float>;
        switch (index % 5) {
        case 0: return randomBits();
        case 1: return make(randomSign(), randomIn(bias - 2, bias + 66), randomFraction());
        case 2: {  // a few units of the last place from the powers of two at the integer limits
            static constexpr int kLimits[] = {31, 32, 63, 64};
            Bits power = make(randomSign(), bias + kLimits[random_() % 4], 0);
            return power + static_cast<Bits>(randomIn(-3, 3));
        }
        case 3: return make(randomSign(), randomIn(bias - 1, bias + kMantissaBits + 1), shortFraction());
        default: {
            const std::vector<Bits>& s = specials();
            return s[random_() % s.size()];
        }
        }
    }

    // Zeros, subnormals, the ends of the normal range, infinities, NaNs quiet, signalling and
    // with payloads, halfway values and the integer limits, each with both signs.
    static const std::vector<Bits>& specials() {
        static const std::vector<Bits> values = [] {
            const int bias = kBias<Float>, m = kMantissaBits;
            const Bits top = kImplicit<Float> - 1;
            std::vector<Bits> magnitudes = {
                0, 1, 2, top, kImplicit<Float>, kImplicit<Float> + 1, kInfinity<Float> - 1,
                kInfinity<Float>, kInfinity<Float> | (kImplicit<Float> >> 1), kInfinity<Float> | 1,
                kInfinity<Float> | 0x2A5, kInfinity<Float> | top,
                make(0, bias, 0), make(0, bias, kImplicit<Float> >> 1), make(0, bias - 1, 0),
                make(0, bias + 1, kImplicit<Float> >> 2),  // 2.5
                make(0, bias + m, 0), make(0, bias + m, 1), make(0, bias + m - 1, 1),
                make(0, bias + 31, 0), make(0, bias + 31, top), make(0, bias + 30, top),
                make(0, bias + 32, 0), make(0, bias + 31, 1), make(0, bias + 63, 0),
                make(0, bias + 62, top), make(0, bias + 63, 1), make(0, bias + 64, 0),
                make(0, 1, top), make(0, 2, 0), make(0, kExponentMax<Float> - 1, 0),
            };
            std::vector<Bits> both;
            for (Bits magnitude : magnitudes) {
                both.push_back(magnitude);
                both.push_back(magnitude | kSign<Float>);
            }
            return both;
        }();
        return values;
    }

private:
    std::mt19937_64 random_;
};

template <typename Float>
bool isNan(BitsOf<Float> bits) {
    return (bits & ~kSign<Float>) > kInfinity<Float>;
}

// The host's result, with a NaN replaced by the runtime's one NaN.
template <typename Float>
BitsOf<Float> expectedBits(Float hostResult) {
    BitsOf<Float> bits = bitsOf(hostResult);
    return isNan<Float>(bits) ? Format<Float>::nan : bits;
}

// The runtime's rule for conversions to integers, from the host's exact truncation: a NaN
// gives 0, a number out of range the nearest end of the integer's range.
template <typename Integer, typename Float>
Integer saturatingTruncation(Float x) {
    using Limits = std::numeric_limits<Integer>;
    if (std::isnan(x)) return 0;
    Float whole = std::trunc(x);
    // 2^digits is one more than the maximum, and (signed) minus the minimum: both exact.
    const Float beyond = std::ldexp(Float{1}, Limits::digits);
    if (whole >= beyond) return Limits::max();
    if (whole < (Limits::is_signed ? -beyond : Float{0})) return Limits::min();
    return static_cast<Integer>(whole);
}

// Integers of every length, rounding patterns (the bits below the precision exactly half a
// unit of the last place, and one either side) and the limits.
template <typename Integer>
std::vector<Integer> integerSpecials() {
    using Limits = std::numeric_limits<Integer>;
    std::vector<Integer> values = {0, 1, 2, 3, Limits::max(), Limits::min(),
        static_cast<Integer>(Limits::max() - 1), static_cast<Integer>(Limits::min() + 1)};
    for (int bit = 0; bit < Limits::digits; ++bit) {
        Integer power = static_cast<Integer>(Integer{1} << bit);
        for (Integer v : {power, static_cast<Integer>(power - 1), static_cast<Integer>(power + 1)}) {
            values.push_back(v);
            if constexpr (Limits::is_signed) values.push_back(static_cast<Integer>(0 - v));
        }
    }
    return values;
}

template <typename Integer>
Integer randomInteger(Operands<float>& source, std::uint64_t index, int precision) {
    using Unsigned = std::make_unsigned_t<Integer>;
    constexpr int width = sizeof(Integer) * 8;
    std::uint64_t r = source.random64();
    Unsigned value = static_cast<Unsigned>(r);
    switch (index % 3) {
    case 0: break;
    case 1: {  // a random length
        int length = source.randomIn(0, width);
        value = length == 0 ? 0 : static_cast<Unsigned>(value >> (width - length));
        break;
    }
    default: {  // the bits below the precision at or next to half a unit of the last place
        if (precision >= width) break;
        int length = source.randomIn(precision + 1, width);
        value = static_cast<Unsigned>(value >> (width - length)) | (Unsigned{1} << (length - 1));
        int below = length - precision;
        Unsigned mask = static_cast<Unsigned>((Unsigned{1} << below) - 1);
        Unsigned half = static_cast<Unsigned>(Unsigned{1} << (below - 1));
        value = static_cast<Unsigned>((value & ~mask) | half) + static_cast<Unsigned>(source.randomIn(-1, 1));
        break;
    }
    }
    return static_cast<Integer>(value);
}

}  // namespace ieee
