#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/binary_run.h"
#include "support/test_files.h"

// A user's CMake project built against elf2bas as installed: the build folder of these tests
// installed into a temporary prefix, and cmake run on projects outside the source tree.

std::filesystem::path sourceDir();

// The elf2bas of this build, installed (program, kit, package) into a folder of its own.
struct InstalledElf2bas {
    TempDir root;
    std::filesystem::path prefix = root.file("prefix");
    BinaryRun install;  // exit code 0 when the install went well

    InstalledElf2bas();
    std::filesystem::path kit() const { return prefix / "share" / "elf2bas"; }
    std::filesystem::path toolchain(const std::string& target) const {
        return kit() / "toolchains" / (target + ".cmake");
    }
};

// cmake (the one that configured these tests) with the arguments.
BinaryRun runCmake(std::vector<std::string> arguments, const std::filesystem::path& workingDirectory = {});

// Configures SOURCE into BUILD with the arguments (and Ninja when it is there).
BinaryRun configureProject(const std::filesystem::path& source, const std::filesystem::path& build,
                           std::vector<std::string> arguments = {});

BinaryRun buildProject(const std::filesystem::path& build);

// The BASIC text with the date of its header line replaced, for comparing runs made at other times.
std::string withoutDate(const std::string& basic);

// The cross compiler of a kit target ("cmm2" or "mmplus").
std::string crossCompilerOf(const std::string& target);
