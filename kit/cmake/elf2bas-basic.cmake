# elf2bas_basic(<target> <elf> (MERGE <name> | JOIN) [CFUNCTION] [COMMENTS] [SOURCE <c-file>]
#               [OUTPUT <bas-file>] [UPDATE <program.bas>] [WERROR] [DEPENDS <file-or-target>...])
#
# Adds the target <target>, built by default, that turns <elf> into BASIC text whenever <elf>,
# the C source or a DEPENDS changes.
#
# <elf> is an executable target of the project (add_executable with a toolchain file of the
# kit) or the path of an ELF file; a relative path counts from the current binary folder.
#
#   MERGE <name>   one block named <name> that holds all of .text
#   JOIN           one block per function, named after the function; for a target, its link
#                  keeps every global function of its own objects and refuses $gp-relative
#                  code (MM+)
#   CFUNCTION      CFUNCTION blocks (MM+ only: CMM2 always gets CSUB blocks)
#   COMMENTS       call-format comments from the C source: for a target, its one C source
#                  file; for a file, the C file that elf2bas finds beside it
#   SOURCE <c>     call-format comments from <c> (relative to the current source folder)
#   OUTPUT <bas>   where the text goes (relative to the current binary folder); without it,
#                  NAME_CSUB.bas beside the ELF file (for a target, in its binary folder)
#   UPDATE <prog>  put the blocks into the BASIC program <prog> instead, keeping every other
#                  line of it; with OUTPUT, the updated program goes to <bas> and <prog> stays.
#                  Steps that name one program run one after the other, in the order of their
#                  calls (each target depends on the one before it), so that a parallel build
#                  never has two of them read the program at once, even on a file system
#                  where elf2bas's own lock on the program is not honoured
#   WERROR         a warning of elf2bas fails the build
#   DEPENDS ...    further files or targets the conversion waits for
#
# The program run is elf2bas::elf2bas, or ELF2BAS_EXECUTABLE when that is set.
function(elf2bas_basic target elf)
  cmake_parse_arguments(PARSE_ARGV 2 arg "JOIN;CFUNCTION;COMMENTS;WERROR" "MERGE;SOURCE;OUTPUT;UPDATE"
    "DEPENDS")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "elf2bas_basic(${target}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(DEFINED arg_MERGE AND arg_JOIN OR NOT DEFINED arg_MERGE AND NOT arg_JOIN)
    message(FATAL_ERROR "elf2bas_basic(${target}): give exactly one of MERGE <name> and JOIN")
  endif()
  if(ELF2BAS_EXECUTABLE)
    set(program "${ELF2BAS_EXECUTABLE}")
  elseif(TARGET elf2bas::elf2bas)
    set(program elf2bas::elf2bas)
  else()
    message(FATAL_ERROR "elf2bas_basic(${target}): no elf2bas; use find_package(elf2bas) or set ELF2BAS_EXECUTABLE")
  endif()

  set(depends ${arg_DEPENDS})
  set(source "")
  if(arg_JOIN AND TARGET "${elf}")
    _elf2bas_link_for_join("${elf}")
  endif()
  if(TARGET "${elf}")
    _elf2bas_target_elf("${elf}" elf_path default_output source_of_target)
    list(APPEND depends "${elf}")
  else()
    get_filename_component(elf_path "${elf}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
    get_filename_component(folder "${elf_path}" DIRECTORY)
    get_filename_component(name "${elf_path}" NAME_WLE)
    set(default_output "${folder}/${name}_CSUB.bas")
    set(source_of_target "")
    list(APPEND depends "${elf_path}")
  endif()

  set(options --no-clipboard)
  if(DEFINED arg_MERGE)
    list(APPEND options --merge "${arg_MERGE}")
  else()
    list(APPEND options --join)
  endif()
  if(arg_CFUNCTION)
    list(APPEND options --cfunction)
  endif()
  # What elf2bas_test takes from this target: the ELF file and the options of the layout.
  set(layout ${options})
  list(REMOVE_AT layout 0)
  if(DEFINED arg_SOURCE)
    get_filename_component(source "${arg_SOURCE}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  elseif(arg_COMMENTS AND TARGET "${elf}")
    if(NOT source_of_target)
      message(FATAL_ERROR "elf2bas_basic(${target}): ${elf} has not exactly one C source; name it with SOURCE")
    endif()
    set(source "${source_of_target}")
  endif()
  if(source)
    list(APPEND options --source "${source}")
    list(APPEND depends "${source}")
  elseif(arg_COMMENTS)
    list(APPEND options --comments)
  endif()
  if(arg_WERROR)
    list(APPEND options --Werror)
  endif()

  if(DEFINED arg_OUTPUT)
    get_filename_component(output "${arg_OUTPUT}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
  endif()
  if(DEFINED arg_UPDATE)
    get_filename_component(update "${arg_UPDATE}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND options --update "${update}")
    list(APPEND depends "${update}")
  endif()

  if(DEFINED arg_UPDATE AND NOT DEFINED arg_OUTPUT)
    # The program is the user's own file, updated in place: a stamp stands for it as the
    # output, so that cleaning the build never deletes it.
    set(output "${CMAKE_CURRENT_BINARY_DIR}/${target}.elf2bas-update")
    set(commands COMMAND ${program} ${options} -- "${elf_path}" COMMAND "${CMAKE_COMMAND}" -E touch "${output}")
    set(comment "elf2bas: ${elf} -> ${update}")
  else()
    if(NOT DEFINED output)
      set(output "${default_output}")
    endif()
    set(commands COMMAND ${program} ${options} --output "${output}" -- "${elf_path}")
    set(comment "elf2bas: ${elf} -> ${output}")
  endif()

  add_custom_command(OUTPUT "${output}" ${commands}
    DEPENDS ${depends}
    COMMENT "${comment}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS "${output}")
  set_target_properties(${target} PROPERTIES ELF2BAS_ELF "${elf_path}" ELF2BAS_LAYOUT "${layout}")
  if(DEFINED arg_UPDATE)
    _elf2bas_after_earlier_update("${target}" "${update}")
  endif()
endfunction()

# Orders the target after the last one defined that updates the same program.
function(_elf2bas_after_earlier_update target program)
  string(MD5 key "${program}")
  get_property(earlier GLOBAL PROPERTY _elf2bas_update_${key})
  if(earlier)
    add_dependencies(${target} ${earlier})
  endif()
  set_property(GLOBAL PROPERTY _elf2bas_update_${key} ${target})
endfunction()

# In JOIN every global function is a block, which the interpreter may call: none of the
# project's own may be dropped as unreached (the kit's JOIN link step keeps them all). The
# defined symbol tells the MM+ linker script that no entry sets $gp.
function(_elf2bas_link_for_join elf)
  # elf2bas_basic and elf2bas_test may both name the target.
  get_property(done TARGET "${elf}" PROPERTY _ELF2BAS_JOIN_LINK)
  if(done)
    return()
  endif()
  set_property(TARGET "${elf}" PROPERTY _ELF2BAS_JOIN_LINK TRUE)
  target_link_options("${elf}" PRIVATE -Wl,--defsym=__elf2bas_join=1)
  # (Linker launchers came with CMake 3.21; without one, the link keeps everything.)
  if(CMAKE_NM AND EXISTS "${ELF2BAS_KIT_DIR}/toolchains/join-link.cmake"
     AND NOT CMAKE_VERSION VERSION_LESS 3.21)
    set_property(TARGET "${elf}" PROPERTY C_LINKER_LAUNCHER
      "${CMAKE_COMMAND}" "-DELF2BAS_NM=${CMAKE_NM}" -P "${ELF2BAS_KIT_DIR}/toolchains/join-link.cmake" --)
  else()
    target_link_options("${elf}" PRIVATE -Wl,--no-gc-sections)
  endif()
endfunction()

# The ELF file of an executable target, where the BASIC file goes by default, and the target's
# C source when it has exactly one.
function(_elf2bas_target_elf elf path_var output_var source_var)
  get_target_property(name "${elf}" OUTPUT_NAME)
  if(NOT name)
    set(name "${elf}")
  endif()
  get_target_property(binary_dir "${elf}" BINARY_DIR)
  get_filename_component(base "${name}${CMAKE_EXECUTABLE_SUFFIX_C}" NAME_WLE)
  set(${path_var} "$<TARGET_FILE:${elf}>" PARENT_SCOPE)
  set(${output_var} "${binary_dir}/${base}_CSUB.bas" PARENT_SCOPE)

  get_target_property(source_dir "${elf}" SOURCE_DIR)
  get_target_property(sources "${elf}" SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.c$")
  list(LENGTH sources count)
  if(count EQUAL 1)
    get_filename_component(source "${sources}" ABSOLUTE BASE_DIR "${source_dir}")
    set(${source_var} "${source}" PARENT_SCOPE)
  else()
    set(${source_var} "" PARENT_SCOPE)
  endif()
endfunction()
