/*
 * What the trigonometric functions share: the reduction of an argument to a remainder within
 * pi/4 of a multiple of pi/2, the sine, cosine and tangent polynomials on that remainder, the
 * arctangent kernel on [0, 1]; the exact products they rely on are the double-double ones.
 *
 * A remainder is carried as a sum hi + lo of two doubles, lo below half an ulp of hi: near a
 * multiple of pi/2 the remainder of a double can be as small as 2^-61 of the argument, and
 * its leading bits alone would lose the result's last bits.
 */
#ifndef ELF2BAS_TRIG_KERNELS_H
#define ELF2BAS_TRIG_KERNELS_H

#include <stdint.h>

#include "math_dd.h"

/* A double's two words, the sign and exponent in the high one (little-endian on every target
 * and on the host). A union, not memcpy: a block has no memcpy to count on. */
typedef union {
    double value;
    struct {
        uint32_t low, high;
    } word;
} elf2bas_double_words;

static inline uint32_t elf2bas_high_word(double x)
{
    elf2bas_double_words w = {x};
    return w.word.high;
}

static inline uint32_t elf2bas_low_word(double x)
{
    elf2bas_double_words w = {x};
    return w.word.low;
}

static inline double elf2bas_from_words(uint32_t high, uint32_t low)
{
    elf2bas_double_words w;
    w.word.high = high;
    w.word.low = low;
    return w.value;
}

/* Adding this to a double below 2^51 in magnitude rounds it to an integer (to nearest, ties
 * to even), which the low word then holds: no conversion to int, which on MM+ is a call. */
#define ELF2BAS_ROUNDING_SHIFTER 0x1.8p52

/* Cody and Waite's reduction holds while k * (a part of pi/2) is exact; past that, or where the
 * remainder comes too close to zero, Payne and Hanek's. */
#define ELF2BAS_REDUCTION_LIMIT_HIGH 0x41300000u /* high word of 2^20 */

/* pi/2 in three parts: the first two of 33 bits, so that k * part is exact for k < 2^20. */
#define ELF2BAS_PIO2_PART1 0x1.921fb54400000p+0
#define ELF2BAS_PIO2_PART2 0x1.0b4611a600000p-34
#define ELF2BAS_PIO2_PART3 0x1.3198a2e037073p-69
#define ELF2BAS_INVERSE_PIO2 0x1.45f306dc9c883p-1

/* pi/2, pi and pi/4 as hi + lo. */
#define ELF2BAS_PIO2_HIGH 0x1.921fb54442d18p+0
#define ELF2BAS_PIO2_LOW 0x1.1a62633145c07p-54
#define ELF2BAS_PI_HIGH 0x1.921fb54442d18p+1
#define ELF2BAS_PI_LOW 0x1.1a62633145c07p-53
#define ELF2BAS_PIO4_HIGH 0x1.921fb54442d18p-1
#define ELF2BAS_PIO4_LOW 0x1.1a62633145c07p-55
#define ELF2BAS_3PIO4 0x1.2d97c7f3321d2p+1

/* x (finite, any size) as k * pi/2 + remainder[0] + remainder[1]; gives k modulo 4. */
int __elf2bas_reduce_pio2_huge(double x, double remainder[2]);

/* The same for |x| < 2^20, inline: Cody and Waite's three parts of pi/2. */
static inline int elf2bas_reduce_pio2(double x, double remainder[2])
{
    double shifted = x * ELF2BAS_INVERSE_PIO2 + ELF2BAS_ROUNDING_SHIFTER;
    int quadrant = (int)elf2bas_low_word(shifted);
    double k = shifted - ELF2BAS_ROUNDING_SHIFTER;
    double y = x - k * ELF2BAS_PIO2_PART1; /* exact */
    double w = k * ELF2BAS_PIO2_PART2;     /* exact */
    double high = y - w;
    double back = high - y;
    double low = ((y - (high - back)) - (w + back)) - k * ELF2BAS_PIO2_PART3;
    double sum = high + low;
    /* Within 2^-30 of a multiple of pi/2 the three parts are too short (k is never 0 here:
     * the callers take |x| < pi/4 as it is). */
    if ((elf2bas_high_word(sum) & 0x7fffffffu) < 0x3e100000u)
        return __elf2bas_reduce_pio2_huge(x, remainder);
    remainder[0] = sum;
    remainder[1] = low - (sum - high);
    return quadrant & 3;
}

/* A float's reduction needs less: the float's 24 bits times k < 2^20 leave the first part exact,
 * and the rest of pi/2 in one double is close enough for a float's result. */
#define ELF2BAS_PIO2_REST 0x1.0b4611a626331p-34

static inline int elf2bas_reduce_pio2_float(float x, double *remainder)
{
    double xd = x;
    if ((m32_bits(x) & 0x7fffffffu) >= 0x49800000u) { /* 2^20 */
        double r[2];
        int quadrant = __elf2bas_reduce_pio2_huge(xd, r);
        *remainder = r[0] + r[1];
        return quadrant;
    }
    double shifted = xd * ELF2BAS_INVERSE_PIO2 + ELF2BAS_ROUNDING_SHIFTER;
    double k = shifted - ELF2BAS_ROUNDING_SHIFTER;
    *remainder = (xd - k * ELF2BAS_PIO2_PART1) - k * ELF2BAS_PIO2_REST;
    return (int)elf2bas_low_word(shifted) & 3;
}

/* atan of t = hi + lo, 0 <= t <= 1, as a sum result + *low_out. */
double __elf2bas_atan_kernel(double high, double low, double *low_out);

#endif
