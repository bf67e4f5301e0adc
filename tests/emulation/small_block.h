#pragma once
#include <filesystem>
#include <string>

#include "job/job_enums.h"

// A small block of C built with a cross compiler and the kit's linker script, as a user's
// extension is built, with flags a test chooses on top of those every block needs.

// Whether the cross compiler of the target is on PATH.
bool crossCompilerFor(TargetPlatform target);

// The flags for debugging information of a DWARF version, the line table included.
std::string debugFlags(int version);

// Builds source (the text of a C file named after the ELF file) into folder/name.elf; throws
// when the build fails.
std::filesystem::path buildSmallBlock(const std::filesystem::path& folder, const std::string& name,
                                      TargetPlatform target, const std::string& source, const std::string& flags);
