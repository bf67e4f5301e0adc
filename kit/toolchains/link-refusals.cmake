# Shared by the kit's link steps (block-link.cmake, join-link.cmake): a link that fails is
# explained object by object.
#
# The linker scripts refuse a block that still holds writable data or a constant that holds an
# address once --gc-sections has dropped what no one reaches; the linker can only say which
# output section is not empty. When such a link fails, the same link runs once more with those
# checks off (__elf2bas_inspect) and a map file, which lists every input section that stayed,
# with its object file. Where each object has a section of its own (-fdata-sections, as on
# MM+), the section's name is the object's: .sbss.NAME, .data.rel.ro.NAME and the like. Where
# it has not (CMM2), the symbols of the inspected link that lie in the section name them.

# The C file an object of the map came from: CMakeFiles/<target>.dir/src/table.c.o is
# src/table.c, a library member lib.a(table.c.o) is table.c; any other object keeps its name.
function(elf2bas_source_of_object object source_var)
  set(source "${object}")
  if(source MATCHES "\\(([^()]+)\\)$")
    set(source "${CMAKE_MATCH_1}")
  endif()
  string(REGEX REPLACE "^.*CMakeFiles/[^/]+\\.dir/" "" source "${source}")
  string(REGEX REPLACE "^(.*\\.[A-Za-z]+)\\.(o|obj)$" "\\1" source "${source}")
  set(${source_var} "${source}" PARENT_SCOPE)
endfunction()

# The object's name in an input section's name: .data.rel.ro.local.table is table, and the
# number gcc adds to a static variable inside a function (.bss.count.0) goes.
function(elf2bas_object_of_section section name_var)
  set(name "")
  if(section MATCHES "^\\.data\\.rel\\.ro(\\.local)?$")
    # Every such constant of the file, without -fdata-sections.
  elseif(section MATCHES "^\\.(data\\.rel\\.ro\\.local|data\\.rel\\.ro|sdata|sbss|data|bss|rodata)\\.(.+)$")
    set(name "${CMAKE_MATCH_2}")
    string(REGEX REPLACE "\\.[0-9]+$" "" name "${name}")
  endif()
  set(${name_var} "${name}" PARENT_SCOPE)
endfunction()

# One refusal for an input section that stayed in the output section KIND (data or relro).
function(elf2bas_refusal_of kind section name object message_var)
  elf2bas_source_of_object("${object}" source)
  if(kind STREQUAL "relro")
    set(what "a constant")
    if(name)
      set(what "the constant '${name}'")
    endif()
    set(message "${source}: error: ${what} holds an address (a table of function pointers or of strings), which is fixed when the block is linked and wrong wherever the interpreter stores it: fill such a table at run time (in a function, one element at a time), or keep indexes and choose with a switch")
  else()
    set(what "a variable")
    if(name)
      set(what "the variable '${name}'")
    endif()
    string(REGEX MATCH "^\\.[a-z]+" kind_of_data "${section}")
    set(message "${source}: error: ${what} is writable data (${kind_of_data}), which cannot go into a BASIC block: make it const, or a local variable")
  endif()
  set(${message_var} "${message}" PARENT_SCOPE)
endfunction()

# The symbols of the linked file ELF that lie in ADDRESS .. ADDRESS + SIZE, in NAMES_VAR.
function(elf2bas_symbols_within nm elf address size names_var)
  set(names)
  if(nm)
    execute_process(COMMAND "${nm}" --defined-only "${elf}" OUTPUT_VARIABLE listing
      RESULT_VARIABLE listed ERROR_QUIET)
    if(listed EQUAL 0)
      math(EXPR first "${address}")
      math(EXPR end "${address} + ${size}")
      string(REPLACE "\n" ";" listing "${listing}")
      foreach(line IN LISTS listing)
        if(line MATCHES "^([0-9a-fA-F]+) [bBdDrRsSgG] ([^ ]+)$")
          set(name "${CMAKE_MATCH_2}")
          set(hex "${CMAKE_MATCH_1}")
          # nm sign-extends a MIPS address to 64 bits: the low 32 are the address.
          string(REGEX REPLACE "^[fF]{8}([0-9a-fA-F]{8})$" "\\1" hex "${hex}")
          math(EXPR at "0x${hex}")
          if(at GREATER_EQUAL first AND at LESS end AND NOT name MATCHES "^[$.]")
            string(REGEX REPLACE "\\.[0-9]+$" "" name "${name}")
            list(APPEND names "${name}")
          endif()
        endif()
      endforeach()
    endif()
  endif()
  if(NOT names)
    set(names "")
  endif()
  set(${names_var} "${names}" PARENT_SCOPE)
endfunction()

