// Arbitrary bytes as the ELF file, through openElf and generate for every layout and block kind,
// and through the findings that a scripted run reports on a converted file. The bytes are held
// by the job and the text stays in it: nothing is written, renamed or removed per input.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "job/conversion_job.h"
#include "elf/layout_warnings.h"
#include "platform/local_time.h"
#include "support/pinned_time.h"

namespace {

void convert(const std::string& elf, BuildMode mode, RoutineKind kind) {
    auto job = std::make_unique<ConversionJob>(u"fuzz.elf", mode == BuildMode::Merge ? u"Fuzz" : u"", u"", mode);
    job->elfBytes = elf;
    job->delivery.toJobOnly = true;
    if (job->openElf() < 0) return;
    job->routineKind = job->platform == TargetPlatform::CMM2 ? RoutineKind::CSub : kind;
    if (job->generate() >= 0) elf::layoutWarnings(*job);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::setLocalTimeSource(&pinnedCalendarTime);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string elf(reinterpret_cast<const char*>(data), size);
    for (BuildMode mode : {BuildMode::Merge, BuildMode::Join}) {
        for (RoutineKind kind : {RoutineKind::CFunction, RoutineKind::CSub}) convert(elf, mode, kind);
    }
    return 0;
}
