/*
 * elf2bas/visibility.h - read first by every C file of a CMM2 block (the toolchain file gives
 * it with -include).
 *
 * Under -fPIE the compiler reaches an object defined in another file through the GOT, since it
 * could come from a shared library; a block has no loader to fill the GOT in. Hidden, every
 * declaration is known to lie in the block itself, and is reached relative to the pc.
 * Functions keep their global binding, which is what makes them blocks.
 */
#pragma GCC visibility push(hidden)
