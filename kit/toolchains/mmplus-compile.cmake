# The compile step of the MM+ toolchain file: a compiler launcher, run as
#   cmake -P mmplus-compile.cmake -- <compiler> <flags...> -o <object> -c <source.c>
# (toolchains/mmplus.cmake sets it as CMAKE_C_COMPILER_LAUNCHER; by hand, put the same in front
# of your compile command).
#
# The block runs wherever the interpreter stores it, and MIPS32 code has no pc-relative way to
# reach data. The compiler reaches small constants through $gp (-G 65536), which the kit's
# entry sets to where the block runs; what it still reaches through a lui/addiu pair of link
# addresses (string literals, large tables, a table defined in another file, function
# addresses) is turned here into the same $gp-relative form:
#   lui   $2,%hi(sym+8)          ->  addiu $2,$28,%gp_rel(sym)
#   lw    $3,%lo(sym+8)($2)      ->  lw    $3,8($2)
# The register then holds the run-time address of sym itself, so each %lo becomes the offset
# from sym. The compiler pairs a %hi with %lo of the same symbol only, which makes this exact.
#
# A word of constant data that holds an address (a table of function pointers or of strings)
# cannot be made right without a loader. Such a constant moves into a section .data.rel.ro.NAME,
# which the linker script refuses when it is still in the block after --gc-sections; the
# kit's link step then names it and its C file. A table in a function the block never calls
# costs nothing.
#
# A call through a pointer may go into the interpreter, whose code needs the interpreter's $gp:
#   jalr  $2                     ->  jal   __elf2bas_call_2
# which entry/mmplus_call.S, added for each register so used, tells from a call into the block.
#
# The C file that defines main (renamed __elf2bas_main by -Dmain=__elf2bas_main) gets the
# kit's entry, entry/mmplus_entry.S, which becomes the block's main.
#
# The rewritten assembly stays beside the object, as OBJECT.s, to be read when a block does not
# do what its C says. Any other source (assembly, a preprocessed file) is compiled as the
# command says.
cmake_minimum_required(VERSION 3.21)
include("${CMAKE_CURRENT_LIST_DIR}/launcher-command.cmake")

set(elf2bas_entry "${CMAKE_CURRENT_LIST_DIR}/../entry/mmplus_entry.S")
set(elf2bas_call "${CMAKE_CURRENT_LIST_DIR}/../entry/mmplus_call.S")
set(elf2bas_gp_marker "__elf2bas_gp_used")
set(elf2bas_renamed_main "__elf2bas_main")
set(elf2bas_symbol "[A-Za-z_.$][A-Za-z0-9_.$]*")

# One line of code, rewritten into LINE_VAR; sets USES_GP_VAR when the line reaches data
# through $gp, and adds the register of a call through a pointer to CALLS_VAR.
function(elf2bas_rewrite_code line line_var uses_gp_var calls_var)
  if(line MATCHES "^([ \t]*)jalr([ \t]+)([$]31,)?[$]([0-9]+)[ \t]*$")
    set(register "${CMAKE_MATCH_4}")
    set(line "${CMAKE_MATCH_1}jal${CMAKE_MATCH_2}__elf2bas_call_${register}")
    set(calls ${${calls_var}} ${register})
    list(REMOVE_DUPLICATES calls)
    set(${calls_var} "${calls}" PARENT_SCOPE)
    set(${uses_gp_var} TRUE PARENT_SCOPE)
  endif()
  if(line MATCHES "^([ \t]*)lui([ \t]+)([$][0-9a-z]+),%hi\\((${elf2bas_symbol})([+-][0-9]+)?\\)(.*)$")
    set(line "${CMAKE_MATCH_1}addiu${CMAKE_MATCH_2}${CMAKE_MATCH_3},$28,%gp_rel(${CMAKE_MATCH_4})${CMAKE_MATCH_6}")
  endif()
  if(line MATCHES "%lo\\(")
    string(REGEX REPLACE "%lo\\(${elf2bas_symbol}\\+([0-9]+)\\)" "\\1" line "${line}")
    string(REGEX REPLACE "%lo\\(${elf2bas_symbol}-([0-9]+)\\)" "-\\1" line "${line}")
    string(REGEX REPLACE "%lo\\(${elf2bas_symbol}\\)" "0" line "${line}")
  endif()
  if(line MATCHES "%gp_rel\\(|[$]28|[$]gp")
    set(${uses_gp_var} TRUE PARENT_SCOPE)
  endif()
  set(${line_var} "${line}" PARENT_SCOPE)
endfunction()

# The section line of a constant that holds an address: the name the linker script refuses.
function(elf2bas_address_section label line_var)
  if(NOT label OR label MATCHES "^[$]")
    set(label "elf2bas_table")
  endif()
  set(${line_var} "\t.section\t.data.rel.ro.${label},\"aw\",@progbits" PARENT_SCOPE)
