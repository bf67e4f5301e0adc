/*
 * Derives the path of the BASIC output from a job. plannedOutputPath returns an explicitly given
 * path unchanged; otherwise it joins a folder to a name built from the ELF path. Folder and name
 * are cut at the same last separator, whichever path each comes from.
 */
#include "basic/output_name.h"

#include "job/conversion_job.h"
#include "platform/native_path.h"

namespace basic {
namespace {

constexpr std::u16string_view OutputNameEnd = u"_CSUB.bas";
constexpr std::u16string_view NoSourceMark = u"Not Set";
constexpr char16_t ExtensionMark = u'.';

// Just after the last separator, or 0 when there is none.
std::size_t fileNameStart(std::u16string_view path) {
    for (std::size_t at = path.size(); at > 0; --at) {
        if (platform::isPathSeparator(path[at - 1])) return at;
    }
    return 0;
}

}  // namespace

std::u16string outputNameFor(std::u16string_view elfPath) {
    const std::size_t start = fileNameStart(elfPath);
    std::u16string_view baseName = elfPath.substr(start);
    const std::size_t extension = baseName.rfind(ExtensionMark);
    // The dot is sought in the file name alone, so one in a folder's name cuts nothing:
    // build.v2/a.b.elf gives a.b_CSUB.bas, and a name without a dot is kept whole.
    if (extension != std::u16string_view::npos) baseName = baseName.substr(0, extension);
    std::u16string name(baseName);
    name += OutputNameEnd;
    return name;
}

// The mark may stand anywhere in the path here, while only the exact mark turns comments off.
std::u16string_view outputBasePath(std::u16string_view sourcePath, std::u16string_view elfPath) {
    const bool hasSource = !sourcePath.empty() && sourcePath.find(NoSourceMark) == std::u16string_view::npos;
    return hasSource ? sourcePath : elfPath;
}

// The result is a view into path and must not outlive its characters.
std::u16string_view folderOf(std::u16string_view path) { return path.substr(0, fileNameStart(path)); }

bool usesCallFormats(std::u16string_view sourcePath) { return !sourcePath.empty() && sourcePath != NoSourceMark; }

std::u16string plannedOutputPath(const ConversionJob& job) {
    if (!job.delivery.outputPath.empty()) return job.delivery.outputPath;
    std::u16string path(folderOf(outputBasePath(job.sourcePath, job.elfPath)));
    path += outputNameFor(job.elfPath);
    return path;
}

}  // namespace basic
