/*
 * elf2bas/position.h - constant data that a MIPS block finds wherever it is loaded.
 *
 * The interpreter runs a block from wherever it stored the program, never from the address the
 * block was linked for. MIPS code built with -fno-pic reaches its constants through their link
 * addresses (a lui/addiu pair), which point into the interpreter's own memory once the block
 * lies elsewhere. ELF2BAS_RUNTIME(address) gives the run-time address of a constant instead:
 *
 *     #include <elf2bas/position.h>
 *     static const long long table[8] = { ... };
 *     static const char banner[] = "Made by elf2bas";
 *     const long long *t = ELF2BAS_RUNTIME(table);      an array stands for its first element
 *     const char *b = ELF2BAS_RUNTIME(banner);
 *     const struct point *p = ELF2BAS_RUNTIME(&origin); any other object by its address
 *
 * The address must be a constant: a static or global object, or one of its elements. The result
 * has the type of the address (an array's element pointer for an array). It costs five
 * instructions and a call-free bal, which clobbers $ra (the compiler saves it as for a call).
 *
 * How: bal leaves the run-time address of the word after its delay slot in $ra; that word holds
 * the distance from itself to the constant, which the linker fills in (R_MIPS_PC32), and which is
 * the same wherever the block and its constants are loaded together.
 *
 * On ARM (-fPIE) the compiler already reaches constants relative to the program counter; there
 * the macro gives the address unchanged, so the same C builds for both.
 * Compile with -I <this folder's parent>, e.g. -I kit/include.
 */
#ifndef ELF2BAS_POSITION_H
#define ELF2BAS_POSITION_H

#if defined(__mips__)
#define ELF2BAS_RUNTIME(address)                                                        \
    __extension__({                                                                     \
        __typeof__(&*(address)) elf2bas_at_;                                            \
        __asm__(".set push\n\t.set noreorder\n\t"                                       \
                "bal 1f\n\t"                                                            \
                "nop\n\t"                                                               \
                ".word %1 - .\n"                                                        \
                "1:\tlw %0, 0($31)\n\t"                                                \
                "addu %0, %0, $31\n\t"                                                  \
                ".set pop"                                                              \
                : "=&r"(elf2bas_at_)                                                    \
                : "i"(&*(address))                                                      \
                : "$31");                                                               \
        elf2bas_at_;                                                                    \
    })
#else
#define ELF2BAS_RUNTIME(address) (&*(address))
#endif

#endif
