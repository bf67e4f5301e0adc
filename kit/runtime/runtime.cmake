# The block runtime: memory and string functions, abs, and the helpers gcc calls for 64-bit
# integers, bit counting and (MM+) all floating point, built for the target of the project
# that includes this file, with that project's flags (the kit's toolchain file), into a static
# library. Linked into a block, it brings in only the functions the block calls: each is a
# function section of its own.
#
#   include(<kit>/runtime/runtime.cmake)
#   elf2bas_add_runtime(elf2bas_runtime)          # once per project, after project(... C)
#   target_link_libraries(<block> PRIVATE elf2bas_runtime)
#
# elf2bas_add_runtime(<name>) defines the static library <name> from the sources for
# CMAKE_SYSTEM_PROCESSOR: arm (CMM2) or mips (MM+); anything else is an error.
# elf2bas_runtime_sources(<variable> <processor>) gives the source paths alone; the processor
# "host" names every source that is plain C, which the host tests build.

# The runtime's folder, from inside the functions as well.
set(ELF2BAS_RUNTIME_DIR "${CMAKE_CURRENT_LIST_DIR}")

# The C library's families, a folder each (string/, stdlib/, stdio/, math/, ...): every .c file
# in a family's folder is plain C for both targets (and the host tests); a family's arm/ and
# mips/ folders hold what only that target builds (.c or .S).
set(ELF2BAS_RUNTIME_FAMILIES string stdlib stdio setjmp math ctype inttypes time)

function(elf2bas_family_sources variable subfolder)
  set(files)
  foreach(family ${ELF2BAS_RUNTIME_FAMILIES})
    file(GLOB found CONFIGURE_DEPENDS
      "${ELF2BAS_RUNTIME_DIR}/${family}/${subfolder}*.c" "${ELF2BAS_RUNTIME_DIR}/${family}/${subfolder}*.S")
    list(SORT found)
    list(APPEND files ${found})
  endforeach()
  set(${variable} ${files} PARENT_SCOPE)
endfunction()

function(elf2bas_runtime_sources variable processor)
  set(common bits.c int64.c powi.c)
  if(processor STREQUAL "arm")
    # The ARM run-time ABI's names; the FPU does all floating point but 64-bit integer conversions.
    set(files ${common} int64_arm.c float_convert_arm.c)
  elseif(processor STREQUAL "mips")
    # libgcc's names, and the soft-float helpers: the MM+ has no FPU.
    set(files ${common} int64_mips.c soft_float.c)
  elseif(processor STREQUAL "host")
    # All but int64_arm.c, whose division wrappers are ARM instructions.
    set(files ${common} int64_mips.c soft_float.c float_convert_arm.c)
  else()
    message(FATAL_ERROR "elf2bas runtime: no runtime for the processor '${processor}' (arm or mips)")
  endif()
  list(TRANSFORM files PREPEND "${ELF2BAS_RUNTIME_DIR}/")
  elf2bas_family_sources(family_files "")
  list(APPEND files ${family_files})
  if(NOT processor STREQUAL "host")
    elf2bas_family_sources(target_files "${processor}/")
    list(APPEND files ${target_files})
  endif()
  set(${variable} ${files} PARENT_SCOPE)
endfunction()

function(elf2bas_add_runtime name)
  elf2bas_runtime_sources(sources "${CMAKE_SYSTEM_PROCESSOR}")
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PRIVATE "${ELF2BAS_RUNTIME_DIR}/../include")
  # The toolchain files give these already; the runtime relies on them, so it says so again:
  # without them gcc turns memcpy's and memset's own loops into calls of memcpy and memset.
  target_compile_options(${name} PRIVATE
    -ffreestanding -fno-builtin -fno-tree-loop-distribute-patterns -ffunction-sections)
  if(CMAKE_SYSTEM_PROCESSOR STREQUAL "mips")
    # Helpers call helpers (subtraction calls addition): a tail call would be an absolute j.
    target_compile_options(${name} PRIVATE -fno-optimize-sibling-calls)
  endif()
endfunction()
