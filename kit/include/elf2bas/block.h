/*
 * elf2bas/block.h - read first by every C file that a toolchain file of the kit compiles
 * (it gives it with -include); a build by hand needs it for the same reasons.
 *
 * Under -fPIE the compiler reaches an object defined in another file through the GOT, since it
 * could come from a shared library; a block has no loader to fill the GOT in. Hidden, every
 * declaration is known to lie in the block itself, and is reached relative to the pc.
 * Functions keep their global binding, which is what makes them blocks.
 */
#pragma GCC visibility push(hidden)

/*
 * elf2bas takes the constants' section only when its flags say alloc + execute. The compiler's
 * constant sections are alloc-only; this empty executable section, which the linker scripts
 * keep inside .rodata even when --gc-sections drops what no one reaches, lends it the execute
 * flag.
 */
__asm__(".pushsection .elf2bas.executable,\"ax\",%progbits\n\t.popsection");
