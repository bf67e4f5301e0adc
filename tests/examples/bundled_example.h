#pragma once
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>

#include "job/job_enums.h"

// One ELF file of the examples folder, built from the C source of the same base name beside it.
struct BundledExample {
    std::string folder;  // "arm" or "mips"
    std::string name;    // base name of the .elf and the .c
    TargetPlatform platform;
    bool hasConstants;  // demo carries a table and a text in .rodata; toolbox has none

    std::filesystem::path elfPath() const { return folderPath() / (name + ".elf"); }
    // The ELF file within the examples folder, as "arm/demo.elf".
    std::filesystem::path elfInExamples() const { return std::filesystem::path(folder) / (name + ".elf"); }
    std::filesystem::path sourcePath() const { return folderPath() / (name + ".c"); }
    std::string label() const { return folder + "_" + name; }
    // Thumb code: function symbols carry the low bit.
    std::uint32_t thumbBit() const { return platform == TargetPlatform::CMM2 ? 1 : 0; }

private:
    std::filesystem::path folderPath() const { return std::filesystem::path(ELF2BAS_SOURCE_DIR) / "examples" / folder; }
};

inline void PrintTo(const BundledExample& example, std::ostream* out) { *out << example.label(); }

inline const BundledExample ArmDemo{"arm", "demo", TargetPlatform::CMM2, true};
inline const BundledExample ArmToolbox{"arm", "toolbox", TargetPlatform::CMM2, false};
inline const BundledExample MipsDemo{"mips", "demo", TargetPlatform::MMPlus, true};
inline const BundledExample MipsToolbox{"mips", "toolbox", TargetPlatform::MMPlus, false};

inline const BundledExample AllExamples[] = {ArmDemo, ArmToolbox, MipsDemo, MipsToolbox};
