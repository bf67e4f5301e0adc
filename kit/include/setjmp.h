/*
 * <setjmp.h> for blocks: setjmp and longjmp, in the kit's runtime for each target, so that a
 * parser can leave deep recursion in one step. A jmp_buf holds every register that a function
 * must keep for its caller: on CMM2 r4 to r11, sp, lr and the FPU's d8 to d15; on MM+ $s0 to
 * $s8 (the kit's $s7 among them), $gp, $sp and $ra. No signal mask: a block has no signals.
 * Like every C library's, longjmp may only go back to a setjmp whose function has not yet
 * returned, and the local variables that setjmp's function changes after setjmp must be
 * volatile to be trusted after the jump.
 */
#ifndef ELF2BAS_SETJMP_H
#define ELF2BAS_SETJMP_H

#include <elf2bas/refused.h>

ELF2BAS_BEGIN_DECLARATIONS

#if defined(__arm__)
/* r4-r11, sp, lr (10 words), then d8-d15 (8 double words), on a double word. */
typedef long long jmp_buf[13];
#elif defined(__mips__)
/* $s0-$s8, $gp, $sp, $ra. */
typedef long long jmp_buf[6];
#else
typedef long long jmp_buf[32];
#endif

#if defined(__GNUC__)
__attribute__((__returns_twice__))
#endif
int setjmp(jmp_buf environment);
#if defined(__GNUC__)
__attribute__((__noreturn__))
#endif
void longjmp(jmp_buf environment, int value);

ELF2BAS_END_DECLARATIONS

/* setjmp is a macro in C; it is also the function's name. */
#define setjmp setjmp

#endif
