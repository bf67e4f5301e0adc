// Arbitrary bytes as the ELF file, through openElf and generate for every layout and block kind,
// and through the findings that a scripted run reports on a converted file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

#include <unistd.h>

#include "console/conversion_job.h"
#include "elf/layout_warnings.h"
#include "platform/local_time.h"
#include "support/pinned_time.h"

namespace {


std::u16string asWide(const std::filesystem::path& path) {
    std::u16string wide;
    for (unsigned char c : path.string()) wide.push_back(c);
    return wide;
}

void removeWorkFolder();

const std::filesystem::path& workFolder() {
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("elf2bas-fuzz-elf-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        platform::setLocalTimeSource(&pinnedCalendarTime);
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

void convert(const std::filesystem::path& elf, BuildMode mode, RoutineKind kind) {
    auto job = std::make_unique<ConversionJob>(asWide(elf), mode == BuildMode::Merge ? u"Fuzz" : u"", u"", mode);
    job->delivery.toClipboard = false;
    job->delivery.outputPath = asWide(workFolder() / "out_CSUB.bas");
    if (job->openElf() < 0) return;
    job->routineKind = job->platform == TargetPlatform::CMM2 ? RoutineKind::CSub : kind;
    if (job->generate() >= 0) layoutWarnings(*job);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto elf = workFolder() / "in.elf";
    {
        std::ofstream out(elf, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    for (BuildMode mode : {BuildMode::Merge, BuildMode::Join}) {
        for (RoutineKind kind : {RoutineKind::CFunction, RoutineKind::CSub}) convert(elf, mode, kind);
    }
    return 0;
}
