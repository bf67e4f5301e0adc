/*
 * Compares the planned output of a job with each input it must not replace, and words the refusal.
 * The ELF file is tested first, then the job's C source, then the source beside the ELF file; the
 * first match gives the line.
 */
#include "console/output_guard.h"

#include "basic/output_name.h"
#include "console/argument_text.h"
#include "job/conversion_job.h"

namespace console {

namespace {

constexpr std::u16string_view OverwriteStart = u"refusing to write the BASIC text to '";
constexpr std::u16string_view OverwritesElf = u"': it is the ELF file; choose another output with -o";
constexpr std::u16string_view OverwritesSource = u"': it is the C source; choose another output with -o";
constexpr std::u16string_view OverwritesSourceBesideElf =
    u"': it is the C source beside the ELF file; choose another output with -o";

}  // namespace

std::optional<std::u16string> refusedOutput(const ConversionJob& job, std::u16string_view sourceBesideElf) {
    if (job.delivery.toStandardOutput || job.delivery.toJobOnly) return std::nullopt;
    const std::u16string output = basic::plannedOutputPath(job);
    if (sameFile(output, job.elfPath)) return quotedArgumentLine(OverwriteStart, output, OverwritesElf);
    // A source path counts here only if call formats are taken from it. When it is also the source
    // beside the ELF file, this test comes first and its shorter wording is used.
    if (basic::usesCallFormats(job.sourcePath) && sameFile(output, job.sourcePath)) {
        return quotedArgumentLine(OverwriteStart, output, OverwritesSource);
    }
    if (!sourceBesideElf.empty() && sameFile(output, sourceBesideElf)) {
        return quotedArgumentLine(OverwriteStart, output, OverwritesSourceBesideElf);
    }
    return std::nullopt;
}

}  // namespace console
