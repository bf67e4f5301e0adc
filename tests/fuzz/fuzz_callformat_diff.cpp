// The call-format step against its plain reading, on the same source and names, in one of the
// two layouts, two block kinds and two comment states at the start: the fast path finds all
// names in one pass over reads cleaned once; the plain reading rereads a text stream per name
// and uses the regular expressions. Any difference in the text or in the comment state left
// behind is a finding.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "callformat/call_format_job.h"
#include "callformat/source_text.h"
#include "callformat/strip_comments.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/plain_reading.h"

namespace {

constexpr std::u16string_view SourcePath = u"fuzz.c";
// The plain reading rereads the source for every name: a few names show how the scans of
// several names meet, and keep an input quick.
constexpr std::size_t MostNames = 8;

std::unique_ptr<ConversionJob> jobFor(const CallFormatInput& input, BuildMode mode, RoutineKind kind) {
    auto job = mode == BuildMode::Merge ? callformat_test::mergeJob(std::u16string(SourcePath), kind)
                                        : callformat_test::joinJob(std::u16string(SourcePath), kind, input.names);
    job->sourceBytes = input.source;
    return job;
}

// The plain reading's patterns nest repeated white space, so the library's engine takes time
// cubic in the length of a run of it: hundreds of blanks in a row keep it busy for minutes.
// Such sources are left to fuzz_callformat, which runs the fast path alone on them. The runs
// are measured as the cleaning of comments joins them, near enough, from either comment
// state at the start; line ends count as white space, since a declaration's lines are joined.
constexpr std::size_t LongestWhiteRun = 32;

bool hasLongWhiteRun(std::string_view text, bool openAtStart) {
    bool inBlockComment = openAtStart;
    std::size_t run = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const std::string_view next = text.substr(at, 2);
        if (next == (inBlockComment ? "*/" : "/*")) {
            inBlockComment = !inBlockComment;
            ++at;
        } else if (inBlockComment) {
            continue;
        } else if (next == "//") {
            at = std::min(text.find('\n', at), text.size()) - 1;
        } else {
            run = std::isspace(static_cast<unsigned char>(text[at])) ? run + 1 : 0;
            if (run > LongestWhiteRun) return true;
        }
    }
    return false;
}

bool plainReadingCanTake(std::string_view text) { return !hasLongWhiteRun(text, false) && !hasLongWhiteRun(text, true); }

[[noreturn]] void differs(const char* what, BuildMode mode, RoutineKind kind, bool openAtStart) {
    std::fprintf(stderr, "the fast path and the plain reading differ in the %s (%s, %s, comment %s at the start)\n",
                 what, mode == BuildMode::Merge ? "MERGE" : "JOIN", kind == RoutineKind::CSub ? "CSUB" : "CFUNCTION",
                 openAtStart ? "open" : "closed");
    std::abort();
}

void compare(const CallFormatInput& input, const std::u16string& text, BuildMode mode, RoutineKind kind,
             bool openAtStart) {
    auto plain = jobFor(input, mode, kind);
    callformat::inBlockComment = openAtStart;
    plainInsertCallFormats(*plain, text);
    const bool plainState = callformat::inBlockComment;

    auto fast = jobFor(input, mode, kind);
    callformat::inBlockComment = openAtStart;
    if (fast->insertCallFormats() != 0) differs("result", mode, kind, openAtStart);
    if (fast->outputText != plain->outputText) differs("text", mode, kind, openAtStart);
    if (callformat::inBlockComment != plainState) differs("comment state", mode, kind, openAtStart);
}

}  // namespace

// The plain reading costs many times what the fast path does, so an input is compared in one
// configuration, not all eight. The input's length chooses it: the same input always gets the
// same one, and the mutations that grow or shrink an input carry it into every other.
constexpr std::size_t Configurations = 8;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const CallFormatInput input = callFormatInput(data, size, MostNames);
    if (!plainReadingCanTake(input.source)) return -1;
    const std::u16string text = callformat::sourceTextFromBytes(input.source);
    const std::size_t configuration = size % Configurations;
    const BuildMode mode = configuration & 1 ? BuildMode::Join : BuildMode::Merge;
    const RoutineKind kind = configuration & 2 ? RoutineKind::CSub : RoutineKind::CFunction;
    compare(input, text, mode, kind, (configuration & 4) != 0);
    callformat::resetCommentState();
    return 0;
}
