/*
 * Converts one bundled example inside a folder the caller provides and returns what came of it.
 * The ELF file, and the C source when comments are wanted, are copied there first, so the job
 * reads the copies and writes its output beside them. The written file is then read back for
 * comparison.
 */
#include "examples/example_conversion.h"

#include "callformat/strip_comments.h"
#include "job/conversion_job.h"
#include "support/test_files.h"

namespace {

constexpr const char16_t* MergeName = u"Demo";
constexpr const char* OutputSuffix = "_CSUB.bas";

}  // namespace

std::string outputNameOf(const BundledExample& example) { return example.name + OutputSuffix; }

ExampleConversion convertExample(const BundledExample& example, BuildMode mode, RoutineKind kind,
                                 const std::filesystem::path& folder, bool withComments) {
    const auto elf = folder / example.elfPath().filename();
    std::filesystem::copy_file(example.elfPath(), elf, std::filesystem::copy_options::overwrite_existing);
    std::u16string source;
    if (withComments) {
        const auto copy = folder / example.sourcePath().filename();
        std::filesystem::copy_file(example.sourcePath(), copy, std::filesystem::copy_options::overwrite_existing);
        source = widePath(copy);
        // The call takes no job: the comment state outlives a single conversion, and an earlier
        // one could otherwise affect this one.
        callformat::resetCommentState();
    }
    const auto output = folder / outputNameOf(example);

    PinnedClock clock;
    ConversionJob job(widePath(elf), mode == BuildMode::Merge ? MergeName : u"", source, mode);
    job.delivery.toClipboard = false;
    job.delivery.outputPath = widePath(output);

    ExampleConversion conversion;
    conversion.platform = job.openElf();
    job.routineKind = kind;
    // An ELF file that does not open leaves only the negative platform set; nothing is generated
    // or read.
    if (conversion.platform < 0) return conversion;
    conversion.result = job.generate();
    conversion.written = readFileBytes(output);
    conversion.functionInfo = narrow(job.functionInfo);
    return conversion;
}
