// A conversion of bytes held by the job reads them as it reads the file that holds them: the
// same results, the same text and the same findings, for whole files, cut ones and damaged
// ones (the fuzz targets hand their inputs over this way).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "job/conversion_job.h"
#include "job/error_codes.h"
#include "elf/layout_warnings.h"
#include "support/test_files.h"

namespace {

struct Outcome {
    std::int32_t opened = 0;
    std::int32_t generated = 0;
    std::u16string text;
    std::vector<std::u16string> warnings;

    bool operator==(const Outcome&) const = default;
};

Outcome convert(ConversionJob& job) {
    Outcome outcome;
    job.delivery.toJobOnly = true;
    outcome.opened = job.openElf();
    if (outcome.opened < 0) return outcome;
    outcome.generated = job.generate();
    outcome.text = job.outputText;
    if (outcome.generated >= 0) outcome.warnings = elf::layoutWarnings(job);
    return outcome;
}

// Every ELF file of the examples and the fuzz seeds, whole, cut at several lengths and with
// single bytes damaged across it.
std::vector<std::string> variantsOf(const std::string& bytes) {
    std::vector<std::string> variants = {bytes};
    for (std::size_t length : {std::size_t{0}, std::size_t{3}, std::size_t{51}, std::size_t{52}, std::size_t{100},
                               bytes.size() / 3, bytes.size() / 2, bytes.size() - 1}) {
        if (length < bytes.size()) variants.push_back(bytes.substr(0, length));
    }
    for (std::size_t at = 17; at < bytes.size(); at += 1 + bytes.size() / 12) {
        std::string damaged = bytes;
        damaged[at] = static_cast<char>(damaged[at] ^ 0xA5);
        variants.push_back(damaged);
    }
    return variants;
}

std::vector<std::filesystem::path> elfFiles() {
    std::vector<std::filesystem::path> files;
    const std::filesystem::path root(ELF2BAS_SOURCE_DIR);
    for (const char* folder : {"examples/arm", "examples/mips", "tests/fuzz/seeds/fuzz_elf"}) {
        for (const auto& entry : std::filesystem::directory_iterator(root / folder)) {
            if (entry.path().extension() == ".elf" || std::string(folder).ends_with("fuzz_elf")) files.push_back(entry.path());
        }
    }
    return files;
}

TEST(HeldBytesTest, ConvertAsTheFileHoldingThemConverts) {
    PinnedClock clock;
    TempDir folder;
    const auto path = folder.file("prog.elf");
    std::size_t compared = 0;
    for (const auto& file : elfFiles()) {
        for (const std::string& bytes : variantsOf(readFileBytes(file))) {
            writeText(path, bytes);
            for (BuildMode mode : {BuildMode::Merge, BuildMode::Join}) {
                for (RoutineKind kind : {RoutineKind::CFunction, RoutineKind::CSub}) {
                    SCOPED_TRACE(file.filename().string() + ", " + std::to_string(bytes.size()) + " bytes");
                    const std::u16string mergeName = mode == BuildMode::Merge ? u"Demo" : u"";
                    ConversionJob fromFile(widePath(path), mergeName, u"", mode);
                    ConversionJob fromBytes(widePath(path), mergeName, u"", mode);
                    fromFile.routineKind = fromBytes.routineKind = kind;
                    fromBytes.elfBytes = bytes;
                    EXPECT_EQ(convert(fromFile), convert(fromBytes));
                    ++compared;
                }
            }
        }
    }
    EXPECT_GT(compared, 100u);
}

// Each stream that reads the bytes has them lent, not copied, and gives them back to the job
// however the conversion ends: refused at the header, refused while the functions are listed,
// or converted and examined for warnings.
TEST(HeldBytesTest, ComeBackToTheJobUncopiedWhateverTheOutcome) {
    PinnedClock clock;
    TempDir folder;
    std::set<std::int32_t> endings;
    for (const auto& file : elfFiles()) {
        std::vector<std::string> variants = variantsOf(readFileBytes(file));
        variants.push_back("not an ELF file, but long enough to hold a header of fifty-two bytes");
        for (const std::string& bytes : variants) {
            for (BuildMode mode : {BuildMode::Merge, BuildMode::Join}) {
                SCOPED_TRACE(file.filename().string() + ", " + std::to_string(bytes.size()) + " bytes");
                ConversionJob job(widePath(folder.file("prog.elf")), mode == BuildMode::Merge ? u"Demo" : u"", u"", mode);
                job.elfBytes = bytes;
                const char* held = job.elfBytes->data();
                const Outcome outcome = convert(job);
                endings.insert(outcome.opened < 0 ? outcome.opened : std::min(outcome.generated, 0));
                EXPECT_FALSE(job.elfStream.is_open());
                ASSERT_TRUE(job.elfBytes.has_value());
                EXPECT_EQ(*job.elfBytes, bytes);
                EXPECT_EQ(job.elfBytes->data(), held);
            }
        }
    }
    EXPECT_TRUE(endings.contains(NotElf));
    EXPECT_TRUE(endings.contains(JoinWithConstData));
    EXPECT_TRUE(endings.contains(0));
}

// The call-format comments come from the held source as they come from the source file.
TEST(HeldBytesTest, SourceBytesGiveTheCallFormatsOfTheSourceFile) {
    PinnedClock clock;
    const std::filesystem::path examples = std::filesystem::path(ELF2BAS_SOURCE_DIR) / "examples";
    int commented = 0;
    for (const char* name : {"arm/demo", "arm/toolbox", "mips/demo", "mips/toolbox"}) {
        const auto elf = examples / (std::string(name) + ".elf");
        const auto source = examples / (std::string(name) + ".c");
        for (BuildMode mode : {BuildMode::Merge, BuildMode::Join}) {
            SCOPED_TRACE(name);
            const std::u16string mergeName = mode == BuildMode::Merge ? u"Demo" : u"";
            ConversionJob fromFiles(widePath(elf), mergeName, widePath(source), mode);
            ConversionJob fromBytes(widePath(elf), mergeName, widePath(source), mode);
            fromBytes.elfBytes = readFileBytes(elf);
            fromBytes.sourceBytes = readFileBytes(source);
            const Outcome expected = convert(fromFiles);
            commented += expected.text.find(u"' Call Format") != std::u16string::npos;
            EXPECT_EQ(convert(fromBytes), expected);
        }
    }
    EXPECT_GE(commented, 4);
}

}  // namespace
