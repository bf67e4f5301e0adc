#!/bin/sh
# Rebuilds every example ELF file from its C source with the cross compilers:
#   arm-none-eabi-gcc     (Debian: gcc-arm-none-eabi)
#   mipsel-linux-gnu-gcc  (Debian: gcc-mipsel-linux-gnu)
# The ELF files are committed; the tests only read them, so this runs only after a source changed.
# The same compilers give the same bytes on every run (no dates, no build ids, no debug paths).
# The committed files come from arm-none-eabi-gcc 12.2.1 and mipsel-linux-gnu-gcc 12.2.0 with
# binutils 2.40; with these installed, the tests check that this script still makes them.
# The linker scripts are the installed kit's (kit/ld/), the ones a user's own build links with.
set -eu
cd "$(dirname "$0")"

# Both targets:
#   -O2 -ffreestanding -fno-builtin  no C library: nothing may call memcpy, printf and the like
#   -fno-tree-loop-distribute-patterns  keeps gcc from turning copy and fill loops into memcpy/memset
#   -ffunction-sections             each function in .text.NAME; the linker scripts rely on it
#   -fno-unwind-tables -fno-asynchronous-unwind-tables  no unwind data to drop
#   -nostdlib                       no start files, no C library, no libgcc: a call into any of them
#                                   fails the link instead of leaving a hole in the block
#   -Wl,--build-id=none             no note section in front of .text
#   -Wl,-n                          no page alignment: small files, .text soon after the headers
#   -Wl,--fatal-warnings            a linker warning fails the build
COMMON="-O2 -std=c11 -Wall -Wextra -Werror -ffreestanding -fno-builtin
  -fno-tree-loop-distribute-patterns -ffunction-sections
  -fno-unwind-tables -fno-asynchronous-unwind-tables
  -nostdlib -Wl,--build-id=none -Wl,-n -Wl,--fatal-warnings"

# ARM (Cortex-M7, Thumb-2, double-precision FPU):
#   -fPIE  code reaches its constants relative to the pc, so the block runs wherever it is loaded
ARM="-mcpu=cortex-m7 -mthumb -mfpu=fpv5-d16 -mfloat-abi=hard -fPIE -T ../../kit/ld/cmm2.ld"

# MIPS (MIPS32 release 2, little-endian):
#   -G0 -mno-abicalls -fno-pic -no-pie  plain absolute code: calls are jal, which the converter
#                                        rewrites as bal; no $gp, no GOT (the compiler links PIE
#                                        by default, -no-pie turns that off)
#   -fno-optimize-sibling-calls          a call in tail position stays a jal (a tail call is a j,
#                                        which is not rewritten)
#   -fno-jump-tables                     a switch becomes compares and branches, not a table of
#                                        absolute addresses with a jr
#   -msoft-float                         no FPU instructions; MMFLOAT arithmetic would then need
#                                        libgcc, so the examples only move such values
#   -I ../../kit/include                 elf2bas/position.h: constants reached relative to where
#                                        the block runs, not through their link addresses
MIPS="-I ../../kit/include -march=mips32r2 -G0 -mno-abicalls -fno-pic -no-pie -fno-optimize-sibling-calls
  -fno-jump-tables -msoft-float -T ../../kit/ld/mmplus.ld"

build() {
    compiler=$1 flags=$2 dir=$3 name=$4
    (cd "$dir" && $compiler $COMMON $flags -o "$name.elf" "$name.c")
    echo "built $dir/$name.elf"
}

for name in demo toolbox; do
    build arm-none-eabi-gcc "$ARM" arm "$name"
    build mipsel-linux-gnu-gcc "$MIPS" mips "$name"
done
