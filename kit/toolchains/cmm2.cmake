# Toolchain file for C extensions of the CMM2 interpreter (ARM Cortex-M7, Thumb-2 code):
#   cmake -B build --toolchain PREFIX/share/elf2bas/toolchains/cmm2.cmake
# Every executable of the project then links into an ELF file that elf2bas turns into CSUB
# blocks (see elf2bas_basic in find_package(elf2bas)). The compiler is arm-none-eabi-gcc
# (Debian: gcc-arm-none-eabi); give -DCMAKE_C_COMPILER=... for another one.
set(CMAKE_SYSTEM_PROCESSOR arm)
if(NOT CMAKE_C_COMPILER)
  set(CMAKE_C_COMPILER arm-none-eabi-gcc)
endif()

set(ELF2BAS_TARGET_C_FLAGS
  # Thumb-2 code for the interpreter's processor.
  -mcpu=cortex-m7 -mthumb
  # Its double-precision FPU, so MMFLOAT (double) arithmetic needs no library.
  -mfpu=fpv5-d16 -mfloat-abi=hard
  # Constants are reached relative to the pc: the block runs wherever the interpreter loads it.
  -fPIE
  # Every function on a word: main's offset word counts in words, and at -O0 Thumb functions
  # would lie on any halfword (at -Os the compile step sees to it).
  -falign-functions=4
)
set(ELF2BAS_TARGET_LINK_FLAGS)
set(ELF2BAS_TARGET_LINKER_SCRIPT cmm2.ld)

# Code built for size goes through the kit's compile step, which puts every function on a word;
# a launcher of your own (-DCMAKE_C_COMPILER_LAUNCHER=ccache, say) runs inside it.
if(NOT CMAKE_C_COMPILER_LAUNCHER MATCHES "cmm2-compile")
  set(CMAKE_C_COMPILER_LAUNCHER "${CMAKE_COMMAND}" -P "${CMAKE_CURRENT_LIST_DIR}/cmm2-compile.cmake" --
    ${CMAKE_C_COMPILER_LAUNCHER})
endif()

include("${CMAKE_CURRENT_LIST_DIR}/block-flags.cmake")
