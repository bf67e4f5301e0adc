/*
 * <stdlib.h> for blocks: the part that needs no operating system. A block has no heap, no exit
 * and no environment: the interpreter owns the memory and the program's end.
 */
#ifndef ELF2BAS_STDLIB_H
#define ELF2BAS_STDLIB_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

int abs(int value);
long labs(long value);
long long llabs(long long value);

#ifdef __cplusplus
}
#endif

#endif
