# What an install puts where, the CMake package of elf2bas, and the packages made of an install
# (cpack): a Debian package and a .tar.gz on Linux, a .zip for Windows.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

if(WIN32)
  # The .zip is unpacked and used where it lies: the program and its README at the top.
  set(ELF2BAS_INSTALL_BINDIR .)
  set(ELF2BAS_INSTALL_DOCDIR .)
else()
  set(ELF2BAS_INSTALL_BINDIR ${CMAKE_INSTALL_BINDIR})
  set(ELF2BAS_INSTALL_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/elf2bas)
endif()
set(ELF2BAS_INSTALL_KITDIR ${CMAKE_INSTALL_DATADIR}/elf2bas)

install(TARGETS elf2bas EXPORT elf2bas-targets RUNTIME DESTINATION ${ELF2BAS_INSTALL_BINDIR})

# The kit: linker scripts, toolchain files, headers, the starter project and the CMake package.
install(DIRECTORY kit/ld kit/toolchains kit/entry kit/include kit/runtime kit/starter DESTINATION ${ELF2BAS_INSTALL_KITDIR})
install(EXPORT elf2bas-targets NAMESPACE elf2bas:: DESTINATION ${ELF2BAS_INSTALL_KITDIR}/cmake)
# The package serves cross builds for 32-bit targets as well: no check of the pointer size.
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/elf2bas-config-version.cmake
  COMPATIBILITY SameMajorVersion ARCH_INDEPENDENT)
install(FILES kit/cmake/elf2bas-config.cmake kit/cmake/elf2bas-basic.cmake kit/cmake/elf2bas-test.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/elf2bas-config-version.cmake
  DESTINATION ${ELF2BAS_INSTALL_KITDIR}/cmake)

# Who answers for the package, in Debian's "Name <address>" form; a build for a distribution
# names its own maintainer.
set(ELF2BAS_MAINTAINER "The elf2bas developers <developers@elf2bas.example>" CACHE STRING
  "The Maintainer of the Debian package and of its changelog entries")

# The README links the guides under doc/, where they lie beside it in the install as well.
install(FILES README.md CHANGELOG.md LICENSE DESTINATION ${ELF2BAS_INSTALL_DOCDIR})
install(FILES doc/user-guide.md doc/developer-guide.md DESTINATION ${ELF2BAS_INSTALL_DOCDIR}/doc)
if(NOT WIN32)
  # Debian's name for the licence, which its tools look for.
  install(FILES LICENSE DESTINATION ${ELF2BAS_INSTALL_DOCDIR} RENAME copyright)
  # The manual page, compressed as Debian keeps them (man reads both forms).
  find_program(ELF2BAS_GZIP gzip)
  if(ELF2BAS_GZIP)
    set(manual ${CMAKE_CURRENT_BINARY_DIR}/elf2bas.1.gz)
    add_custom_command(OUTPUT ${manual}
      COMMAND ${ELF2BAS_GZIP} -9 -n -c ${CMAKE_CURRENT_SOURCE_DIR}/doc/elf2bas.1 > ${manual}
      DEPENDS doc/elf2bas.1
      COMMENT "Compressing the manual page")
    add_custom_target(elf2bas_manual ALL DEPENDS ${manual})
  else()
    set(manual doc/elf2bas.1)
  endif()
  install(FILES ${manual} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  # Debian's changelog of a native package, made from CHANGELOG.md, compressed as Debian wants it.
  if(ELF2BAS_GZIP)
    set(debian_changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog)
    add_custom_command(OUTPUT ${debian_changelog}.gz
      COMMAND ${CMAKE_COMMAND} -DCHANGELOG=${CMAKE_CURRENT_SOURCE_DIR}/CHANGELOG.md -DOUTPUT=${debian_changelog}
        -DVERSION=${PROJECT_VERSION} -DMAINTAINER=${ELF2BAS_MAINTAINER}
        -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/debian-changelog.cmake
      COMMAND ${ELF2BAS_GZIP} -9 -n -f ${debian_changelog}
      DEPENDS CHANGELOG.md cmake/debian-changelog.cmake
      COMMENT "Making the Debian changelog from CHANGELOG.md"
      VERBATIM)
    add_custom_target(elf2bas_debian_changelog ALL DEPENDS ${debian_changelog}.gz)
    install(FILES ${debian_changelog}.gz DESTINATION ${ELF2BAS_INSTALL_DOCDIR})
  endif()
  install(FILES doc/elf2bas.bash-completion DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
    RENAME elf2bas)
  # zsh looks in PREFIX/share/zsh/site-functions, but Debian's zsh takes the completions of
  # packages (prefix /usr) from vendor-completions alone: the folder is chosen as the install runs,
  # for the prefix it installs to (cpack installs the .deb to /usr, the .tar.gz elsewhere).
  install(CODE "
    if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\" AND EXISTS /etc/debian_version)
      set(ELF2BAS_ZSH_FUNCTIONS ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)
    else()
      set(ELF2BAS_ZSH_FUNCTIONS ${CMAKE_INSTALL_DATADIR}/zsh/site-functions)
    endif()")
  install(FILES doc/elf2bas.zsh-completion DESTINATION \${ELF2BAS_ZSH_FUNCTIONS} RENAME _elf2bas)
  install(FILES doc/elf2bas.fish-completion DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d
    RENAME elf2bas.fish)
endif()

set(CPACK_PACKAGE_NAME elf2bas)
set(CPACK_PACKAGE_VENDOR "the elf2bas developers")
set(CPACK_PACKAGE_CONTACT "${ELF2BAS_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "turns C extensions, built as ELF files, into BASIC CSUB and CFUNCTION blocks")
# Debian shows the lines of the long description as they are: each within 80 columns.
set(CPACK_PACKAGE_DESCRIPTION "elf2bas reads a 32-bit ELF file built from C for the CMM2 (ARM) or MM+ (MIPS)
interpreter and writes its code as hexadecimal words in CSUB or CFUNCTION
blocks of BASIC text. It comes with linker scripts, CMake toolchain files, a
CMake package and a starter project for building such C.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE)
set(CPACK_RESOURCE_FILE_README ${CMAKE_CURRENT_SOURCE_DIR}/README.md)
set(CPACK_STRIP_FILES ON)
if(WIN32)
  set(CPACK_GENERATOR ZIP)
else()
  set(CPACK_GENERATOR DEB TGZ)
endif()

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
# The libraries the program links are read off the program itself (dpkg-shlibdeps, of the
# Debian package dpkg-dev); without that tool they are named here.
find_program(ELF2BAS_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(ELF2BAS_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6, libgcc-s1")
endif()
if(ELF2BAS_EMULATOR_DIR STREQUAL "unicorn")
  # The emulator library of --run, which the program loads itself, so dpkg-shlibdeps cannot see
  # it: Debian names its package after the soname, libunicorn.so.2 in libunicorn2.
  if(CPACK_DEBIAN_PACKAGE_DEPENDS)
    string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", ")
  endif()
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS "libunicorn${ELF2BAS_UNICORN_MAJOR}")
endif()
# The cross compilers and CMake are what the kit builds with; elf2bas itself runs without them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gcc-arm-none-eabi, gcc-mipsel-linux-gnu, cmake (>= 3.21)")

include(CPack)
