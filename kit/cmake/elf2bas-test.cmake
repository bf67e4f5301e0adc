# elf2bas_test(NAME <test> TARGET <target> CALL <call> EXPECT <line>... [MERGE <name> | JOIN] [CFUNCTION]
#              [STEPS <n>])
#
# Adds the CTest test <test>: elf2bas --run calls the block in an emulated CPU of the target's
# processor, stored at two addresses that are not its link address, and the lines it prints
# must be the EXPECT lines, in order; a fault, two runs that differ, or other lines fail it.
#
#   TARGET <target>  an elf2bas_basic target (the ELF file and the layout are taken from it),
#                    or an executable target of the project or the path of an ELF file, with
#                    MERGE <name> or JOIN and perhaps CFUNCTION, as elf2bas_basic takes them
#   CALL <call>      the call as BASIC writes it: "Demo 5, [1.5, 0], \"abc\"" for a CSUB,
#                    "Demo(5, [1.5, 0], \"abc\")" for a CFUNCTION; JOIN names the block
#   EXPECT <line>... what --run prints: "result = <value>" for a CFUNCTION, then
#                    "arg<n> = <value>" for every argument after the call
#   STEPS <n>        the instructions each run may take (--run-steps)
#
# The project calls enable_testing() (or include(CTest)); `ctest` in the build folder then runs
# the tests on the ELF files that the last build made; where elf2bas cannot run blocks (on
# Windows, or built without Unicorn) they are skipped. The program run is elf2bas::elf2bas, or
# ELF2BAS_EXECUTABLE when that is set. Run as a script (cmake -P) this file is the test itself.

if(CMAKE_SCRIPT_MODE_FILE)
  # The test: the file that elf2bas_test generated names the program, the options and the lines.
  include("${ELF2BAS_TEST_FILE}")
  execute_process(COMMAND "${elf2bas_program}" ${elf2bas_options} --run "${elf2bas_call}" -- "${elf2bas_elf}"
    RESULT_VARIABLE status OUTPUT_VARIABLE printed ERROR_VARIABLE problems)
  string(REPLACE "\r\n" "\n" printed "${printed}")
  string(REGEX REPLACE "\n$" "" printed "${printed}")
  if(NOT status STREQUAL "0" OR NOT printed STREQUAL elf2bas_expected)
    message("elf2bas --run '${elf2bas_call}' on ${elf2bas_elf}\nexpected:\n${elf2bas_expected}\nprinted:\n${printed}")
    if(NOT status STREQUAL "0")
      message(FATAL_ERROR "elf2bas ended with exit code ${status}:\n${problems}")
    endif()
    message(FATAL_ERROR "the lines printed are not the lines expected")
  endif()
  return()
endif()

set(_ELF2BAS_TEST_SCRIPT "${CMAKE_CURRENT_LIST_FILE}")

function(elf2bas_test)
  cmake_parse_arguments(PARSE_ARGV 0 arg "JOIN;CFUNCTION" "NAME;TARGET;CALL;MERGE;STEPS" "EXPECT")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "elf2bas_test(${arg_NAME}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  foreach(required NAME TARGET CALL)
    if(NOT DEFINED arg_${required})
      message(FATAL_ERROR "elf2bas_test(${arg_NAME}): ${required} is needed")
    endif()
  endforeach()
  if(ELF2BAS_EXECUTABLE)
    set(program "${ELF2BAS_EXECUTABLE}")
  elseif(TARGET elf2bas::elf2bas)
    set(program "$<TARGET_FILE:elf2bas::elf2bas>")
  else()
    message(FATAL_ERROR "elf2bas_test(${arg_NAME}): no elf2bas; use find_package(elf2bas) or set ELF2BAS_EXECUTABLE")
  endif()

  if(TARGET "${arg_TARGET}")
    get_target_property(elf "${arg_TARGET}" ELF2BAS_ELF)
    get_target_property(options "${arg_TARGET}" ELF2BAS_LAYOUT)
  endif()
  if(elf AND (DEFINED arg_MERGE OR arg_JOIN OR arg_CFUNCTION))
    message(FATAL_ERROR "elf2bas_test(${arg_NAME}): ${arg_TARGET} is an elf2bas_basic target, which gives the layout")
  elseif(NOT elf)
    if(DEFINED arg_MERGE AND arg_JOIN OR NOT DEFINED arg_MERGE AND NOT arg_JOIN)
      message(FATAL_ERROR "elf2bas_test(${arg_NAME}): give exactly one of MERGE <name> and JOIN, or an elf2bas_basic target")
    endif()
    if(TARGET "${arg_TARGET}")
      set(elf "$<TARGET_FILE:${arg_TARGET}>")
      if(arg_JOIN)
        _elf2bas_link_for_join("${arg_TARGET}")
      endif()
    else()
      get_filename_component(elf "${arg_TARGET}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
    endif()
    if(DEFINED arg_MERGE)
      set(options --merge "${arg_MERGE}")
    else()
      set(options --join)
    endif()
    if(arg_CFUNCTION)
      list(APPEND options --cfunction)
    endif()
  endif()
  if(DEFINED arg_STEPS)
    list(APPEND options --run-steps "${arg_STEPS}")
  endif()

  # Every text goes into the generated file in brackets, so that quotes, $ and ; stay as written.
  set(quoted_options "")
  foreach(option IN LISTS options)
    string(APPEND quoted_options " [==[${option}]==]")
  endforeach()
  list(JOIN arg_EXPECT "\n" expected)
  set(file "${CMAKE_CURRENT_BINARY_DIR}/elf2bas-test-${arg_NAME}.cmake")
  file(GENERATE OUTPUT "${file}" CONTENT
"set(elf2bas_program [==[${program}]==])
set(elf2bas_elf [==[${elf}]==])
set(elf2bas_options${quoted_options})
set(elf2bas_call [==[${arg_CALL}]==])
set(elf2bas_expected [==[${expected}]==])
")
  add_test(NAME "${arg_NAME}" COMMAND "${CMAKE_COMMAND}" "-DELF2BAS_TEST_FILE=${file}" -P "${_ELF2BAS_TEST_SCRIPT}")
  # An elf2bas that cannot run blocks (Windows, a build without Unicorn) skips the test.
  set_tests_properties("${arg_NAME}" PROPERTIES SKIP_REGULAR_EXPRESSION "--run is not in this build")
endfunction()
