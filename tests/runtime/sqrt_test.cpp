#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/ieee_operands.h"
#include "runtime/runtime_host.h"

// sqrt and sqrtf against the host's (SSE's, correctly rounded), bit for bit: random bit
// patterns of both signs, positive numbers of every exponent, subnormals, the neighbours of
// exact squares (where the root lies nearest a representable number or halfway between two),
// and the special values. A NaN result must be the one NaN the runtime makes.

namespace {

using namespace ieee;

constexpr std::uint64_t kRandomArguments = 2000000;
constexpr std::size_t kMismatchesShown = 5;

template <typename Float>
struct RootCheck {
    explicit RootCheck(Float (*function)(Float)) : ours(function) {}

    Float (*ours)(Float);
    std::uint64_t checked = 0;
    std::uint64_t mismatches = 0;
    std::ostringstream shown;

    void check(BitsOf<Float> x) {
        ++checked;
        const BitsOf<Float> got = bitsOf(ours(valueOf<Float>(x)));
        const BitsOf<Float> want = expectedBits(std::sqrt(valueOf<Float>(x)));
        if (got == want) return;
        if (++mismatches <= kMismatchesShown)
            shown << "\n  sqrt(0x" << std::hex << std::uint64_t{x} << ") = 0x" << std::uint64_t{got} << ", host 0x"
                  << std::uint64_t{want} << std::dec;
    }
};

// The arguments of every kind, each to check.
template <typename Float, typename Check>
void everyKind(Check&& check) {
    using Bits = BitsOf<Float>;
    Operands<Float> operands(21);
    const int m = kMantissa<Float>;
    for (std::uint64_t i = 0; i < kRandomArguments; ++i) {
        switch (i % 4) {
        case 0: check(operands.randomBits()); break;
        case 1: check(operands.finite() & ~kSign<Float>); break;
        case 2: check(Operands<Float>::make(0, operands.randomIn(0, 2), operands.randomFraction())); break;
        default: {
            // An exact square (of a root whose significand has half the bits), scaled by an even
            // or odd power of two, and its neighbours one and two units away.
            const Bits shortRoot = operands.randomFraction() >> (m / 2) << (m / 2);
            const Float root = valueOf<Float>(Operands<Float>::make(0, kBias<Float>, shortRoot));
            const Bits square = bitsOf(std::ldexp(root * root, operands.randomIn(-100, 100)));
            for (int step = -2; step <= 2; ++step) check(static_cast<Bits>(square + static_cast<Bits>(step)));
        }
        }
    }
    for (Bits x : Operands<Float>::specials()) check(x);
}

template <typename Float>
void expectRootsMatch(Float (*ours)(Float)) {
    RootCheck<Float> roots(ours);
    everyKind<Float>([&](BitsOf<Float> x) { roots.check(x); });
    EXPECT_EQ(roots.mismatches, 0u) << roots.mismatches << " of " << roots.checked << " differ" << roots.shown.str();
}

TEST(SquareRoot, DoubleMatchesTheHostBitForBit) { expectRootsMatch<double>(elf2bas_host_sqrt); }

TEST(SquareRoot, FloatMatchesTheHostBitForBit) { expectRootsMatch<float>(elf2bas_host_sqrtf); }

}  // namespace
