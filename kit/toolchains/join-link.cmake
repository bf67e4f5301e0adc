# The link step of a JOIN build: a linker launcher, run as
#   cmake -DELF2BAS_NM=<nm> -P join-link.cmake -- <link command...>
# (elf2bas_basic(... JOIN) sets it as the C_LINKER_LAUNCHER of its target).
#
# In JOIN every global function is a block that the interpreter may call, so none of the
# project's own may be dropped as unreached; the block runtime's functions still come in only
# when a block calls them. Each global function defined in the objects of the link (not in the
# libraries) becomes a root of --gc-sections.
cmake_minimum_required(VERSION 3.21)

include("${CMAKE_CURRENT_LIST_DIR}/launcher-command.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/link-refusals.cmake")
elf2bas_launched_command(command)

set(objects)
foreach(argument IN LISTS command)
  if(argument MATCHES "\\.(o|obj)$" AND EXISTS "${argument}")
    list(APPEND objects "${argument}")
  endif()
endforeach()

set(roots)
if(objects)
  execute_process(COMMAND "${ELF2BAS_NM}" -g --defined-only ${objects}
    OUTPUT_VARIABLE symbols RESULT_VARIABLE listed)
  if(NOT listed EQUAL 0)
    cmake_language(EXIT 1)
  endif()
  string(REPLACE "\n" ";" symbols "${symbols}")
  foreach(line IN LISTS symbols)
    if(line MATCHES "^[0-9a-fA-F]+ T ([^ ]+)$")
      list(APPEND roots "-Wl,--undefined=${CMAKE_MATCH_1}")
    endif()
  endforeach()
endif()

# A refused link is explained as the kit's other links are (link-refusals.cmake).
elf2bas_link_or_explain("${command};${roots}")
