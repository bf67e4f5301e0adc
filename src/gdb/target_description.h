#pragma once
#include <string>

#include "job/job_enums.h"

// The registers of a target as the debugger reads them from qXfer:features:read, target.xml:
// for CMM2 the M-profile core and the double registers of its VFP; for MM+ the CPU and CP0
// registers, and the FPU that the debugger insists on and the core lacks (its registers are
// never available).
namespace gdb {

std::string targetDescription(TargetPlatform platform);

}  // namespace gdb
