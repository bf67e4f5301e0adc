/*
 * setjmp and longjmp for the CMM2 (Thumb-2, hard-float ABI).
 *
 * The jmp_buf holds what a function must keep for its caller: r4 to r11, sp and lr (the
 * return address into setjmp's caller), then the FPU's d8 to d15. longjmp loads them all and
 * returns from setjmp a second time, with the value it was given (1 for 0). Thumb-2 cannot
 * store or load sp in a register list, so sp goes by way of ip, which a call may clobber.
 * Written as assembly in a C file, so that it builds with the block's C flags and needs no
 * assembler language in the project.
 */
#include "../../names.h"

__asm__(
    ".syntax unified\n\t"
    ".thumb\n\t"
    ".section .text.setjmp,\"ax\",%progbits\n\t"
    ".align 2\n\t"
    ".global setjmp\n\t"
    ".hidden setjmp\n\t"
    ".type setjmp, %function\n\t"
    ".thumb_func\n"
    "setjmp:\n\t"
    "mov ip, sp\n\t"
    "stmia r0!, {r4-r11, ip, lr}\n\t"
    "vstmia r0, {d8-d15}\n\t"
    "movs r0, #0\n\t"
    "bx lr\n\t"
    ".size setjmp, . - setjmp\n\t"
    "\n\t"
    ".section .text.longjmp,\"ax\",%progbits\n\t"
    ".align 2\n\t"
    ".global longjmp\n\t"
    ".hidden longjmp\n\t"
    ".type longjmp, %function\n\t"
    ".thumb_func\n"
    "longjmp:\n\t"
    "ldmia r0!, {r4-r11, ip, lr}\n\t"
    "mov sp, ip\n\t"
    "vldmia r0, {d8-d15}\n\t"
    "movs r0, r1\n\t"
    "it eq\n\t"
    "moveq r0, #1\n\t"
    "bx lr\n\t"
    ".size longjmp, . - longjmp\n\t"
    ".text");
