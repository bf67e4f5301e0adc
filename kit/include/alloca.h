/*
 * <alloca.h> for blocks: memory on the stack, freed when the function returns. It is the only
 * memory a block can take at run time; the interpreter's stack is small, so ask for little.
 */
#ifndef ELF2BAS_ALLOCA_H
#define ELF2BAS_ALLOCA_H

#include <stddef.h>

#undef alloca
#define alloca(size) __builtin_alloca(size)

#endif
