/* x raised to an integer power, which gcc calls for __builtin_powi: square and multiply, one
   multiplication per bit of the power, a division at the end for a negative power. Rounding
   happens at each multiplication, as in every powi; the result is not the correctly rounded
   power. The arithmetic is the target's own (FPU on CMM2, soft-float helpers on MM+). */
#include "names.h"

#include <stdint.h>

float __powisf2(float x, int power);
double __powidf2(double x, int power);

/* 1.0 made in a register from its bit pattern: left to itself, soft-float code would load the
   constant from memory, from a data section that the block does not reach where it runs.
   The empty asm hides the value, so that the compiler cannot fold it back into a constant. */
#define ELF2BAS_ONE(type, bits_type, bits)                                                         \
    __extension__({                                                                                \
        union {                                                                                    \
            type value;                                                                            \
            bits_type pattern;                                                                     \
        } one_;                                                                                    \
        one_.pattern = (bits);                                                                     \
        __asm__("" : "+r"(one_.pattern));                                                          \
        one_.value;                                                                                \
    })

#define ELF2BAS_POWI(type, one)                                                                    \
    unsigned remaining = power < 0 ? 0u - (unsigned)power : (unsigned)power;                       \
    type result = (one);                                                                           \
    for (; remaining; remaining >>= 1) {                                                           \
        if (remaining & 1)                                                                         \
            result *= x;                                                                           \
        x *= x;                                                                                    \
    }                                                                                              \
    return power < 0 ? (one) / result : result

float __powisf2(float x, int power)
{
    ELF2BAS_POWI(float, ELF2BAS_ONE(float, uint32_t, 0x3F800000u));
}

double __powidf2(double x, int power)
{
    ELF2BAS_POWI(double, ELF2BAS_ONE(double, uint64_t, 0x3FF0000000000000u));
}
