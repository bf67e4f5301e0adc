// The corpus: C programs of the kinds users port (tables, a compressor, 64-bit formatting,
// fixed-point and double math, a tokenizer, strings and <ctype.h>, structures by value, a
// switch on a long long, a table shared by two files, dead code that calls something absent,
// callbacks, va_list, float math), written as plain C with no regard for where a block runs.
// Each is built for both targets with the installed kit as a user builds it, converted by the
// real elf2bas, and run at three load addresses on many inputs against the same C on the host.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <random>
#include <sstream>

#include "e2e/cmake_project.h"
#include "emulation/argument_bytes.h"
#include "emulation/block_image.h"
#include "emulation/emulated_call.h"
#include "emulation/example_calls.h"
#include "emulation/host_corpus.h"
#include "support/pty_session.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t IntegerCount = 64;
constexpr std::uint64_t CorpusBudget = 20000000;
constexpr const char TextAlphabet[] = "abcdefghij klmnoABCDXYZ0123456789 {}[]:,\"-.e\\ The An Hello, world";

struct CorpusTarget {
    std::string toolchain;
    TargetPlatform platform;
    std::string name;                     // of the test case
    std::vector<std::string> cmakeFlags;  // beyond the toolchain file
    int inputsPerProgram;
};

void PrintTo(const CorpusTarget& target, std::ostream* out) { *out << target.name; }

// Optimised as the toolchain files build; unoptimised, where every reference to a constant and
// every argument goes through memory (fewer inputs: its code is slow to emulate); and optimised
// for size. Unoptimised and for size, gcc puts Thumb functions on halfwords of its own accord.
const std::vector<std::string> Unoptimised = {"-DCMAKE_BUILD_TYPE=Debug", "-DCMAKE_C_FLAGS_DEBUG=-O0 -g"};
const CorpusTarget CorpusTargets[] = {
    {"cmm2", TargetPlatform::CMM2, "cmm2", {}, 24},
    {"mmplus", TargetPlatform::MMPlus, "mmplus", {}, 24},
    {"cmm2", TargetPlatform::CMM2, "cmm2_O0", Unoptimised, 8},
    {"mmplus", TargetPlatform::MMPlus, "mmplus_O0", Unoptimised, 8},
    {"cmm2", TargetPlatform::CMM2, "cmm2_Os", {"-DCMAKE_BUILD_TYPE=MinSizeRel"}, 12},
    {"mmplus", TargetPlatform::MMPlus, "mmplus_Os", {"-DCMAKE_BUILD_TYPE=MinSizeRel"}, 12},
};

// The three arguments of one call, as BASIC passes them.
struct CorpusInput {
    std::vector<long long> values;
    long long count = 0;
    std::string text;
};

long long randomInteger(std::mt19937_64& random) {
    static const long long edges[] = {0, 1, -1, 2, 10, 255, 0x7FFFFFFFFFFFFFFFLL, -0x7FFFFFFFFFFFFFFFLL - 1,
                                      42, 0x100000000LL, 1000000000000LL, -1000};
    switch (random() % 4) {
    case 0: return edges[random() % std::size(edges)];
    case 1: return static_cast<long long>(random() % 2000) - 1000;
    case 2: return static_cast<long long>(random() % 0x100000000ULL) - 0x80000000LL;
    default: return static_cast<long long>(random());
    }
}

// The same inputs for a program on every run and with every standard library.
std::uint64_t seedOf(const std::string& name) {
    std::uint64_t seed = 0;
    for (const char c : name) seed = seed * 131 + static_cast<unsigned char>(c);
    return seed;
}

CorpusInput randomInput(std::mt19937_64& random) {
    CorpusInput input;
    for (std::size_t index = 0; index < IntegerCount; ++index) input.values.push_back(randomInteger(random));
    input.count = random() % 3 == 0 ? randomInteger(random) : static_cast<long long>(random() % 300);
    const std::size_t length = random() % 201;
    for (std::size_t index = 0; index < length; ++index) {
        input.text += TextAlphabet[random() % (sizeof TextAlphabet - 1)];
    }
    return input;
}

std::vector<Bytes> argumentsOf(const CorpusInput& input) {
    return {integers(input.values), integers({input.count}), basicString(input.text)};
}

// The host's result of a call, with the arguments as it leaves them.
std::uint64_t hostResult(CorpusMain host, std::vector<Bytes>& arguments) {
    return static_cast<std::uint64_t>(host(as<long long>(arguments[0]), as<long long>(arguments[1]),
                                           as<char>(arguments[2])));
}

