# Shared by the kit's launchers (mmplus-compile.cmake, join-link.cmake), which CMake runs as
#   cmake [-D...] -P <launcher> -- <command...>
# elf2bas_launched_command(<variable>) gives the command after "--" as a list.
function(elf2bas_launched_command command_var)
  set(command)
  set(seen_separator FALSE)
  math(EXPR last "${CMAKE_ARGC} - 1")
  foreach(index RANGE ${last})
    if(seen_separator)
      list(APPEND command "${CMAKE_ARGV${index}}")
    elseif(CMAKE_ARGV${index} STREQUAL "--")
      set(seen_separator TRUE)
    endif()
  endforeach()
  set(${command_var} "${command}" PARENT_SCOPE)
endfunction()
