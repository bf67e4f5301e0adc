// The call-format step of a JOIN conversion with comments, on generated C sources: the whole
// insertCallFormats of a job as generate leaves it, for 50 functions in 2,000 lines and 1,000
// functions in 50,000 lines. The plain reading (a text stream reread for every function, the
// regular expressions of the standard library) runs beside it as the yardstick; on the large
// source it takes about a minute and a half, so --benchmark_filter=BM_Insert gives a quick run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <memory>
#include <string>
#include <vector>

#include "callformat/source_text.h"
#include "callformat/straightforward_reading.h"
#include "callformat/strip_comments.h"
#include "job/conversion_job.h"

namespace {

constexpr std::u16string_view CommentMark = u"' Call Format for ";

std::u16string widen(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

// A folder of its own under the temporary folder, removed at the end.
struct BenchFolder {
    BenchFolder() : path(std::filesystem::temp_directory_path() / ("elf2bas-bench-" + std::to_string(std::random_device()()))) {
        std::filesystem::create_directories(path);
    }
    ~BenchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    std::filesystem::path path;
};

std::string functionName(int index) {
    char name[32];
    std::snprintf(name, sizeof name, "routine_%04d", index);
    return name;
}

// A source with a file comment, then each function: a comment, a definition whose parameter
// list runs over two lines, and a body that calls the function before it, up to the lines asked for.
std::string generatedSource(int functions, int lines) {
    std::string text = "/* Generated routines\n   for the benchmark */\n#include \"ARMCFunctions.h\"\n";
    const int perFunction = lines / functions;
    for (int index = 0; index < functions; ++index) {
        const std::string name = functionName(index);
        text += "/* " + name + ": scales the values */\n";
        text += "long long " + name + "(long long *count, MMFLOAT *values,\n";
        text += "        char *text) {\n";
        for (int line = 4; line < perFunction; ++line) {
            if (line % 3 == 0 && index > 0) {
                text += "    total += " + functionName(index - 1) + "(count, values, text); // the one before\n";
            } else {
                text += "    values[" + std::to_string(line) + "] = values[0] * 2; /* step */\n";
            }
        }
        text += "}\n";
    }
    return text;
}

// The job as generate leaves it for a JOIN conversion of these functions.
std::unique_ptr<ConversionJob> joinJob(const std::u16string& sourcePath, int functions) {
    auto job = std::make_unique<ConversionJob>(u"bench.elf", u"", sourcePath, BuildMode::Join);
    job->routineKind = RoutineKind::CSub;
    job->platform = TargetPlatform::CMM2;
    job->outputText = u"'File bench_CSUB.bas Written Sat Mar 09 14:05:07 2024\n\r\n\r\n";
    for (int index = 0; index < functions; ++index) {
        const std::u16string name = widen(functionName(index));
        job->outputText += u"CSUB  " + name + u"   ";
        job->joinEntries.push_back({name, static_cast<std::uint32_t>(job->outputText.size())});
        job->outputText += u"\r\n    00000000\r\n    ";
        for (int word = 1; word <= 24; ++word) job->outputText += word % 8 ? u"4770B500 " : u"4770B500\r\n    ";
        job->outputText += u"\r\nEND CSUB\r\n";
    }
    job->outputText += u"\r\n";
    return job;
}

struct Fixture {
    Fixture(int functions, int lines) : path(folder.path / "bench.c") {
        std::ofstream(path, std::ios::binary) << generatedSource(functions, lines);
        job = joinJob(widen(path.string()), functions);
        original = job->outputText;
    }

    BenchFolder folder;
    std::filesystem::path path;
    std::unique_ptr<ConversionJob> job;
    std::u16string original;
};

template <typename Step>
void measure(benchmark::State& state, Step step) {
    Fixture fixture(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        state.PauseTiming();
        fixture.job->outputText = fixture.original;
        callformat::resetCommentState();
        state.ResumeTiming();
        step(*fixture.job);
        benchmark::DoNotOptimize(fixture.job->outputText.data());
    }
    std::size_t comments = 0;
    for (std::size_t at = fixture.job->outputText.find(CommentMark); at != std::u16string::npos;
         at = fixture.job->outputText.find(CommentMark, at + 1)) {
        ++comments;
    }
    state.counters["comments"] = static_cast<double>(comments);
}

void BM_InsertCallFormats(benchmark::State& state) {
    measure(state, [](ConversionJob& job) { job.insertCallFormats(); });
}

void BM_PlainReading(benchmark::State& state) {
    measure(state, [](ConversionJob& job) {
        const std::optional<std::u16string> source = callformat::loadSourceText(job.sourcePath);
        straightforward::insertCallFormats(job, *source);
    });
}

}  // namespace

BENCHMARK(BM_InsertCallFormats)->Args({50, 2000})->Args({1000, 50000})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainReading)->Args({50, 2000})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainReading)->Args({1000, 50000})->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
