# The CMake package of elf2bas:
#   find_package(elf2bas 1 CONFIG REQUIRED)
# gives
#   elf2bas::elf2bas             the program, an imported executable
#   elf2bas_basic(...)           a build step that turns an ELF file or target into BASIC text
#                                (elf2bas-basic.cmake beside this file says how)
#   elf2bas_test(...)            a CTest test that calls a block in an emulated CPU (--run) and
#                                compares what it prints (elf2bas-test.cmake says how)
#   ELF2BAS_KIT_DIR              PREFIX/share/elf2bas
#   ELF2BAS_TOOLCHAIN_CMM2       toolchain file for CMM2 (ARM Cortex-M7, Thumb-2)
#   ELF2BAS_TOOLCHAIN_MMPLUS     toolchain file for MM+ (MIPS32 release 2)
#   ELF2BAS_LINKER_SCRIPT_CMM2, ELF2BAS_LINKER_SCRIPT_MMPLUS   their linker scripts
#   ELF2BAS_INCLUDE_DIR          the kit's C headers
#   ELF2BAS_STARTER_DIR          the starter project
include("${CMAKE_CURRENT_LIST_DIR}/elf2bas-targets.cmake")

get_filename_component(ELF2BAS_KIT_DIR "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(ELF2BAS_TOOLCHAIN_CMM2 "${ELF2BAS_KIT_DIR}/toolchains/cmm2.cmake")
set(ELF2BAS_TOOLCHAIN_MMPLUS "${ELF2BAS_KIT_DIR}/toolchains/mmplus.cmake")
set(ELF2BAS_LINKER_SCRIPT_CMM2 "${ELF2BAS_KIT_DIR}/ld/cmm2.ld")
set(ELF2BAS_LINKER_SCRIPT_MMPLUS "${ELF2BAS_KIT_DIR}/ld/mmplus.ld")
set(ELF2BAS_INCLUDE_DIR "${ELF2BAS_KIT_DIR}/include")
set(ELF2BAS_STARTER_DIR "${ELF2BAS_KIT_DIR}/starter")

include("${CMAKE_CURRENT_LIST_DIR}/elf2bas-basic.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/elf2bas-test.cmake")
