#pragma once
#include <cstdint>

// The small enumerations of a conversion; each is held in the job as a 32-bit value.

enum class BuildMode : std::int32_t { Merge = 1, Join = 2 };

enum class RoutineKind : std::int32_t { CFunction = 1, CSub = 2 };

enum class TargetPlatform : std::int32_t { None = 0, CMM2 = 1, MMPlus = 2 };
