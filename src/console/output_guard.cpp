#include "console/output_guard.h"

#include <filesystem>
#include <system_error>

#include "basic/output_name.h"
#include "console/argument_text.h"
#include "console/conversion_job.h"
#include "platform/native_path.h"

namespace {

constexpr std::u16string_view OverwriteStart = u"refusing to write the BASIC text to '";
constexpr std::u16string_view OverwritesElf = u"': it is the ELF file; choose another output with -o";
constexpr std::u16string_view OverwritesSource = u"': it is the C source; choose another output with -o";

}  // namespace

bool sameFile(std::u16string_view first, std::u16string_view second) {
    const std::filesystem::path a = platform::nativePath(first);
    const std::filesystem::path b = platform::nativePath(second);
    std::error_code error;
    if (std::filesystem::equivalent(a, b, error) && !error) return true;
    std::error_code errorA;
    std::error_code errorB;
    const std::filesystem::path canonicalA = std::filesystem::weakly_canonical(a, errorA);
    const std::filesystem::path canonicalB = std::filesystem::weakly_canonical(b, errorB);
    return !errorA && !errorB && canonicalA == canonicalB;
}

std::optional<std::u16string> refusedOutput(const ConversionJob& job) {
    if (job.delivery.toStandardOutput || job.delivery.toJobOnly) return std::nullopt;
    const std::u16string output = basic::plannedOutputPath(job);
    if (sameFile(output, job.elfPath)) return quotedArgumentLine(OverwriteStart, output, OverwritesElf);
    if (basic::usesCallFormats(job.sourcePath) && sameFile(output, job.sourcePath)) {
        return quotedArgumentLine(OverwriteStart, output, OverwritesSource);
    }
    return std::nullopt;
}
