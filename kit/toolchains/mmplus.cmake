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
  # Plain absolute code, no GOT, which no one fills in on the interpreter ...
  -mno-abicalls -fno-pic
  # ... but every constant reached relative to $gp, which the kit's entry sets to where the
  # block runs (the $gp window is 64 KiB: the linker script refuses a larger block). The
  # compile step (mmplus-compile.cmake) turns what the compiler still reaches by link address,
  # string literals and function addresses among them, into the same form.
  -G 65536 -mgpopt
  # Each object in a section of its own: the compile step tells a small constant from a small
  # variable by its section, and the linker drops the constants that no one reaches.
  -fdata-sections
  # String literals in sections of their own files, not in the linker's merged string
  # sections, which a $gp-relative reference cannot point into.
  -fno-merge-constants
  # The C's main becomes a function of the block; the kit's entry is the block's main.
  -Dmain=__elf2bas_main
  # $s7 is the kit's: it points at the entry's frame, where a call into the interpreter finds
  # the interpreter's $gp.
  -ffixed-23
  # A call in tail position stays a jal, which elf2bas rewrites; a tail call is a j, which it
  # leaves alone and which then jumps to the address it was linked for.
  -fno-optimize-sibling-calls
  # A switch becomes compares and branches, not a table of absolute addresses and a jr.
  -fno-jump-tables
  # No FPU instructions: the block runtime has the soft-float helpers that MMFLOAT arithmetic
  # calls.
  -msoft-float
)
set(ELF2BAS_TARGET_LINK_FLAGS
  # This compiler links position-independent executables by default, which absolute code
  # cannot be.
  -no-pie
)
set(ELF2BAS_TARGET_LINKER_SCRIPT mmplus.ld)

# Every C file goes through the kit's compile step, which also adds the entry; a launcher of
# your own (-DCMAKE_C_COMPILER_LAUNCHER=ccache, say) runs inside it.
if(NOT CMAKE_C_COMPILER_LAUNCHER MATCHES "mmplus-compile")
  set(CMAKE_C_COMPILER_LAUNCHER "${CMAKE_COMMAND}" -P "${CMAKE_CURRENT_LIST_DIR}/mmplus-compile.cmake" --
    ${CMAKE_C_COMPILER_LAUNCHER})
endif()

include("${CMAKE_CURRENT_LIST_DIR}/block-flags.cmake")