std::string hex(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

// What the block did otherwise than the host, in a line; empty when nothing.
std::string differenceOf(const CallOutcome& outcome, std::uint64_t expectedResult, const std::vector<Bytes>& expected) {
    if (!outcome.returned) return outcome.fault;
    if (outcome.result != expectedResult) {
        return "result " + std::to_string(outcome.result) + ", the host's " + std::to_string(expectedResult);
    }
    for (std::size_t index = 0; index < expected.size(); ++index) {
        const Bytes& got = outcome.arguments[index];
        for (std::size_t at = 0; at < got.size(); ++at) {
            if (got[at] != expected[index][at]) {
                return "argument " + std::to_string(index + 1) + " differs from byte " + std::to_string(at) + " on";
            }
        }
    }
    return {};
}

// Where a program's block gave the host's results on every input, per load address.
struct ProgramResult {
    std::string name;
    std::vector<int> passed;  // per load address: the inputs that gave the host's results
};

ProgramResult runProgram(const CorpusTarget& target, const CorpusProgram& program, const fs::path& build) {
    ProgramResult result{program.name, {}};
    const std::string basic = readFileBytes(build / (program.name + ".bas"));
    EXPECT_FALSE(basic.empty()) << program.name << ".bas was not made";
    const BlockImage image = mergeImage(basic);
    std::mt19937_64 random(seedOf(program.name));
    std::vector<std::vector<Bytes>> inputs;
    for (int index = 0; index < target.inputsPerProgram; ++index) inputs.push_back(argumentsOf(randomInput(random)));
    for (const std::uint32_t address : loadAddressesFor(target.platform)) {
        SCOPED_TRACE(program.name + " loaded at " + hex(address));
        int passed = 0;
        for (const std::vector<Bytes>& arguments : inputs) {
            std::vector<Bytes> expected = arguments;
            const std::uint64_t expectedResult = hostResult(program.host, expected);
            EmulatedCall call;
            call.platform = target.platform;
            call.words = image.words;
            call.loadAddress = address;
            call.entryOffset = image.entryOffset;
            call.arguments = arguments;
            call.instructionBudget = CorpusBudget;
            const CallOutcome outcome = runCall(call);
            const std::string difference = differenceOf(outcome, expectedResult, expected);
            EXPECT_EQ(difference, "");
            const bool same = difference.empty();
            passed += same ? 1 : 0;
            if (!same) break;  // one failing input says enough
        }
        result.passed.push_back(passed);
    }
    return result;
}

std::string tableOf(const CorpusTarget& target, const std::vector<ProgramResult>& results) {
    std::ostringstream table;
    table << "corpus on " << target.name << " (inputs passed of " << target.inputsPerProgram << ")\n";
    for (const ProgramResult& result : results) {
        table << "  " << result.name;
        for (const int passed : result.passed) table << "  " << passed;
        table << "\n";
    }
    return table.str();
}

class CorpusTest : public ::testing::TestWithParam<CorpusTarget> {};

TEST_P(CorpusTest, EveryProgramGivesTheHostsResultsAtEveryLoadAddress) {
    const CorpusTarget& target = GetParam();
    if (!programAvailable(crossCompilerOf(target.toolchain))) {
        GTEST_SKIP() << crossCompilerOf(target.toolchain) << " is not on PATH";
    }
    InstalledElf2bas installed;
    ASSERT_EQ(installed.install.exitCode, 0) << installed.install.out << installed.install.err;
    const fs::path build = installed.root.file("corpus");
    std::vector<std::string> arguments = target.cmakeFlags;
    arguments.insert(arguments.end(), {"--toolchain", installed.toolchain(target.toolchain).string()});
    const BinaryRun configured = configureProject(sourceDir() / "tests" / "emulation" / "corpus", build, arguments);
    ASSERT_EQ(configured.exitCode, 0) << configured.out << configured.err;
    const BinaryRun built = buildProject(build);
    ASSERT_EQ(built.exitCode, 0) << built.out << built.err;

    std::vector<ProgramResult> results;
    for (const CorpusProgram& program : corpusPrograms()) results.push_back(runProgram(target, program, build));
    std::cout << tableOf(target, results);
}

INSTANTIATE_TEST_SUITE_P(Targets, CorpusTest, ::testing::ValuesIn(CorpusTargets),
                         [](const auto& info) { return info.param.name; });

}  // namespace
