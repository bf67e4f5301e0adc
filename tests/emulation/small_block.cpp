/*
 * Turns C source text held by a test into a linked ELF file for one of two targets.
 * buildSmallBlock writes the text to disk, then runs one shell command joined from the target's
 * compiler, the flags shared by both targets, the caller's flags and the kit's linker script.
 * crossCompilerFor lets a test find out beforehand whether that command can run at all.
 */
#include "emulation/small_block.h"

#include "examples/shell_command.h"
#include "support/test_files.h"

namespace {

namespace fs = std::filesystem;

// Starts with a blank because it is appended straight to the compiler command.
constexpr const char* CommonFlags =
    " -O2 -std=gnu11 -ffreestanding -fno-builtin -fno-tree-loop-distribute-patterns -ffunction-sections"
    " -fno-unwind-tables -fno-asynchronous-unwind-tables -nostdlib -Wl,--build-id=none -Wl,-n";
constexpr const char* ArmCompiler = "arm-none-eabi-gcc -mcpu=cortex-m7 -mthumb -mfpu=fpv5-d16 -mfloat-abi=hard";
constexpr const char* MipsCompiler =
    "mipsel-linux-gnu-gcc -march=mips32r2 -G0 -mno-abicalls -fno-pic -no-pie -fno-optimize-sibling-calls "
    "-fno-jump-tables";

fs::path linkerScript(TargetPlatform target) {
    return fs::path(ELF2BAS_SOURCE_DIR) / "kit" / "ld" / (target == TargetPlatform::CMM2 ? "cmm2.ld" : "mmplus.ld");
}

}  // namespace

// One flag covers what the compiler emits, the other what the assembler emits: 4 gives "-gdwarf-4
// -Wa,--gdwarf-4".
std::string debugFlags(int version) {
    const std::string number = std::to_string(version);
    return "-gdwarf-" + number + " -Wa,--gdwarf-" + number;
}

bool crossCompilerFor(TargetPlatform target) {
    return runs(std::string("command -v ") + (target == TargetPlatform::CMM2 ? "arm-none-eabi-gcc" : "mipsel-linux-gnu-gcc") +
                " > /dev/null");
}

fs::path buildSmallBlock(const fs::path& folder, const std::string& name, TargetPlatform target,
                         const std::string& source, const std::string& flags) {
    // The folder must be an absolute path: the command changes into it first, and a relative
    // output path would then be looked up inside it again.
    const fs::path c = folder / (name + ".c");
    const fs::path elf = folder / (name + ".elf");
    writeText(c, source);
    // Compiled in its folder, as a project compiles its files: the line table names it so.
    run("cd " + quoted(folder) + " && " + (target == TargetPlatform::CMM2 ? ArmCompiler : MipsCompiler) + CommonFlags +
        " " + flags + " -T " + quoted(linkerScript(target)) + " -o " + quoted(elf) + " " + name + ".c");
    return elf;
}
