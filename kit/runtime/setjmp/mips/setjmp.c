/*
 * setjmp and longjmp for the MM+ (MIPS32, soft float: no FPU registers to keep).
 *
 * The jmp_buf holds what a function must keep for its caller: $s0 to $s8 ($s7 is the kit's
 * pointer to the entry's frame, the same all through a call of the block, kept like the rest),
 * $gp (the kit's entry sets it to where the block runs), $sp and $ra (the return address into
 * setjmp's caller). longjmp loads them all and returns from setjmp a second time, with the
 * value it was given (1 for 0). Nothing here reaches data or calls, so the compile step leaves
 * it as it is. Written as assembly in a C file, so that it builds with the block's C flags and
 * needs no assembler language in the project.
 */
#include "../../names.h"

__asm__(
    ".section .text.setjmp,\"ax\",@progbits\n\t"
    ".align 2\n\t"
    ".globl setjmp\n\t"
    ".hidden setjmp\n\t"
    ".type setjmp, @function\n\t"
    ".set push\n\t"
    ".set noreorder\n\t"
    ".set nomacro\n"
    "setjmp:\n\t"
    "sw $16, 0($4)\n\t"
    "sw $17, 4($4)\n\t"
    "sw $18, 8($4)\n\t"
    "sw $19, 12($4)\n\t"
    "sw $20, 16($4)\n\t"
    "sw $21, 20($4)\n\t"
    "sw $22, 24($4)\n\t"
    "sw $23, 28($4)\n\t"
    "sw $30, 32($4)\n\t"
    "sw $28, 36($4)\n\t"
    "sw $29, 40($4)\n\t"
    "sw $31, 44($4)\n\t"
    "jr $31\n\t"
    "move $2, $0\n\t"
    ".set pop\n\t"
    ".size setjmp, . - setjmp\n\t"
    "\n\t"
    ".section .text.longjmp,\"ax\",@progbits\n\t"
    ".align 2\n\t"
    ".globl longjmp\n\t"
    ".hidden longjmp\n\t"
    ".type longjmp, @function\n\t"
    ".set push\n\t"
    ".set noreorder\n\t"
    ".set nomacro\n"
    "longjmp:\n\t"
    "lw $16, 0($4)\n\t"
    "lw $17, 4($4)\n\t"
    "lw $18, 8($4)\n\t"
    "lw $19, 12($4)\n\t"
    "lw $20, 16($4)\n\t"
    "lw $21, 20($4)\n\t"
    "lw $22, 24($4)\n\t"
    "lw $23, 28($4)\n\t"
    "lw $30, 32($4)\n\t"
    "lw $28, 36($4)\n\t"
    "lw $29, 40($4)\n\t"
    "lw $31, 44($4)\n\t"
    /* The value, or 1 where it is 0: $3 is 1 exactly when $5 is 0. */
    "sltiu $3, $5, 1\n\t"
    "jr $31\n\t"
    "addu $2, $5, $3\n\t"
    ".set pop\n\t"
    ".size longjmp, . - longjmp\n\t"
    ".text");
