#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

#include "job/job_enums.h"
#include "examples/bundled_example.h"

// One conversion of a bundled example as the dialogue runs it, in process: the ELF file copied
// into a fresh folder, openElf, the block kind, generate; the clock pinned, the clipboard left alone.
struct ExampleConversion {
    std::int32_t platform = 0;  // the result of openElf
    std::int32_t result = 0;    // the result of generate
    std::string written;        // the bytes of the BASIC file
    std::string functionInfo;   // the function table, narrowed
};

// With comments, the C source is copied beside the ELF file and the answer to the call-format
// question is Y; the comment state starts closed, as in a fresh run.
ExampleConversion convertExample(const BundledExample& example, BuildMode mode, RoutineKind kind,
                                 const std::filesystem::path& folder, bool withComments = false);

// The name under which the dialogue writes the output of prog.elf: prog_CSUB.bas.
std::string outputNameOf(const BundledExample& example);
