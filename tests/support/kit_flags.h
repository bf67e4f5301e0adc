#pragma once

// The flags of the kit's toolchain files (kit/toolchains), for tests that run the cross
// compilers themselves: the linker script (-T) and the files follow them.

inline constexpr const char* KitCommonFlags =
    "-O2 -std=c11 -ffreestanding -fno-builtin -fno-tree-loop-distribute-patterns -ffunction-sections "
    "-fno-unwind-tables -fno-asynchronous-unwind-tables -ffp-contract=off -fno-math-errno -nostdlib -Wl,--build-id=none -Wl,-n "
    "-Wl,--fatal-warnings";
inline constexpr const char* KitCmm2Flags = "-mcpu=cortex-m7 -mthumb -mfpu=fpv5-d16 -mfloat-abi=hard -fPIE";
inline constexpr const char* KitMmplusFlags =
    "-march=mips32r2 -G0 -mno-abicalls -fno-pic -no-pie -fno-optimize-sibling-calls -fno-jump-tables -msoft-float";
