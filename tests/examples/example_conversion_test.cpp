/*
 * Runs bundled examples through convertExample and judges the BASIC text and the function table
 * that come back. One fixture holds the temporary folder, the LLVM view and the conversion; a test
 * fills the view first, where it needs one, then converts, and the listing checks compare the two
 * word by word. Both modes share expectCodeWord, which lets only MIPS calls differ, and each mode
 * supplies its own rule for where a function starts. A second suite expects a refusal with an
 * error code and no output file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iomanip>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "job/error_codes.h"
#include "examples/basic_listing.h"
#include "examples/bundled_example.h"
#include "examples/example_conversion.h"
#include "examples/llvm_view.h"
#include "examples/mips_calls.h"
#include "support/test_files.h"

// The bundled examples converted as a user converts them. The words written are checked against
// what the LLVM tools find in the same files, and the whole text against the expected files
// (made once by the tool after these checks had passed), which guard against any change.

namespace {

// Set to a folder, the expected-file tests write their output there instead of comparing.
constexpr const char* RewriteVariable = "ELF2BAS_WRITE_EXPECTED";
constexpr const char* MainName = "main";
constexpr const char* MergeBlockName = "Demo";
constexpr std::size_t FunctionTableHeaderLines = 2;

struct ConversionCase {
    BundledExample example;
    BuildMode mode;
    RoutineKind kind;
    std::string expectedFile;
};

// The two demos appear in MERGE alone because JOIN refuses them, as the last suite checks. The
// toolboxes run in both modes, and the MIPS rows cover both keywords.
const ConversionCase ConversionCases[] = {
    {ArmDemo, BuildMode::Merge, RoutineKind::CSub, "arm_demo_merge.bas"},
    {ArmToolbox, BuildMode::Merge, RoutineKind::CSub, "arm_toolbox_merge.bas"},
    {ArmToolbox, BuildMode::Join, RoutineKind::CSub, "arm_toolbox_join.bas"},
    {MipsDemo, BuildMode::Merge, RoutineKind::CFunction, "mips_demo_merge_cfunction.bas"},
    {MipsToolbox, BuildMode::Merge, RoutineKind::CSub, "mips_toolbox_merge_csub.bas"},
    {MipsToolbox, BuildMode::Join, RoutineKind::CFunction, "mips_toolbox_join_cfunction.bas"},
};

void PrintTo(const ConversionCase& c, std::ostream* out) { *out << c.expectedFile; }

// GoogleTest allows only letters, digits and underscores in these names, so the extension goes
// with its dot: arm_demo_merge.bas becomes arm_demo_merge.
std::string caseName(const ::testing::TestParamInfo<ConversionCase>& info) {
    return std::filesystem::path(info.param.expectedFile).stem().string();
}

std::filesystem::path expectedPath(const std::string& file) {
    return std::filesystem::path(ELF2BAS_SOURCE_DIR) / "tests" / "examples" / "expected" / file;
}

std::string keywordOf(const ConversionCase& c) {
    return c.example.platform == TargetPlatform::MMPlus && c.kind == RoutineKind::CFunction ? "CFUNCTION" : "CSUB";
}

std::string hex(std::uint32_t value) {
    std::ostringstream out;
    out << std::hex << std::uppercase << value;
    return out.str();
}

// The four-iterator mismatch stops at the end of the shorter text, so the offset never exceeds
// either length and both substr calls are valid. For abc against abcd it is 3, and the message
// shows an empty piece beside d.
std::string firstDifference(const std::string& actual, const std::string& expected) {
    const auto at = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
    const std::size_t offset = static_cast<std::size_t>(at.first - actual.begin());
    return "first difference at byte " + std::to_string(offset) + ": \"" + actual.substr(offset, 40) +
           "\" where the expected file has \"" + expected.substr(offset, 40) + "\"";
}

// Where a called function begins in the words written, counted as the call rewrite counts.
using StartOfFunction = std::function<std::int64_t(const ToolSymbol&)>;

// One word of code as written: the word read, except that on MIPS a jal must have become a bal
// whose target is the first word of the function the jal called.
void expectCodeWord(const LlvmView& view, bool mips, std::uint32_t read, std::uint32_t address, std::uint32_t written,
                    std::size_t index, const StartOfFunction& startOf, std::size_t& calls) {
    if (!mips || !isJal(read)) {
        EXPECT_EQ(hex(written), hex(read)) << "word " << index << " at 0x" << hex(address);
        return;
    }
    ++calls;
    const ToolSymbol* callee = view.functionAt(jumpTarget(read, address));
    ASSERT_NE(callee, nullptr) << "jal at 0x" << hex(address);
    EXPECT_TRUE(isBal(written)) << hex(written) << " for the jal at 0x" << hex(address);
    // A bal counts from the word after it: at index 10 with low bits 0xFFFB, which is -5, it
    // reaches word 10 + 1 - 5 = 6. The index must therefore count words the way startOf does.
    EXPECT_EQ(balTargetIndex(written, index), startOf(*callee)) << "the call of " << callee->name;
}

// JOIN blocks are matched to functions by position, in rising address order, while
// exportedFunctions gives table order.
std::vector<ToolSymbol> byAddress(std::vector<ToolSymbol> symbols) {
    std::sort(symbols.begin(), symbols.end(), [](const auto& a, const auto& b) { return a.value < b.value; });
    return symbols;
}

// GoogleTest builds a new fixture for each test, so every run has its own folder, view and
// conversion. The ASSERT and GTEST_SKIP lines in the helpers return from the helper alone; a test
// has to look at HasFatalFailure or IsSkipped before it goes on.
struct ExampleConversionTest : ::testing::TestWithParam<ConversionCase> {
    TempDir dir;
    LlvmView view;
    ExampleConversion conversion;

    const BundledExample& example() const { return GetParam().example; }
    bool mips() const { return example().platform == TargetPlatform::MMPlus; }

    void convert() {
        conversion = convertExample(example(), GetParam().mode, GetParam().kind, dir.path);
        ASSERT_EQ(conversion.platform, static_cast<std::int32_t>(example().platform));
        ASSERT_GT(conversion.result, 0);
        // A positive result of generate is the byte count of the file, so it must equal the length
        // of the text read back.
        ASSERT_EQ(conversion.result, static_cast<std::int32_t>(conversion.written.size()));
    }

    void viewWithTools() {
        if (!llvmToolsAvailable()) GTEST_SKIP() << "llvm-readobj-14 and llvm-objcopy-14 are not installed";
        view = viewWithLlvm(example().elfPath(), dir.path);
    }

    void expectMergeWords() {
        const MergeListing listing = readMerge(conversion.written);
        const std::string keyword = keywordOf(GetParam());
        EXPECT_EQ(listing.blockHeader, keyword + " " + MergeBlockName);
        EXPECT_EQ(listing.endLine, "END " + keyword);

        const ToolSection& text = view.text();
        const std::vector<std::uint32_t> textWords = allWords(view.textBytes);
        const std::vector<std::uint32_t> rodataWords = allWords(view.rodataBytes);
        // The loops below index listing.words without a check, so a wrong count has to stop here.
        ASSERT_EQ(listing.words.size(), textWords.size() + rodataWords.size());

        std::size_t mainWord = 0;
        for (const ToolSymbol& function : view.exportedFunctions()) {
            // The Thumb bit is part of the symbol value but not of the position. With value 0x101,
            // bit 1 and .text at 0x80 this gives (0x101 - 1 - 0x80) / 4 = 32.
            if (function.name == MainName) mainWord = (function.value - example().thumbBit() - text.address) / 4;
        }
        EXPECT_EQ(listing.offsetWord, mainWord);
        EXPECT_EQ(listing.markerBefore, mainWord);

        // Called for a MIPS jal only, so no Thumb bit is taken off.
        const StartOfFunction startOf = [&](const ToolSymbol& f) { return (f.value - text.address) / 4; };
        std::size_t calls = 0;
        for (std::size_t index = 0; index < textWords.size(); ++index) {
            const auto address = text.address + static_cast<std::uint32_t>(4 * index);
            expectCodeWord(view, mips(), textWords[index], address, listing.words[index], index, startOf, calls);
        }
        // Without a jal the loop would pass without having tested the rewrite.
        if (mips()) {
            EXPECT_GT(calls, 0u);
        }
        for (std::size_t index = 0; index < rodataWords.size(); ++index) {
            const std::uint32_t written = listing.words[textWords.size() + index];
            EXPECT_EQ(hex(written), hex(rodataWords[index])) << ".rodata word " << index;
        }
    }

    // JOIN gives each exported function except main a block of its own, in address order. Bytes of
    // .text between functions appear in no block, so call targets are counted from the blocks and
    // not from addresses.
    void expectJoinWords() {
        const std::vector<JoinBlock> blocks = readJoin(conversion.written);
        std::vector<ToolSymbol> functions = byAddress(view.exportedFunctions());
        std::erase_if(functions, [](const ToolSymbol& f) { return f.name == MainName; });
        ASSERT_EQ(blocks.size(), functions.size());

        // The call rewrite counts the words of all blocks, one block after the other.
        std::map<std::string, std::int64_t> blockStart;
        std::int64_t counted = 0;
        for (const ToolSymbol& function : functions) {
            blockStart[function.name] = counted;
            // A block holds whole words, so a size of 10 bytes counts as (10 + 3) / 4 = 3.
            counted += (function.size + 3) / 4;
        }
        // A function without a block, such as main, gets -1, which is no block's start.
        const StartOfFunction startOf = [&](const ToolSymbol& f) {
            return blockStart.count(f.name) ? blockStart.at(f.name) : -1;
        };

        const ToolSection& text = view.text();
        const std::string keyword = keywordOf(GetParam());
        // Not set back to 0 for a new block, since a call may lead from one block into another.
        std::size_t index = 0;
        std::size_t calls = 0;
        for (std::size_t block = 0; block < blocks.size(); ++block) {
            const ToolSymbol& function = functions[block];
            EXPECT_EQ(blocks[block].keyword, keyword);
            EXPECT_EQ(blocks[block].name, function.name);
            EXPECT_EQ(blocks[block].headerWord, 0u);
            EXPECT_EQ(blocks[block].endLine, "END " + keyword);
            const std::uint32_t start = function.value - example().thumbBit() - text.address;
            const std::size_t count = (function.size + 3) / 4;
            // Rounding up can reach past the function's last byte; wordsAt would fill in zeros
            // past the section without complaint, so the range is checked first.
            ASSERT_LE(start + 4 * count, text.size) << function.name << " runs past the end of .text";
            const std::vector<std::uint32_t> read = wordsAt(view.textBytes, start, count);
            ASSERT_EQ(blocks[block].words.size(), count) << function.name;
            for (std::size_t word = 0; word < count; ++word, ++index) {
                const auto address = text.address + start + static_cast<std::uint32_t>(4 * word);
                expectCodeWord(view, mips(), read[word], address, blocks[block].words[word], index, startOf, calls);
            }
        }
        if (mips()) {
            EXPECT_GT(calls, 0u);
        }
    }
};

}  // namespace

TEST_P(ExampleConversionTest, WordsAreTheSectionContentsWithTheCallsRewritten) {
    viewWithTools();
    if (IsSkipped()) return;
    convert();
    if (HasFatalFailure()) return;
    if (GetParam().mode == BuildMode::Merge) expectMergeWords();
    if (GetParam().mode == BuildMode::Join) expectJoinWords();
}

TEST_P(ExampleConversionTest, FunctionTableListsTheExportedFunctionsInSymbolTableOrder) {
    viewWithTools();
    if (IsSkipped()) return;
    convert();
    if (HasFatalFailure()) return;
    std::vector<std::string> lines = linesOf(conversion.functionInfo);
    ASSERT_GT(lines.size(), FunctionTableHeaderLines);
    // The ASSERT above leaves at least three entries, so two can be erased and one popped.
    lines.erase(lines.begin(), lines.begin() + FunctionTableHeaderLines);
    lines.pop_back();  // after the last line end

    std::vector<std::string> expected;
    for (const ToolSymbol& function : view.exportedFunctions()) {
        std::ostringstream line;
        // setw holds for one output only and is repeated. The value keeps its Thumb bit here, as
        // the table shows the symbol's own value.
        line << function.name << " " << std::setw(8) << std::setfill('0') << hex(function.value) << " "
             << std::setw(8) << std::setfill('0') << hex(function.size);
        expected.push_back(line.str());
    }
    std::vector<std::string> shown;
    for (const std::string& line : lines) {
        std::istringstream fields(line);
        std::string name, address, size;
        fields >> name >> address >> size;
        shown.push_back(name + " " + address + " " + size);
    }
    EXPECT_EQ(shown, expected);
}

// Needs no LLVM tools, so it also runs where the other two tests are skipped.
TEST_P(ExampleConversionTest, WritesTheExpectedFile) {
    convert();
    if (HasFatalFailure()) return;
    // In this mode the test ends as skipped, not passed, since nothing was compared.
    if (const char* folder = std::getenv(RewriteVariable)) {
        writeText(std::filesystem::path(folder) / GetParam().expectedFile, conversion.written);
        GTEST_SKIP() << "written to " << folder;
    }
    const auto expected = expectedPath(GetParam().expectedFile);
    ASSERT_TRUE(std::filesystem::is_regular_file(expected)) << expected;
    const std::string expectedText = readFileBytes(expected);
    // EXPECT_TRUE rather than EXPECT_EQ keeps a failure from printing both whole files; the
    // message is built only when the comparison fails.
    EXPECT_TRUE(conversion.written == expectedText) << firstDifference(conversion.written, expectedText);
}

INSTANTIATE_TEST_SUITE_P(Bundled, ExampleConversionTest, ::testing::ValuesIn(ConversionCases), caseName);

// The examples with constant data cannot be split into blocks: their constants would be lost.
using ExampleWithConstants = ::testing::TestWithParam<BundledExample>;

TEST_P(ExampleWithConstants, JoinIsRefusedAndWritesNothing) {
    TempDir dir;
    const ExampleConversion conversion = convertExample(GetParam(), BuildMode::Join, RoutineKind::CSub, dir.path);
    // The platform is still reported, so openElf has accepted the file and the refusal comes from
    // generate.
    EXPECT_EQ(conversion.platform, static_cast<std::int32_t>(GetParam().platform));
    EXPECT_EQ(conversion.result, JoinWithConstData);
    EXPECT_FALSE(std::filesystem::exists(dir.file(outputNameOf(GetParam()))));
}

INSTANTIATE_TEST_SUITE_P(Bundled, ExampleWithConstants, ::testing::Values(ArmDemo, MipsDemo),
                         [](const auto& info) { return info.param.label(); });
