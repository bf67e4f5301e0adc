/*
 * The exponential's reduction and evaluation, shared by exp.c and pow.c (where it is inline in
 * the common case).
 */
#ifndef ELF2BAS_MATH_EXP_KERNEL_H
#define ELF2BAS_MATH_EXP_KERNEL_H

#include "math_dd.h"

/* {relative rounding error, 2^(j/64) rounded}: in exp.c */
extern const double __elf2bas_exp_table[64][2] __attribute__((visibility("hidden")));

#define EXP_SHIFT 0x1.8p52               /* adding it rounds to an integer, found in the low bits */
#define EXP_64_OVER_LN2 0x1.71547652b82fep+6
#define EXP_LN2_64_HI 0x1.62e42fef80000p-7 /* 35 bits: k * it is exact for |k| < 2^18 */
#define EXP_LN2_64_LO 0x1.1cf79abc9e3b4p-42
#define EXP_P2 0x1.ffffffffff511p-2
#define EXP_P3 0x1.5555555555236p-3
#define EXP_P4 0x1.55556ba388635p-5
#define EXP_P5 0x1.11111dd009952p-7
/* The same to 2^-54 of itself, which expm1 needs near 0 (where it is r + r^2 q(r)) */
#define EXPM1_Q2 0x1.0000000000000p-1
#define EXPM1_Q3 0x1.5555555554d86p-3
#define EXPM1_Q4 0x1.555555555516ep-5
#define EXPM1_Q5 0x1.111120ffc7c40p-7
#define EXPM1_Q6 0x1.6c16d15acd5e3p-10
#define EXP_OVERFLOW 0x1.62e42fefa39efp+9  /* the largest x with e^x below the largest double */
#define EXP_UNDERFLOW 0x1.74910d52d3052p+9 /* beyond -it, e^x is below half the smallest subnormal */

/* k = round(x * 64 / ln2) and r = x + tail - k ln2/64. */
static inline int32_t exp_reduce(double x, double tail, double *r)
{
    double shifted = x * EXP_64_OVER_LN2 + EXP_SHIFT;
    int32_t k = (int32_t)(uint32_t)m64_bits(shifted);
    double kd = shifted - EXP_SHIFT;
    *r = (x - kd * EXP_LN2_64_HI) - kd * EXP_LN2_64_LO + tail;
    return k;
}

/* e^r - 1 - r over r^2. */
static inline double exp_polynomial(double r, double r2)
{
    return (EXP_P2 + r * EXP_P3) + r2 * (EXP_P4 + r * EXP_P5);
}

/* 2^(k/64) e^r, and in *lo (when asked) what the rounded result lacks; in_range says that
   the caller knows |k/64| below 1000, so that the scale needs no test. */
static inline double exp_finish(int32_t k, double r, double *lo, int in_range)
{
    int j = k & 63;
    int32_t scale = k >> 6;
    double r2 = r * r;
    /* A result in two parts (for sinh and cosh, where it cancels) takes expm1's more exact
       polynomial. */
    double q = lo ? (EXPM1_Q2 + r * EXPM1_Q3) + r2 * (EXPM1_Q4 + r * EXPM1_Q5 + r2 * EXPM1_Q6) : exp_polynomial(r, r2);
    double tmp = __elf2bas_exp_table[j][0] + (r + r2 * q);
    uint64_t t = m64_bits(__elf2bas_exp_table[j][1]);
    /* Below 2^-1010 the product s tmp would lose bits to the subnormal range. */
    if (!in_range && (scale < -1010 || scale > 1022)) {
        /* Near the ends of the range: computed at a scale inside it, then scaled by the rest
           of 2^scale, which is exact for a normal result. A subnormal one is rounded first on
           its own grid, which in the scaled result is the last place of 1: 1 + y rounds
           there, once, with y's rounding error added back. */
        if (lo)
            *lo = 0;
        if (scale > 0) {
            double s = m64_value(t + ((uint64_t)(scale - 1) << 52));
            return (s + s * tmp) * 2.0;
        }
        double s = m64_value(t + ((uint64_t)(int64_t)(scale + 1022) << 52));
        double p = s * tmp;
        double y = s + p;
        if (m64_bits(y) < 0x3FF0000000000000u) {
            double y_lo = p - (y - s);
            double one_y, one_y_lo;
            dd_fast_two_sum(1.0, y, &one_y, &one_y_lo);
            y = (one_y + (one_y_lo + y_lo)) - 1.0;
        }
        return y * 0x1p-1022;
    }
    double s = m64_value(t + ((uint64_t)(int64_t)scale << 52));
    double product = s * tmp;
    double y = s + product;
    if (lo)
        *lo = product - (y - s);
    return y;
}

#endif
