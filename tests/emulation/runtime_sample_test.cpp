// A sample of the block runtime's helpers in a real block: the C operators that call them,
// built with the installed kit for both targets, converted by the real elf2bas and run in the
// emulator at three load addresses, against the host's IEEE arithmetic and 64-bit operators.
// The host tests (tests/runtime) check the helpers on millions of operands; this checks that
// the compiler's calls reach them with the arguments and results where its conventions put
// them (float and double in core registers and register pairs, the ARM division's remainder in
// r2:r3), and that they run wherever the block lies.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "e2e/cmake_project.h"
#include "emulation/argument_bytes.h"
#include "emulation/block_image.h"
#include "emulation/emulated_call.h"
#include "emulation/example_calls.h"
#include "runtime/ieee_operands.h"
#include "support/pty_session.h"

namespace {

namespace fs = std::filesystem;
using namespace ieee;

// Checks the arithmetic of a compiled block against the host, bit by bit. The sample project is
// built once per target and build type, and the resulting block is loaded at several addresses in
// the emulator. There each operation runs on a batch of operand pairs, passed as 64-bit patterns
// in one integer array behind the operation's number. The block overwrites the first of each pair
// with its result, so the test keeps the original operands and computes the expected value from
// them. Position in the operation table is what ties a host calculation to its case in sample.c.
constexpr int PairsPerCall = 48;
// The limit for one call, which covers a whole batch of 48 pairs: about 416,000 instructions for
// each. A block that loops for ever then ends as a failed call instead of hanging the test.
constexpr std::uint64_t SampleBudget = 20000000;

// The build types give the runtime -O2 and -Os: at -Os gcc calls the 64-bit shift helpers for
// the double helpers' own shifts.
struct SampleTarget {
    std::string toolchain;
    TargetPlatform platform;
    std::string buildType;
};

void PrintTo(const SampleTarget& target, std::ostream* out) { *out << target.toolchain << " " << target.buildType; }

double d(std::uint64_t bits) { return valueOf<double>(bits); }
// Only the low 32 bits carry the float, as in sample.c; the upper half is dropped.
float f(std::uint64_t bits) { return valueOf<float>(static_cast<std::uint32_t>(bits)); }

template <typename Float>
std::uint64_t comparisonBits(Float a, Float b) {
    // The bit order must stay that of COMPARISONS in sample.c. For 1.0 and 2.0 the bits for !=, <
    // and <= are set, which gives 2 + 4 + 8 = 14; with a NaN on either side only != and unordered
    // hold, which gives 2 + 64 = 66.
    return std::uint64_t{a == b} | std::uint64_t{a != b} << 1 | std::uint64_t{a < b} << 2 |
           std::uint64_t{a <= b} << 3 | std::uint64_t{a > b} << 4 | std::uint64_t{a >= b} << 5 |
           std::uint64_t{std::isunordered(a, b)} << 6;
}

// Sign-extends as sample.c does for its signed 32-bit results: -1 becomes 64 one bits. Unsigned
// 32-bit results are zero-extended instead and do not go through here.
std::uint64_t extended(std::int32_t value) { return static_cast<std::uint64_t>(static_cast<std::int64_t>(value)); }

// One of sample.c's operations: its operands, and the result the block must give.
struct Operation {
    const char* name;
    std::function<std::pair<std::uint64_t, std::uint64_t>(std::uint64_t index)> operands;
    std::function<std::uint64_t(std::uint64_t a, std::uint64_t b)> expected;
    // Left at 0, the result is compared bit for bit, whatever it looks like as a floating-point
    // number.
    int nanWidth = 0;  // 32 or 64: the result is a float or double, which may be a NaN
};

// Random generators, one per kind of operand, shared by all operations.
struct Sources {
    Operands<double> doubles{11};
    Operands<float> floats{12};
    Operands<float> integers{13};
};

// The returned functions hold a reference to s, so it must outlive the vector.
std::vector<Operation> operations(Sources& s) {
    auto doublePair = [&s](std::uint64_t i) { return s.doubles.pair(i); };
    auto floatPair = [&s](std::uint64_t i) {
        auto [a, b] = s.floats.pair(i);
        return std::pair<std::uint64_t, std::uint64_t>{a, b};
    };
    // Operations with one operand still get a pair, since the block steps through the array two
    // values at a time; the second is 0 and is ignored.
    auto doubleSingle = [&s](std::uint64_t i) { return std::pair<std::uint64_t, std::uint64_t>{s.doubles.single(i), 0}; };
    auto floatSingle = [&s](std::uint64_t i) { return std::pair<std::uint64_t, std::uint64_t>{s.floats.single(i), 0}; };
    auto integer64 = [&s](std::uint64_t i) {
        return std::pair<std::uint64_t, std::uint64_t>{randomInteger<std::uint64_t>(s.integers, i, 53), 0};
    };
    auto integer32 = [&s](std::uint64_t i) {
        return std::pair<std::uint64_t, std::uint64_t>{randomInteger<std::uint32_t>(s.integers, i, 24), 0};
    };
    // Divisors of every length, never 0 and never -1 under INT64_MIN (undefined in C).
    auto division = [&s](std::uint64_t i) {
        std::uint64_t a = randomInteger<std::uint64_t>(s.integers, i, 64);
        // The shift by 0 to 63 varies the length of the divisor: a shift by 63 leaves just 0 or 1.
        std::uint64_t b = randomInteger<std::uint64_t>(s.integers, i + 1, 64) >> s.integers.randomIn(0, 63);
        // Both excluded values become 3. All ones is -1 only for the signed operations, but the
        // unsigned ones share these operands and so never see it either.
        return std::pair<std::uint64_t, std::uint64_t>{a, b == 0 || b == ~std::uint64_t{0} ? 3 : b};
    };
    auto bitsD = [](double x) { return std::uint64_t{bitsOf(x)}; };
    auto bitsF = [](float x) { return std::uint64_t{bitsOf(x)}; };
    auto sI64 = [](std::uint64_t a) { return static_cast<std::int64_t>(a); };
    // The index of an entry is the operation number sent to the block, so the order must match the
    // cases of apply in sample.c: "double +" is 0, "double negation" is 32. An entry inserted in
    // the middle shifts all that follow. Conversions to integers use saturatingTruncation because
    // a plain C++ cast is undefined for a NaN or a value out of range. Negation gives no NaN
    // width, so even a negated NaN must match the host exactly.
    return {
        {"double +", doublePair, [=](auto a, auto b) { return bitsD(d(a) + d(b)); }, 64},
        {"double -", doublePair, [=](auto a, auto b) { return bitsD(d(a) - d(b)); }, 64},
        {"double *", doublePair, [=](auto a, auto b) { return bitsD(d(a) * d(b)); }, 64},
        {"double /", doublePair, [=](auto a, auto b) { return bitsD(d(a) / d(b)); }, 64},
        {"float +", floatPair, [=](auto a, auto b) { return bitsF(f(a) + f(b)); }, 32},
        {"float -", floatPair, [=](auto a, auto b) { return bitsF(f(a) - f(b)); }, 32},
        {"float *", floatPair, [=](auto a, auto b) { return bitsF(f(a) * f(b)); }, 32},
        {"float /", floatPair, [=](auto a, auto b) { return bitsF(f(a) / f(b)); }, 32},
        {"double comparisons", doublePair, [](auto a, auto b) { return comparisonBits(d(a), d(b)); }},
        {"float comparisons", floatPair, [](auto a, auto b) { return comparisonBits(f(a), f(b)); }},
        {"double to int64", doubleSingle, [](auto a, auto) { return static_cast<std::uint64_t>(saturatingTruncation<std::int64_t>(d(a))); }},
        {"double to uint64", doubleSingle, [](auto a, auto) { return saturatingTruncation<std::uint64_t>(d(a)); }},
        {"double to int32", doubleSingle, [](auto a, auto) { return extended(saturatingTruncation<std::int32_t>(d(a))); }},
        {"double to uint32", doubleSingle, [](auto a, auto) { return std::uint64_t{saturatingTruncation<std::uint32_t>(d(a))}; }},
        {"float to int64", floatSingle, [](auto a, auto) { return static_cast<std::uint64_t>(saturatingTruncation<std::int64_t>(f(a))); }},
        {"float to uint64", floatSingle, [](auto a, auto) { return saturatingTruncation<std::uint64_t>(f(a)); }},
        {"float to int32", floatSingle, [](auto a, auto) { return extended(saturatingTruncation<std::int32_t>(f(a))); }},
        {"float to uint32", floatSingle, [](auto a, auto) { return std::uint64_t{saturatingTruncation<std::uint32_t>(f(a))}; }},
        {"int64 to double", integer64, [=](auto a, auto) { return bitsD(static_cast<double>(sI64(a))); }},
        {"uint64 to double", integer64, [=](auto a, auto) { return bitsD(static_cast<double>(a)); }},
        {"int32 to double", integer32, [=](auto a, auto) { return bitsD(static_cast<std::int32_t>(a)); }},
        {"uint32 to double", integer32, [=](auto a, auto) { return bitsD(static_cast<std::uint32_t>(a)); }},
        {"int64 to float", integer64, [=](auto a, auto) { return bitsF(static_cast<float>(sI64(a))); }},
        {"uint64 to float", integer64, [=](auto a, auto) { return bitsF(static_cast<float>(a)); }},
        {"int32 to float", integer32, [=](auto a, auto) { return bitsF(static_cast<float>(static_cast<std::int32_t>(a))); }},
        {"uint32 to float", integer32, [=](auto a, auto) { return bitsF(static_cast<float>(static_cast<std::uint32_t>(a))); }},
        {"float to double", floatSingle, [=](auto a, auto) { return bitsD(f(a)); }, 64},
        {"double to float", doubleSingle, [=](auto a, auto) { return bitsF(static_cast<float>(d(a))); }, 32},
        {"int64 /", division, [=](auto a, auto b) { return static_cast<std::uint64_t>(sI64(a) / sI64(b)); }},
        {"int64 %", division, [=](auto a, auto b) { return static_cast<std::uint64_t>(sI64(a) % sI64(b)); }},
        {"uint64 /", division, [](auto a, auto b) { return a / b; }},
        {"uint64 %", division, [](auto a, auto b) { return a % b; }},
        {"double negation", doubleSingle, [=](auto a, auto) { return bitsD(-d(a)); }},
    };
}

// A NaN result: on MM+ the runtime's one NaN exactly; on CMM2 the FPU's, which keeps an
// operand's payload, so any NaN.
bool sameResult(const SampleTarget& target, const Operation& operation, std::uint64_t got, std::uint64_t want) {
    // The host's value decides whether a NaN is due; its own payload is not compared.
    if (operation.nanWidth == 64 && isNan<double>(want)) {
        return target.platform == TargetPlatform::MMPlus ? got == Format<double>::nan : isNan<double>(got);
    }
    if (operation.nanWidth == 32 && isNan<float>(static_cast<std::uint32_t>(want))) {
        // On MM+ all 64 bits are compared, so the half above the float must be zero, as fb in
        // sample.c leaves it.
        return target.platform == TargetPlatform::MMPlus ? got == Format<float>::nan
                                                         : isNan<float>(static_cast<std::uint32_t>(got));
    }
    // Bits are compared, not numbers, so 0.0 and -0.0 count as different results.
    return got == want;
}

class RuntimeSampleTest : public ::testing::TestWithParam<SampleTarget> {};

TEST_P(RuntimeSampleTest, HelpersGiveTheHostsResultsInABlockAtEveryLoadAddress) {
    const SampleTarget& target = GetParam();
    if (!programAvailable(crossCompilerOf(target.toolchain))) {
        GTEST_SKIP() << crossCompilerOf(target.toolchain) << " is not on PATH";
    }
    // Stays alive to the end of the test, as the build directory lies under its root and the
    // toolchain file comes from it.
    InstalledElf2bas installed;
    ASSERT_EQ(installed.install.exitCode, 0) << installed.install.out << installed.install.err;
    const fs::path build = installed.root.file("sample");
    const BinaryRun configured = configureProject(sourceDir() / "tests" / "emulation" / "runtime_sample", build,
                                                  {"--toolchain", installed.toolchain(target.toolchain).string(),
                                                   "-DCMAKE_BUILD_TYPE=" + target.buildType});
    // Each step needs what the one before it left, so a failure ends the test here and shows that
    // step's output.
    ASSERT_EQ(configured.exitCode, 0) << configured.out << configured.err;
    const BinaryRun built = buildProject(build);
    ASSERT_EQ(built.exitCode, 0) << built.out << built.err;
    // Read once and used for all load addresses. Only the address changes between the runs, so a
    // block that works at one and fails at another depends on where it lies.
    const BlockImage image = mergeImage(readFileBytes(build / "sample.bas"));

    Sources sources;
    const std::vector<Operation> all = operations(sources);
    // Never reset, so operands are drawn with new indices at each address: 33 operations of 48
    // pairs use 1584, and the second address starts at index 1584.
    std::uint64_t index = 0;
    for (const std::uint32_t address : loadAddressesFor(target.platform)) {
        for (std::size_t number = 0; number < all.size(); ++number) {
            const Operation& operation = all[number];
            SCOPED_TRACE(std::string(operation.name) + " at " + std::to_string(address));
            // The layout main in sample.c reads: the operation number first, then the pairs, 1 + 2
            // * 48 = 97 integers in all.
            std::vector<long long> values = {static_cast<long long>(number)};
            std::vector<std::pair<std::uint64_t, std::uint64_t>> pairs;
            for (int i = 0; i < PairsPerCall; ++i, ++index) {
                // Drawn once and stored. The generators keep state, so asking again with the same
                // index need not give the same pair.
                pairs.push_back(operation.operands(index));
                values.push_back(static_cast<long long>(pairs.back().first));
                values.push_back(static_cast<long long>(pairs.back().second));
            }
            EmulatedCall call;
            call.platform = target.platform;
            call.words = image.words;
            call.loadAddress = address;
            call.entryOffset = image.entryOffset;
            // The second argument is the number of pairs, not of integers; main goes through the
            // array by it, so it must agree with what was pushed above.
            call.arguments = {integers(values), integers({PairsPerCall})};
            call.instructionBudget = SampleBudget;
            CallOutcome outcome = runCall(call);
            // Without a return there are no complete results to compare, so the test stops with
            // the fault as its message.
            ASSERT_TRUE(outcome.returned) << outcome.fault;
            // Steps over the operation number, so that result i lies at 2 * i, where the first
            // operand of pair i was.
            const long long* results = as<long long>(outcome.arguments[0]) + 1;
            for (int i = 0; i < PairsPerCall; ++i) {
                const auto [a, b] = pairs[i];
                const std::uint64_t got = static_cast<std::uint64_t>(results[2 * i]);
                // Computed from the stored operands, because the block has replaced the first one
                // in its array by the result.
                const std::uint64_t want = operation.expected(a, b);
                // A mismatch does not end the loop, so one run reports all failing operands, in
                // hexadecimal to show their bit patterns.
                EXPECT_TRUE(sameResult(target, operation, got, want))
                    << std::hex << "0x" << a << ", 0x" << b << ": 0x" << got << ", host 0x" << want;
            }
        }
    }
}

// Each toolchain appears with both build types, so the test name needs both parts to be unique, as
// in cmm2_Release and cmm2_MinSizeRel.
INSTANTIATE_TEST_SUITE_P(Targets, RuntimeSampleTest,
                         ::testing::Values(SampleTarget{"cmm2", TargetPlatform::CMM2, "Release"},
                                           SampleTarget{"mmplus", TargetPlatform::MMPlus, "Release"},
                                           SampleTarget{"cmm2", TargetPlatform::CMM2, "MinSizeRel"},
                                           SampleTarget{"mmplus", TargetPlatform::MMPlus, "MinSizeRel"}),
                         [](const auto& info) { return info.param.toolchain + "_" + info.param.buildType; });

}  // namespace
