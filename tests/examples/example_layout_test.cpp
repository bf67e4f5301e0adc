#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "examples/bundled_example.h"
#include "examples/llvm_view.h"
#include "examples/mips_calls.h"
#include "support/test_files.h"

// The bundled examples are built so that the conversion of each is right on the device: these
// tests hold the built files to that, through the LLVM tools' view of them. A rebuild with other
// flags or another linker script that breaks an assumption of the converter fails here.

namespace {

constexpr std::uint32_t ProgBits = 1;
constexpr std::uint32_t AllocExecute = 6;
constexpr std::uint32_t FlagWrite = 1;
constexpr std::uint32_t FlagAlloc = 2;
constexpr std::uint32_t OffsetBits = 0xFFFFF;     // main's offset and the JOIN file offsets
constexpr std::uint32_t CallIndexBits = 0x3FFFFF;  // the word index of a rewritten jal
constexpr std::uint32_t MachineArm = 40;
constexpr std::uint32_t MachineMips = 8;

struct ExampleLayout : ::testing::TestWithParam<BundledExample> {
    TempDir dir;
    LlvmView view;

    void SetUp() override {
        if (!llvmToolsAvailable()) GTEST_SKIP() << "llvm-readobj-14 and llvm-objcopy-14 are not installed";
        view = viewWithLlvm(GetParam().elfPath(), dir.path);
    }
};

std::string labelOf(const ::testing::TestParamInfo<BundledExample>& info) { return info.param.label(); }

bool isConstantSectionName(const std::string& name) {
    return name.rfind(".rodata", 0) == 0 || name.rfind(".rdata", 0) == 0;
}

}  // namespace

TEST_P(ExampleLayout, TextIsCodeOnAMebibyteBoundaryWithNothingAllocatedBeforeIt) {
    EXPECT_EQ(view.machine, GetParam().platform == TargetPlatform::CMM2 ? MachineArm : MachineMips);
    const ToolSection& text = view.text();
    EXPECT_EQ(text.type, ProgBits);
    EXPECT_EQ(text.flags, AllocExecute);
    EXPECT_EQ(text.address & OffsetBits, 0u);
    if (GetParam().platform == TargetPlatform::MMPlus) {
        EXPECT_EQ(text.address & CallIndexBits, 0u);
    }
    EXPECT_EQ(text.size % 4, 0u);
    for (const ToolSection& section : view.sections) {
        if (section.flags & FlagAlloc) {
            EXPECT_GE(section.address, text.address) << section.name;
        }
    }
}

TEST_P(ExampleLayout, ConstantsAreOneRecognisedRodataRightAfterTheCode) {
    const ToolSection& text = view.text();
    for (const ToolSection& section : view.sections) {
        if (isConstantSectionName(section.name) && section.name != ".rodata") {
            EXPECT_EQ(section.size, 0u) << section.name;
        }
        EXPECT_EQ(section.flags & FlagWrite, 0u) << section.name << " is writable";
    }
    const ToolSection* rodata = view.section(".rodata");
    if (!GetParam().hasConstants) {
        EXPECT_EQ(rodata, nullptr);
        return;
    }
    ASSERT_NE(rodata, nullptr);
    EXPECT_EQ(rodata->type, ProgBits);
    EXPECT_EQ(rodata->flags, AllocExecute);
    EXPECT_EQ(rodata->address, text.address + text.size);
    EXPECT_GT(rodata->size, 0u);
    EXPECT_EQ(rodata->size % 4, 0u);
}

// JOIN writes only the functions it lists: code of a local function (a clone the compiler made,
// say) or of a data symbol in .text would be missing from the blocks.
TEST_P(ExampleLayout, EverySizedSymbolOfTheCodeIsAGlobalFunction) {
    const ToolSection& text = view.text();
    std::size_t functions = 0;
    for (const ToolSymbol& symbol : view.symbols) {
        if (symbol.sectionIndex != text.index || symbol.size == 0) continue;
        EXPECT_EQ(symbol.type, SymbolFunction) << symbol.name;
        EXPECT_NE(symbol.binding, BindingLocal) << symbol.name;
        ++functions;
    }
    EXPECT_GE(functions, 3u);
}

TEST_P(ExampleLayout, TheCSourceLiesBesideTheElfFile) {
    EXPECT_TRUE(std::filesystem::is_regular_file(GetParam().sourcePath()));
}

INSTANTIATE_TEST_SUITE_P(Bundled, ExampleLayout, ::testing::ValuesIn(AllExamples), labelOf);

// Only jal is rewritten into a relative call: every call has to be a jal into the code range,
// and no j may jump to an address in the code.
using MipsExampleLayout = ExampleLayout;

TEST_P(MipsExampleLayout, CallsAreJalsToFunctionStartsAndNoJumpStaysInTheCode) {
    const ToolSection& text = view.text();
    const std::vector<std::uint32_t> words = allWords(view.textBytes);
    std::size_t calls = 0;
    for (std::size_t index = 0; index < words.size(); ++index) {
        const std::uint32_t address = text.address + static_cast<std::uint32_t>(4 * index);
        const std::uint32_t target = jumpTarget(words[index], address);
        if (isJal(words[index])) {
            ++calls;
            EXPECT_TRUE(callsIntoCodeRange(words[index])) << std::hex << address;
            EXPECT_NE(view.functionAt(target), nullptr) << std::hex << address;
        }
        if (isJump(words[index])) {
            EXPECT_FALSE(target >= text.address && target < text.address + text.size) << std::hex << address;
        }
    }
    EXPECT_GT(calls, 0u);
}

INSTANTIATE_TEST_SUITE_P(Bundled, MipsExampleLayout, ::testing::Values(MipsDemo, MipsToolbox), labelOf);
