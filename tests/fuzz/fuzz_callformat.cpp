// Arbitrary C source text and function names through the call-format step, in both layouts
// and both block kinds. The first line of the input holds the names, separated by blanks;
// the rest is the C source.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "callformat/strip_comments.h"
#include "console/conversion_job.h"

namespace {

std::u16string asWide(const std::string& bytes) {
    std::u16string wide;
    for (unsigned char c : bytes) wide.push_back(c);
    return wide;
}

void removeWorkFolder();

const std::filesystem::path& workFolder() {
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("elf2bas-fuzz-c-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    // Registered once the folder exists, so that it runs before the folder's name is destroyed.
    static const bool removedAtExit = (std::atexit(removeWorkFolder), true);
    (void)removedAtExit;
    return folder;
}

void removeWorkFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(workFolder(), ignored);
}

std::vector<std::u16string> namesFrom(const std::string& line) {
    std::vector<std::u16string> names;
    std::string name;
    for (char c : line + ' ') {
        if (c == ' ') {
            if (!name.empty() && names.size() < 64) names.push_back(asWide(name));
            name.clear();
        } else {
            name.push_back(c);
        }
    }
    return names;
}

// A finished text as generate leaves it: the header line, then one header line per block.
void insertInto(const std::filesystem::path& source, BuildMode mode, RoutineKind kind,
                const std::vector<std::u16string>& names) {
    auto job = std::make_unique<ConversionJob>(u"x.elf", u"Demo", asWide(source.string()), mode);
    job->routineKind = kind;
    job->outputText = u"'File x_CSUB.bas Written Sat Mar 09 14:05:07 2024\n\r\n";
    job->headerEnd = static_cast<std::uint32_t>(job->outputText.size());
    job->outputText += u"\r\n";
    if (mode == BuildMode::Join) {
        for (const std::u16string& name : names) {
            job->outputText += u"CSUB  " + name + u"   ";
            job->joinEntries.push_back({name, static_cast<std::uint32_t>(job->outputText.size())});
            job->outputText += u"\r\n    00000000\r\n    \r\nEND CSUB\r\n";
        }
    } else {
        job->outputText += u"CSUB Demo\r\n    00000000\r\n    \r\nEND CSUB";
    }
    // Each input is a run of its own: a comment left open by one must not reach the next.
    resetCommentState();
    job->insertCallFormats();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string input(reinterpret_cast<const char*>(data), size);
    std::size_t lineEnd = input.find('\n');
    std::string nameLine = input.substr(0, lineEnd == std::string::npos ? input.size() : lineEnd);
    std::string sourceText = lineEnd == std::string::npos ? std::string() : input.substr(lineEnd + 1);
    const auto source = workFolder() / "in.c";
    {
        std::ofstream out(source, std::ios::binary | std::ios::trunc);
        out << sourceText;
    }
    const auto names = namesFrom(nameLine);
    for (BuildMode mode : {BuildMode::Merge, BuildMode::Join}) {
        for (RoutineKind kind : {RoutineKind::CFunction, RoutineKind::CSub}) insertInto(source, mode, kind, names);
    }
    return 0;
}
