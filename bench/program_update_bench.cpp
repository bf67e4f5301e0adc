// Keeping a large BASIC program up to date, as a build runs it: the whole elf2bas process that
// updates (or checks) a program of about 2 MB with one block per function of a JOIN conversion,
// every block stale, beside the plain JOIN conversion of the same ELF file. The argument is the
// number of functions: 250, 500 and 1,000 show that the time grows in step with the program.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/elf_builder.h"

namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t TextAddr = 0x10000000;
constexpr std::uint32_t WordsPerFunction = 212;  // some 2 KB of BASIC text per block
constexpr const char* FreshHeaderWord = "\r\n    00000000\r\n";
constexpr const char* StaleHeaderWord = "\r\n    00000001\r\n";

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeAll(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

int run(const std::string& arguments) {
    const std::string command = std::string(ELF2BAS_BINARY) + " " + arguments + " >/dev/null 2>&1";
    return std::system(command.c_str());
}

// An ARM file with one Thumb function after another, each of code-like words.
std::vector<std::uint8_t> manyFunctions(std::uint32_t count) {
    ElfBuilder builder;
    std::vector<std::uint32_t> words;
    std::uint32_t state = 12345;
    for (std::uint32_t i = 0; i < count * WordsPerFunction; ++i) words.push_back(state = state * 1664525u + 1013904223u);
    builder.addText(TextAddr, words);
    for (std::uint32_t i = 0; i < count; ++i) {
        builder.addSymbol({"function" + std::to_string(i), TextAddr + i * WordsPerFunction * 4 + 1, WordsPerFunction * 4});
    }
    return builder.build();
}

// The ELF file, and a program that holds every one of its blocks with one word out of date,
// below some lines of BASIC of its own.
struct BenchFiles {
    fs::path folder;
    fs::path elf;
    fs::path program;
    fs::path output;
    std::string staleProgram;

    explicit BenchFiles(std::uint32_t count) {
        folder = fs::temp_directory_path() / ("elf2bas-program-bench-" + std::to_string(::getpid()) + "-" +
                                              std::to_string(count));
        fs::create_directories(folder);
        elf = folder / "many.elf";
        program = folder / "program.bas";
        output = folder / "plain.bas";
        const std::vector<std::uint8_t> bytes = manyFunctions(count);
        writeAll(elf, std::string(bytes.begin(), bytes.end()));
        run("-j --no-clipboard -o '" + output.string() + "' '" + elf.string() + "'");
        std::string blocks = readAll(output);
        blocks = blocks.substr(blocks.find("\r\n") + 2);  // the file header line stays out
        for (std::size_t at = blocks.find(FreshHeaderWord); at != std::string::npos; at = blocks.find(FreshHeaderWord, at + 1)) {
            blocks.replace(at, std::string(StaleHeaderWord).size(), StaleHeaderWord);
        }
        staleProgram = "10 PRINT \"many functions\"\r\n20 END\r\n" + blocks;
    }
    ~BenchFiles() {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
};

const BenchFiles& filesFor(std::uint32_t count) {
    static std::map<std::uint32_t, BenchFiles> cache;
    return cache.try_emplace(count, count).first->second;
}

void report(benchmark::State& state, const BenchFiles& files) {
    state.counters["program_MB"] = static_cast<double>(files.staleProgram.size()) / (1024.0 * 1024.0);
    state.counters["blocks"] = static_cast<double>(state.range(0));
}

void PlainJoinConversion(benchmark::State& state) {
    const BenchFiles& files = filesFor(static_cast<std::uint32_t>(state.range(0)));
    const std::string arguments = "-j --no-clipboard -o '" + files.output.string() + "' '" + files.elf.string() + "'";
    for (auto _ : state) {
        if (run(arguments) != 0) state.SkipWithError("conversion failed");
    }
    report(state, files);
}

void UpdateEveryBlock(benchmark::State& state) {
    const BenchFiles& files = filesFor(static_cast<std::uint32_t>(state.range(0)));
    const std::string arguments = "-j -u '" + files.program.string() + "' '" + files.elf.string() + "'";
    for (auto _ : state) {
        state.PauseTiming();
        writeAll(files.program, files.staleProgram);
        state.ResumeTiming();
        if (run(arguments) != 0) state.SkipWithError("update failed");
    }
    report(state, files);
}

// An up-to-date program is compared and left alone.
void UpdateNothingToDo(benchmark::State& state) {
    const BenchFiles& files = filesFor(static_cast<std::uint32_t>(state.range(0)));
    const std::string arguments = "-j -u '" + files.program.string() + "' '" + files.elf.string() + "'";
    writeAll(files.program, files.staleProgram);
    run(arguments);
    for (auto _ : state) {
        if (run(arguments) != 0) state.SkipWithError("update failed");
    }
    report(state, files);
}

void CheckEveryBlockStale(benchmark::State& state) {
    const BenchFiles& files = filesFor(static_cast<std::uint32_t>(state.range(0)));
    writeAll(files.program, files.staleProgram);
    const std::string arguments = "-j --check '" + files.program.string() + "' '" + files.elf.string() + "'";
    for (auto _ : state) {
        if (run(arguments) == 0) state.SkipWithError("a stale program was found up to date");
    }
    report(state, files);
}

}  // namespace

BENCHMARK(PlainJoinConversion)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(UpdateEveryBlock)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(UpdateNothingToDo)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CheckEveryBlockStale)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
