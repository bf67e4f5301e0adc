# Cross build of the Windows program with mingw-w64 (the POSIX-threads variant, which the C++
# runtime's threads and GoogleTest need). Select it with the "windows" preset or with
# -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ELF2BAS_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ELF2BAS_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ELF2BAS_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${ELF2BAS_MINGW_TRIPLET}-windres)

# Headers and libraries come from the cross sysroot only; programs from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${ELF2BAS_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Every program is one self-contained .exe: no runtime DLL has to travel with it, and wine
# finds nothing missing when the tests run there.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# ctest runs the cross-built programs through wine when it is there.
find_program(ELF2BAS_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(ELF2BAS_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ELF2BAS_WINE})
endif()
