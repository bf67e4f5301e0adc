# The part of the toolchain files cmm2.cmake and mmplus.cmake that both targets share; it is
# included by them and is no toolchain file of its own. The including file sets
# ELF2BAS_TARGET_C_FLAGS, ELF2BAS_TARGET_LINK_FLAGS and ELF2BAS_TARGET_LINKER_SCRIPT (a file name in ld/) first.

# A block is not a program of any operating system: no system libraries to look for.
set(CMAKE_SYSTEM_NAME Generic)

# CMake's compiler checks link a test program, which cannot link without the kit's linker
# script and the symbols it expects; a static library needs no link.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

# The ELF file is named NAME.elf, and elf2bas names the BASIC file after it: NAME_CSUB.bas.
set(CMAKE_EXECUTABLE_SUFFIX_C .elf)

get_filename_component(ELF2BAS_KIT_DIR "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)

# Installed, the kit lies in PREFIX/share/elf2bas beside the package of the elf2bas that
# installed it (its imported targets exist only there): find_package(elf2bas) then finds that
# one without being told where.
if(EXISTS "${ELF2BAS_KIT_DIR}/cmake/elf2bas-targets.cmake")
  get_filename_component(ELF2BAS_KIT_PREFIX "${ELF2BAS_KIT_DIR}/../.." ABSOLUTE)
  list(APPEND CMAKE_PREFIX_PATH "${ELF2BAS_KIT_PREFIX}")
endif()

# The kit's headers: the C library of the block runtime (<string.h>, <stdio.h>, <stdlib.h>
# and every other C header) and <elf2bas/position.h>. Beside them only the compiler's own
# freestanding headers (<stdint.h>, <stddef.h>, <limits.h>, <stdbool.h>, <float.h>,
# <stdarg.h>, ...): no header of a C library for another system is ever read.
set(CMAKE_C_STANDARD_INCLUDE_DIRECTORIES "${ELF2BAS_KIT_DIR}/include")
set(ELF2BAS_COMPILER_INCLUDE_FLAGS -nostdinc)
foreach(folder include include-fixed)
  execute_process(COMMAND "${CMAKE_C_COMPILER}" -print-file-name=${folder}
    OUTPUT_VARIABLE compiler_folder OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(IS_DIRECTORY "${compiler_folder}")
    list(APPEND ELF2BAS_COMPILER_INCLUDE_FLAGS "-isystem \"${compiler_folder}\"")
  endif()
endforeach()
unset(compiler_folder)

# Every link goes through the kit's link step, which names the variable or table, and its C
# file, when the linker script refuses writable data or a table of addresses; a linker
# launcher of your own runs inside it.
if(NOT CMAKE_C_LINKER_LAUNCHER MATCHES "block-link")
  set(CMAKE_C_LINKER_LAUNCHER "${CMAKE_COMMAND}" -P "${CMAKE_CURRENT_LIST_DIR}/block-link.cmake" --
    ${CMAKE_C_LINKER_LAUNCHER})
endif()

# The block runtime is built in every project and linked into every block (block-runtime.cmake,
# run at the end of project()): only what a block calls comes into it.
# A project include of your own (-DCMAKE_PROJECT_INCLUDE=...) is included from there.
if(CMAKE_PROJECT_INCLUDE AND NOT CMAKE_PROJECT_INCLUDE MATCHES "block-runtime[.]cmake$")
  set(ELF2BAS_USER_PROJECT_INCLUDE "${CMAKE_PROJECT_INCLUDE}")
endif()
set(CMAKE_PROJECT_INCLUDE "${CMAKE_CURRENT_LIST_DIR}/block-runtime.cmake")

set(ELF2BAS_COMMON_C_FLAGS
  ${ELF2BAS_COMPILER_INCLUDE_FLAGS}
  # Every declaration hidden, so that data defined in another C file of the block is reached
  # relative to the pc (ARM), not through the GOT; and the executable flag for .rodata.
  "-include \"${ELF2BAS_KIT_DIR}/include/elf2bas/block.h\""
  # Optimised code; a build type's flags (-O3 for Release, say) come after these and win.
  -O2
  # assert() checks nothing, whatever the build type; without NDEBUG a failed one stops the
  # block (the runtime's <assert.h>).
  -DNDEBUG
  # No C library: a call of memcpy, printf and the like fails the link instead of leaving a
  # call into nothing in the block.
  -ffreestanding -fno-builtin
  # gcc makes memcpy and memset calls of copy and fill loops even when freestanding.
  -fno-tree-loop-distribute-patterns
  # Each function in a section .text.NAME: the linker script collects them into .text and
  # relies on the plain .text being empty.
  -ffunction-sections
  # No unwind tables: the interpreter does not use them and they would only be discarded.
  -fno-unwind-tables -fno-asynchronous-unwind-tables
  # Each floating-point operation rounds on its own, no fused multiply-add: the code is the
  # same whichever C standard the project picks (the GNU dialects would fuse, ISO C does not).
  -ffp-contract=off
  # No math function sets errno (a block has none): gcc may then inline what the FPU does in one
  # instruction (sqrt, fma, the roundings on CMM2), which <math.h> routes to its builtins.
  -fno-math-errno
)
# A Debug build is for the debugger (elf2bas --run CALL --gdb): CMake gives it -g alone, which
# would leave the -O2 above and with it arguments and locals that the debugger cannot show;
# -Og keeps them where it can.
set(CMAKE_C_FLAGS_DEBUG_INIT "-Og")
# The examples add -std=c11 -Wall -Wextra -Werror: the language and the warnings are the
# project's choice (C_STANDARD, target_compile_options) and change nothing of the layout.

set(ELF2BAS_COMMON_LINK_FLAGS
  # No start files, no C library, no libgcc: the block holds your code, what it reaches of the
  # block runtime, and nothing else.
  -nostdlib
  # Only main and what it reaches (in JOIN, elf2bas_basic keeps every function): an unused
  # function that calls something absent does not fail the link.
  -Wl,--gc-sections
  # No build-id note in front of .text, which would move .text off its 1 MiB boundary.
  -Wl,--build-id=none
  # No page alignment: the ELF file stays about a kilobyte.
  -Wl,-n
  # A linker warning fails the build, as the linker script's checks do.
  -Wl,--fatal-warnings
  # The layout elf2bas reads: .text at a 1 MiB boundary, constants in an AX .rodata after it.
  "-T \"${ELF2BAS_KIT_DIR}/ld/${ELF2BAS_TARGET_LINKER_SCRIPT}\""
)

list(JOIN ELF2BAS_TARGET_C_FLAGS " " target_c_flags)
list(JOIN ELF2BAS_COMMON_C_FLAGS " " common_c_flags)
list(JOIN ELF2BAS_TARGET_LINK_FLAGS " " target_link_flags)
list(JOIN ELF2BAS_COMMON_LINK_FLAGS " " common_link_flags)
set(CMAKE_C_FLAGS_INIT "${target_c_flags} ${common_c_flags}")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${target_link_flags} ${common_link_flags}")
unset(target_c_flags)
unset(common_c_flags)
unset(target_link_flags)
unset(common_link_flags)