# One refusal per object of a kept input section, appended to MESSAGES_VAR.
function(elf2bas_refuse_section kind section address size object nm elf messages_var)
  set(messages ${${messages_var}})
  if(NOT size MATCHES "^0x0+$")
    elf2bas_object_of_section("${section}" names)
    if(NOT names)
      elf2bas_symbols_within("${nm}" "${elf}" "${address}" "${size}" names)
    endif()
    if(NOT names)
      set(names "-")
    endif()
    foreach(name IN LISTS names)
      if(name STREQUAL "-")
        set(name "")
      endif()
      elf2bas_refusal_of("${kind}" "${section}" "${name}" "${object}" message)
      list(APPEND messages "${message}")
    endforeach()
  endif()
  set(${messages_var} "${messages}" PARENT_SCOPE)
endfunction()

# The refusals that the map file MAP of the linked file ELF shows, one message each, in
# MESSAGES_VAR; NM lists the symbols of ELF.
function(elf2bas_refusals_in_map map elf nm messages_var)
  elf2bas_lines_of("${map}" lines)
  set(messages)
  set(in_memory_map FALSE)
  set(kind "")
  set(pending "")
  set(entry "[ \t]+(0x[0-9a-fA-F]+)[ \t]+(0x[0-9a-fA-F]+)[ \t]+([^ \t].*)$")
  foreach(line IN LISTS lines)
    if(line MATCHES "^Linker script and memory map")
      set(in_memory_map TRUE)
    elseif(NOT in_memory_map)
    elseif(line MATCHES "^([.][^ \t]+)")
      # An output section starts.
      set(kind "")
      if(CMAKE_MATCH_1 STREQUAL ".data.rel.ro")
        set(kind "relro")
      elseif(CMAKE_MATCH_1 STREQUAL ".data")
        set(kind "data")
      endif()
      set(pending "")
    elseif(kind AND line MATCHES "^ ([.][^ \t]+|COMMON)${entry}")
      elf2bas_refuse_section("${kind}" "${CMAKE_MATCH_1}" "${CMAKE_MATCH_2}" "${CMAKE_MATCH_3}"
        "${CMAKE_MATCH_4}" "${nm}" "${elf}" messages)
      set(pending "")
    elseif(kind AND line MATCHES "^ ([.][^ \t]+|COMMON)$")
      # A long section name: its address, size and object follow on the next line.
      set(pending "${CMAKE_MATCH_1}")
    elseif(kind AND pending AND line MATCHES "^${entry}")
      elf2bas_refuse_section("${kind}" "${pending}" "${CMAKE_MATCH_1}" "${CMAKE_MATCH_2}"
        "${CMAKE_MATCH_3}" "${nm}" "${elf}" messages)
      set(pending "")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES messages)
  set(${messages_var} "${messages}" PARENT_SCOPE)
endfunction()

# The link command with its output moved to OUTPUT, the data checks off and a map file MAP.
function(elf2bas_inspection_link command output map inspection_var)
  set(result)
  set(next_is_output FALSE)
  foreach(argument IN LISTS command)
    if(next_is_output)
      list(APPEND result "${output}")
      set(next_is_output FALSE)
    else()
      list(APPEND result "${argument}")
      if(argument STREQUAL "-o")
        set(next_is_output TRUE)
      endif()
    endif()
  endforeach()
  list(APPEND result "-Wl,--defsym=__elf2bas_inspect=1" "-Wl,-Map=${map}")
  set(${inspection_var} "${result}" PARENT_SCOPE)
endfunction()

# Runs the link COMMAND; when it fails, names each variable and table that made it fail, and
# ends the script with the failure.
function(elf2bas_link_or_explain command)
  execute_process(COMMAND ${command} RESULT_VARIABLE linked)
  if(linked EQUAL 0)
    return()
  endif()
  list(FIND command "-o" at_output)
  if(at_output GREATER_EQUAL 0)
    math(EXPR at_output "${at_output} + 1")
    list(GET command ${at_output} elf)
    set(inspected "${elf}.refused")
    elf2bas_inspection_link("${command}" "${inspected}" "${inspected}.map" inspection)
    execute_process(COMMAND ${inspection} RESULT_VARIABLE inspected_result OUTPUT_QUIET ERROR_QUIET)
    if(EXISTS "${inspected}.map")
      # The compiler driver knows its own nm.
      list(GET command 0 driver)
      execute_process(COMMAND "${driver}" -print-prog-name=nm OUTPUT_VARIABLE nm
        OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      elf2bas_refusals_in_map("${inspected}.map" "${inspected}" "${nm}" messages)
      foreach(message IN LISTS messages)
        elf2bas_text_of("${message}" message)
        message("${message}")
      endforeach()
    endif()
    file(REMOVE "${inspected}" "${inspected}.map")
  endif()
  cmake_language(EXIT 1)
endfunction()
