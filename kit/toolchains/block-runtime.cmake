# Run at the end of every project() of a build with a toolchain file of the kit
# (CMAKE_PROJECT_INCLUDE): builds the block runtime with the project's own compiler and flags,
# and links it into every executable that the project adds after this point. The linker takes
# only the archive members that a block calls.
if(NOT PROJECT_NAME STREQUAL "CMAKE_TRY_COMPILE" AND NOT TARGET elf2bas_block_runtime
   AND EXISTS "${CMAKE_CURRENT_LIST_DIR}/../runtime/runtime.cmake")
  include("${CMAKE_CURRENT_LIST_DIR}/../runtime/runtime.cmake")
  elf2bas_add_runtime(elf2bas_block_runtime)
  link_libraries(elf2bas_block_runtime)
endif()
if(ELF2BAS_USER_PROJECT_INCLUDE)
  include("${ELF2BAS_USER_PROJECT_INCLUDE}")
endif()
