# Shared by the kit's launchers (mmplus-compile.cmake, cmm2-compile.cmake, join-link.cmake),
# which CMake runs as
#   cmake [-D...] -P <launcher> -- <command...>
# elf2bas_launched_command(<variable>) gives the command after "--" as a list; the rest serves
# the compile steps, which compile C to assembly, rewrite it and assemble it.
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

# The source (after -c) and the object (after -o) of a compile command; "" when it has none.
function(elf2bas_compiled_files command source_var object_var)
  set(source "")
  set(object "")
  list(FIND command "-c" at_compile)
  list(FIND command "-o" at_object)
  if(at_compile GREATER_EQUAL 0 AND at_object GREATER_EQUAL 0)
    math(EXPR at_source "${at_compile} + 1")
    math(EXPR at_output "${at_object} + 1")
    list(GET command ${at_source} source)
    list(GET command ${at_output} object)
  endif()
  set(${source_var} "${source}" PARENT_SCOPE)
  set(${object_var} "${object}" PARENT_SCOPE)
endfunction()

function(elf2bas_run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    # The compiler has said what went wrong.
    cmake_language(EXIT 1)
  endif()
endfunction()

function(elf2bas_fail source message)
  message("${source}: error: ${message}")
  cmake_language(EXIT 1)
endfunction()

# The same command with the input replaced by INPUT, the object by OBJECT and the compile flag
# -c by WHAT: -S, or -c for the assembly step, which goes without the dependency-file flags and
# so leaves the compiler's dependency file alone.
function(elf2bas_command_for command_var input object what)
  set(result)
  set(skip_next FALSE)
  set(next_is_object FALSE)
  set(next_is_source FALSE)
  foreach(argument IN LISTS ARGN)
    if(skip_next)
      set(skip_next FALSE)
    elseif(next_is_object)
      list(APPEND result "${object}")
      set(next_is_object FALSE)
    elseif(next_is_source)
      list(APPEND result "${input}")
      set(next_is_source FALSE)
    elseif(argument STREQUAL "-o")
      list(APPEND result -o)
      set(next_is_object TRUE)
    elseif(argument STREQUAL "-c")
      list(APPEND result "${what}")
      set(next_is_source TRUE)
    elseif(what STREQUAL "-c" AND argument MATCHES "^-(MD|MMD)$")
    elseif(what STREQUAL "-c" AND argument MATCHES "^-(MT|MF|MQ)$")
      set(skip_next TRUE)
    else()
      list(APPEND result "${argument}")
    endif()
  endforeach()
  set(${command_var} "${result}" PARENT_SCOPE)
endfunction()

# The lines of a file as a CMake list: semicolons and square brackets (in string literals, say),
# which a list would take for its own, stand in as control characters until the text is
# written back (elf2bas_text_of).
function(elf2bas_lines_of file lines_var)
  file(READ "${file}" text)
  elf2bas_stand_ins(semicolon open close)
  string(REPLACE ";" "${semicolon}" text "${text}")
  string(REPLACE "[" "${open}" text "${text}")
  string(REPLACE "]" "${close}" text "${text}")
  string(REGEX REPLACE "\n$" "" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(${lines_var} "${lines}" PARENT_SCOPE)
endfunction()

function(elf2bas_text_of text text_var)
  elf2bas_stand_ins(semicolon open close)
  string(REPLACE "${semicolon}" ";" text "${text}")
  string(REPLACE "${open}" "[" text "${text}")
  string(REPLACE "${close}" "]" text "${text}")
  set(${text_var} "${text}" PARENT_SCOPE)
endfunction()

macro(elf2bas_stand_ins semicolon open close)
  string(ASCII 1 ${semicolon})
  string(ASCII 2 ${open})
  string(ASCII 3 ${close})
endmacro()

