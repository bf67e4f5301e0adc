# The link step of the kit's toolchain files: a linker launcher, run as
#   cmake -P block-link.cmake -- <link command...>
# (block-flags.cmake sets it as CMAKE_C_LINKER_LAUNCHER). It links as the command says; a link
# that the linker script refuses for writable data or a table of addresses is explained with
# the name of each such variable or table and its C file (link-refusals.cmake).
cmake_minimum_required(VERSION 3.21)

include("${CMAKE_CURRENT_LIST_DIR}/launcher-command.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/link-refusals.cmake")
elf2bas_launched_command(command)
elf2bas_link_or_explain("${command}")
