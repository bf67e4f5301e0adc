#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "job/job_enums.h"

// Small C builds of the tests' own, made with the kit's flags, and converted in process as a run
// without questions converts them, with the warnings it gives.

// The cross compiler of the target with the kit's flags; the linker script and files follow.
std::string kitCompiler(TargetPlatform platform);

// Whether the target's cross compiler is installed.
bool kitCompilerInstalled(TargetPlatform platform);

// The kit's linker script of the target.
std::filesystem::path kitLinkerScript(TargetPlatform platform);

struct ConvertedBuild {
    std::string written;       // the BASIC file
    std::string functionInfo;  // the function table, narrowed
    std::vector<std::string> warnings;
};

// The ELF file as CSUB blocks written to output (a MERGE block named Block).
ConvertedBuild convertBuild(const std::filesystem::path& elf, BuildMode mode, const std::filesystem::path& output);
