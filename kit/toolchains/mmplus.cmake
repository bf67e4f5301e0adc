# Toolchain file for C extensions of the MM+ interpreter (MIPS32 release 2, little-endian):
#   cmake -B build --toolchain PREFIX/share/elf2bas/toolchains/mmplus.cmake
# Every executable of the project then links into an ELF file that elf2bas turns into
# CFUNCTION or CSUB blocks (see elf2bas_basic in find_package(elf2bas)). The compiler is
# mipsel-linux-gnu-gcc (Debian: gcc-mipsel-linux-gnu); give -DCMAKE_C_COMPILER=... for another.
set(CMAKE_SYSTEM_PROCESSOR mips)
if(NOT CMAKE_C_COMPILER)
  set(CMAKE_C_COMPILER mipsel-linux-gnu-gcc)
endif()

set(ELF2BAS_TARGET_C_FLAGS
  # The interpreter's processor.
  -march=mips32r2
  # Nothing reached through $gp or a GOT, which no one fills in on the interpreter.
  -G0 -mno-abicalls -fno-pic
  # A call in tail position stays a jal, which elf2bas rewrites; a tail call is a j, which it
  # leaves alone and which then jumps to the address it was linked for.
  -fno-optimize-sibling-calls
  # A switch becomes compares and branches, not a table of absolute addresses and a jr.
  -fno-jump-tables
  # No FPU instructions; MMFLOAT arithmetic then needs libgcc helpers, which are not linked.
  -msoft-float
)
set(ELF2BAS_TARGET_LINK_FLAGS
  # This compiler links position-independent executables by default, which absolute code
  # cannot be.
  -no-pie
)
set(ELF2BAS_TARGET_LINKER_SCRIPT mmplus.ld)

include("${CMAKE_CURRENT_LIST_DIR}/block-flags.cmake")
