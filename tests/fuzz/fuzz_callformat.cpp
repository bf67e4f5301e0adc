// Arbitrary C source text and function names through the call-format step, in both layouts
// and both block kinds. The job holds the source's bytes, so no file is read or written.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "callformat/strip_comments.h"
#include "job/conversion_job.h"
#include "fuzz/fuzz_input.h"

namespace {

constexpr std::size_t MostNames = 64;

// A finished text as generate leaves it: the header line, then one header line per block.
void insertInto(const std::string& source, BuildMode mode, RoutineKind kind, const std::vector<std::u16string>& names) {
    auto job = std::make_unique<ConversionJob>(u"x.elf", u"Demo", u"x.c", mode);
    job->sourceBytes = source;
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
    callformat::resetCommentState();
    job->insertCallFormats();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const CallFormatInput input = callFormatInput(data, size, MostNames);
    for (BuildMode mode : {BuildMode::Merge, BuildMode::Join}) {
        for (RoutineKind kind : {RoutineKind::CFunction, RoutineKind::CSub}) insertInto(input.source, mode, kind, input.names);
    }
    return 0;
}