endfunction()

# The section a directive line switches to, or "" when the line switches none.
function(elf2bas_section_of line section_var)
  set(section "")
  if(line MATCHES "^[ \t]*\\.section[ \t]+([^ \t].*)$")
    set(section "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^[ \t]*(\\.(text|data|rdata|sdata|bss))[ \t]*$")
    set(section "${CMAKE_MATCH_1}")
  endif()
  set(${section_var} "${section}" PARENT_SCOPE)
endfunction()

function(elf2bas_rewrite source assembly)
  elf2bas_lines_of("${assembly}" lines)
  set(output "")
  set(uses_gp FALSE)
  set(defines_main FALSE)
  set(calls "")
  set(label "")
  set(section "")
  # Where the current section's line lies in the output, to be renamed for a table of
  # addresses.
  set(section_at -1)
  set(section_line "")
  foreach(line IN LISTS lines)
    elf2bas_section_of("${line}" switched)
    if(switched)
      set(section "${switched}")
    endif()
    # The assembler gives every .sdata section the write flag, so small constants would look
    # like variables to the linker: they move to .rodata sections of their own. Plain .sdata
    # holds only the compiler's own constants (-fdata-sections gives every variable a section
    # of its own).
    set(literals FALSE)
    if(section MATCHES "^\\.sdata(,|$)")
      set(literals TRUE)
    endif()
    if(switched AND literals)
      set(line "\t.section\t.rodata.elf2bas_literals,\"a\",@progbits")
    elseif(switched AND switched MATCHES "^\\.sdata(\\.[^,]*),\"a\"")
      set(line "\t.section\t.rodata.elf2bas_small${CMAKE_MATCH_1},\"a\",@progbits")
    elseif(line MATCHES "^(${elf2bas_symbol}):")
      set(label "${CMAKE_MATCH_1}")
      if(literals AND NOT label MATCHES "^[$]LC")
        elf2bas_fail("${source}" "the variable '${label}' is writable data, which cannot go into a BASIC block: make it const, or a local variable")
      endif()
    elseif(line MATCHES "^[ \t]*\\.globl[ \t]+${elf2bas_renamed_main}[ \t]*$")
      set(defines_main TRUE)
    elseif(line MATCHES "^[ \t]*\\.word[ \t]+(${elf2bas_symbol})([+-][0-9]+)?[ \t]*$")
      # Writable data is refused as such; a constant (alloc-only flags) moves to the refused
      # section, once.
      if(section_at GREATER_EQUAL 0 AND section MATCHES ",\"a\"|^\\.(rdata|rodata)")
        elf2bas_address_section("${label}" renamed)
        string(LENGTH "${section_line}" old_length)
        math(EXPR after "${section_at} + ${old_length}")
        string(SUBSTRING "${output}" 0 ${section_at} before_line)
        string(SUBSTRING "${output}" ${after} -1 after_line)
        set(output "${before_line}${renamed}${after_line}")
        set(section ".data.rel.ro.${label}")
        set(section_at -1)
      endif()
    elseif(NOT line MATCHES "^[ \t]*[.#]")
      # An instruction: directives (a string literal's text among them) and comments stay.
      elf2bas_rewrite_code("${line}" line uses_gp calls)
    endif()
    if(switched)
      string(LENGTH "${output}" section_at)
      set(section_line "${line}")
    endif()
    string(APPEND output "${line}\n")
  endforeach()
  if(uses_gp)
    # In a JOIN build nothing sets $gp: the linker script refuses the marker there.
    string(APPEND output "\t.weak\t${elf2bas_gp_marker}\n\t${elf2bas_gp_marker} = 1\n")
  endif()
  if(calls)
    file(READ "${elf2bas_call}" call)
    foreach(register IN LISTS calls)
      # A scratch register that is not the one the call goes through.
      set(scratch 24)
      if(register STREQUAL "24")
        set(scratch 25)
      endif()
      string(REPLACE "@N@" "${register}" through "${call}")
      string(REPLACE "@S@" "${scratch}" through "${through}")
      string(APPEND output "${through}")
    endforeach()
  endif()
  if(defines_main)
    file(READ "${elf2bas_entry}" entry)
    string(APPEND output "${entry}")
  endif()
  elf2bas_text_of("${output}" output)
  file(WRITE "${assembly}" "${output}")
endfunction()

elf2bas_launched_command(command)
elf2bas_compiled_files("${command}" source object)
if(NOT source MATCHES "\\.c$")
  elf2bas_run(${command})
  return()
endif()

set(assembly "${object}.s")
elf2bas_command_for(to_assembly "${source}" "${assembly}" -S ${command})
elf2bas_run(${to_assembly})
elf2bas_rewrite("${source}" "${assembly}")
elf2bas_command_for(to_object "${assembly}" "${object}" -c ${command})
elf2bas_run(${to_object})
