# The compile step of the CMM2 toolchain file: a compiler launcher, run as
#   cmake -P cmm2-compile.cmake -- <compiler> <flags...> -o <object> -c <source.c>
# (toolchains/cmm2.cmake sets it as CMAKE_C_COMPILER_LAUNCHER).
#
# main's offset word counts in words, and a JOIN block's pc-relative loads need the function on
# the word it was linked on: every function must start on a word. Optimised for size (-Os, -Oz),
# gcc puts Thumb functions on halfwords whatever -falign-functions says; such a build goes by
# way of the assembly, where the alignment that opens each function's section is raised to a
# word. (A function's section holds no data that relies on a halfword start: a literal pool
# would have made it word-aligned already.) Any other build is compiled as the command says.
cmake_minimum_required(VERSION 3.21)
include("${CMAKE_CURRENT_LIST_DIR}/launcher-command.cmake")

# The last -O option of the command, which is the one that counts.
function(elf2bas_optimisation command level_var)
  set(level "")
  foreach(argument IN LISTS command)
    if(argument MATCHES "^-O")
      set(level "${argument}")
    endif()
  endforeach()
  set(${level_var} "${level}" PARENT_SCOPE)
endfunction()

function(elf2bas_align_functions assembly)
  elf2bas_lines_of("${assembly}" lines)
  set(output "")
  set(opens_function FALSE)
  foreach(line IN LISTS lines)
    if(line MATCHES "^[ \t]*\\.section[ \t]+\\.text")
      set(opens_function TRUE)
    elseif(opens_function AND line MATCHES "^([ \t]*\\.align[ \t]+)[01][ \t]*$")
      set(line "${CMAKE_MATCH_1}2")
      set(opens_function FALSE)
    elseif(line MATCHES "^[ \t]*\\.align")
      set(opens_function FALSE)
    endif()
    string(APPEND output "${line}\n")
  endforeach()
  elf2bas_text_of("${output}" output)
  file(WRITE "${assembly}" "${output}")
endfunction()

elf2bas_launched_command(command)
elf2bas_compiled_files("${command}" source object)
elf2bas_optimisation("${command}" level)
if(NOT source MATCHES "\\.c$" OR NOT level MATCHES "^-O[sz]$")
  elf2bas_run(${command})
  return()
endif()

set(assembly "${object}.s")
elf2bas_command_for(to_assembly "${source}" "${assembly}" -S ${command})
elf2bas_run(${to_assembly})
elf2bas_align_functions("${assembly}")
elf2bas_command_for(to_object "${assembly}" "${object}" -c ${command})
elf2bas_run(${to_object})
