#pragma once
#include <string_view>

#include "job/job_enums.h"

// The line that opens a block and the one that closes it. A file of neither platform gets
// neither: its blocks are written bare.
namespace basic {

std::u16string_view blockKeyword(TargetPlatform platform, RoutineKind kind);
std::u16string_view blockEndLine(TargetPlatform platform, RoutineKind kind);

}  // namespace basic
