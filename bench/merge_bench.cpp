// A MERGE conversion of a 16 MB .text against `xxd -p` of the same 16 MB, which does about the
// same work (every byte as two hexadecimal digits); with the peak memory of the process.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "job/conversion_job.h"

namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t TextBytes = 16u * 1024 * 1024;
constexpr std::uint32_t TextAddr = 0x9D000000;
constexpr std::uint32_t TextOffset = 52;
constexpr std::uint32_t ChunkBytes = 1024 * 1024;

void putLe16(std::vector<char>& bytes, std::size_t at, std::uint16_t value) {
    bytes[at] = static_cast<char>(value);
    bytes[at + 1] = static_cast<char>(value >> 8);
}

void putLe32(std::vector<char>& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
}

// Code-like words, a few of them calls into the code that the conversion rewrites.
void writeTextChunks(std::ofstream& elf, std::ofstream& raw) {
    std::vector<char> chunk(ChunkBytes);
    std::uint32_t state = 12345;
    for (std::uint32_t done = 0; done < TextBytes; done += ChunkBytes) {
        for (std::uint32_t at = 0; at < ChunkBytes; at += 4) {
            state = state * 1664525u + 1013904223u;
            putLe32(chunk, at, (state & 0xF0) == 0 ? 0x0F400000 | (state >> 12) : state);
        }
        elf.write(chunk.data(), chunk.size());
        raw.write(chunk.data(), chunk.size());
    }
}

// An MMPlus file: header, .text, the section names, a symbol table with main, its names,
// and the section headers.
void writeSyntheticElf(const fs::path& elfPath, const fs::path& rawPath) {
    const std::string shstrtab = std::string("\0.text\0.shstrtab\0.symtab\0.strtab\0", 33);
    const std::string strtab = std::string("\0main\0", 6);
    std::vector<char> symtab(32, 0);
    putLe32(symtab, 16 + 0, 1);
    putLe32(symtab, 16 + 4, TextAddr + 0x100);
    putLe32(symtab, 16 + 8, 64);
    symtab[16 + 12] = 0x12;
    putLe16(symtab, 16 + 14, 1);

    const std::uint32_t shstrtabOffset = TextOffset + TextBytes;
    const std::uint32_t symtabOffset = shstrtabOffset + 36;
    const std::uint32_t strtabOffset = symtabOffset + 32;
    const std::uint32_t shoff = strtabOffset + 8;

    std::vector<char> header(52, 0);
    header[0] = 0x7F;
    header[1] = 'E';
    header[2] = 'L';
    header[3] = 'F';
    header[4] = 1;
    header[5] = 1;
    header[6] = 1;
    putLe16(header, 18, 8);
    putLe32(header, 32, shoff);
    putLe16(header, 46, 40);
    putLe16(header, 48, 5);
    putLe16(header, 50, 2);

    struct Section {
        std::uint32_t name, type, flags, addr, offset, size, entsize;
    };
    const Section sections[] = {{0, 0, 0, 0, 0, 0, 0},
                                {1, 1, 6, TextAddr, TextOffset, TextBytes, 0},
                                {7, 3, 0, 0, shstrtabOffset, 33, 0},
                                {17, 2, 0, 0, symtabOffset, 32, 16},
                                {25, 3, 0, 0, strtabOffset, 6, 0}};
    std::vector<char> table(40 * 5, 0);
    for (std::size_t i = 0; i < 5; ++i) {
        putLe32(table, 40 * i + 0, sections[i].name);
        putLe32(table, 40 * i + 4, sections[i].type);
        putLe32(table, 40 * i + 8, sections[i].flags);
        putLe32(table, 40 * i + 12, sections[i].addr);
        putLe32(table, 40 * i + 16, sections[i].offset);
        putLe32(table, 40 * i + 20, sections[i].size);
        putLe32(table, 40 * i + 36, sections[i].entsize);
    }

    std::ofstream elf(elfPath, std::ios::binary | std::ios::trunc);
    std::ofstream raw(rawPath, std::ios::binary | std::ios::trunc);
    elf.write(header.data(), header.size());
    writeTextChunks(elf, raw);
    elf.write(shstrtab.data(), shstrtab.size());
    elf.write("\0\0\0", 3);
    elf.write(symtab.data(), symtab.size());
    elf.write(strtab.data(), strtab.size());
    elf.write("\0\0", 2);
    elf.write(table.data(), table.size());
}

std::u16string widePath(const fs::path& path) {
    std::u16string wide;
    for (unsigned char c : path.string()) wide.push_back(c);
    return wide;
}

struct BenchFolder {
    fs::path path = fs::temp_directory_path() / ("elf2bas-bench-" + std::to_string(::getpid()));
    fs::path elf = path / "big.elf";
    fs::path raw = path / "big.text";
    fs::path output = path / "big_CSUB.bas";

    BenchFolder() {
        fs::create_directories(path);
        writeSyntheticElf(elf, raw);
    }
    ~BenchFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

const BenchFolder& folder() {
    static const BenchFolder instance;
    return instance;
}

double peakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

std::int32_t convertOnce(const BenchFolder& files) {
    auto job = std::make_unique<ConversionJob>(widePath(files.elf), u"Bench", u"", BuildMode::Merge);
    job->delivery.toClipboard = false;
    job->delivery.outputPath = widePath(files.output);
    if (job->openElf() < 0) return -1;
    job->routineKind = RoutineKind::CFunction;
    return job->generate();
}

void reportMemory(benchmark::State& state, std::int32_t size) {
    const double peak = peakResidentMegabytes();
    state.counters["output_MB"] = static_cast<double>(size) / (1024.0 * 1024.0);
    state.counters["peak_rss_MB"] = peak;
    state.counters["peak_bytes_per_text_byte"] = peak * 1024.0 * 1024.0 / TextBytes;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * TextBytes);
}

// The usual case: the folder holds no BASIC file yet (the previous one is removed untimed).
void MergeConversion16MB(benchmark::State& state) {
    const BenchFolder& files = folder();
    std::int32_t size = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::error_code ignored;
        fs::remove(files.output, ignored);
        ::sync();
        state.ResumeTiming();
        size = convertOnce(files);
        if (size < 0) {
            state.SkipWithError("conversion failed");
            break;
        }
    }
    reportMemory(state, size);
}

// Converting again: the new file replaces the 40 MB one of the previous run, whose pages the
// system has to let go of. The previous file is first written out untimed, as it long has been
// when a user converts again; back to back, the rename would wait for that writing.
void MergeConversion16MBReplacing(benchmark::State& state) {
    const BenchFolder& files = folder();
    std::int32_t size = convertOnce(files);
    for (auto _ : state) {
        state.PauseTiming();
        ::sync();
        state.ResumeTiming();
        size = convertOnce(files);
        if (size < 0) {
            state.SkipWithError("conversion failed");
            break;
        }
    }
    reportMemory(state, size);
}

void XxdPlain16MB(benchmark::State& state) {
    const std::string command = "xxd -p '" + folder().raw.string() + "' > /dev/null";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("xxd failed or is missing");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * TextBytes);
}

}  // namespace

// Real time for both: xxd runs in a child process, whose time is not this process's CPU time.
BENCHMARK(MergeConversion16MB)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(MergeConversion16MBReplacing)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(XxdPlain16MB)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

BENCHMARK_MAIN();
