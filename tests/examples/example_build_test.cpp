#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "examples/bundled_example.h"
#include "examples/shell_command.h"
#include "support/test_files.h"

// The committed ELF files must be what examples/build.sh makes of the C sources beside them, so
// that a source changed without a rebuild (or a rebuild with other flags) does not go unnoticed.
// The bytes depend on the compiler and linker versions: with others installed the test is skipped.

namespace {

struct Toolchain {
    const char* compiler;
    const char* linker;
    const char* compilerVersion;
    const char* linkerVersion;
};

// The versions that built the committed files (Debian 12).
constexpr Toolchain Toolchains[] = {
    {"arm-none-eabi-gcc", "arm-none-eabi-ld", "12.2.1", "2.40"},
    {"mipsel-linux-gnu-gcc", "mipsel-linux-gnu-ld", "12.2.0", "2.40"},
};

std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

std::string lastWord(const std::string& line) { return line.substr(line.rfind(' ') + 1); }

bool sameToolchain(const Toolchain& toolchain, const std::filesystem::path& folder) {
    const std::string compiler = firstLine(outputOf(std::string(toolchain.compiler) + " -dumpfullversion", folder));
    const std::string linker = lastWord(firstLine(outputOf(std::string(toolchain.linker) + " --version", folder)));
    return compiler == toolchain.compilerVersion && linker == toolchain.linkerVersion;
}

}  // namespace

TEST(ExampleBuild, BuildScriptRemakesTheCommittedFilesFromTheirSources) {
    TempDir dir;
    for (const Toolchain& toolchain : Toolchains) {
        if (!sameToolchain(toolchain, dir.path)) {
            GTEST_SKIP() << toolchain.compiler << " " << toolchain.compilerVersion << " with binutils "
                         << toolchain.linkerVersion << " built the committed files; it is not installed";
        }
    }
    const auto copy = dir.path / "examples";
    std::filesystem::copy(std::filesystem::path(ELF2BAS_SOURCE_DIR) / "examples", copy,
                          std::filesystem::copy_options::recursive);
    // The kit's linker scripts and the MIPS demo's header lie beside the examples folder.
    std::filesystem::copy(std::filesystem::path(ELF2BAS_SOURCE_DIR) / "kit", dir.path / "kit",
                          std::filesystem::copy_options::recursive);
    for (const BundledExample& example : AllExamples) std::filesystem::remove(copy / example.elfInExamples());

    run("sh " + quoted(copy / "build.sh") + " > /dev/null");

    for (const BundledExample& example : AllExamples) {
        const std::string rebuilt = readFileBytes(copy / example.elfInExamples());
        EXPECT_FALSE(rebuilt.empty()) << example.elfInExamples();
        EXPECT_TRUE(rebuilt == readFileBytes(example.elfPath()))
            << example.elfInExamples() << " differs from what examples/build.sh makes of its source: rebuild it";
    }
}
