/*
 * pow and powf: x^y = e^(y log x) with log x as a double-double to about 2^-69 (the logarithm
 * kernel) and y log x split exactly into its product and the product's error, which the
 * exponential kernel takes as a tail: the error of y log x stays below 2^-59 even where it is
 * near 745, and the result's error is its one rounding and a few hundredths of an ulp.
 * On CMM2 both kernels are inline in the common case (x positive and normal, |y log x| below
 * 512, where the exponential's scale needs no test); the special values, as C's Annex F gives them, are
 * out of its way. powf computes in double and rounds once.
 */
#include "../names.h"

#include <math.h>

#include "exp_kernel.h"
#include "log_kernel.h"

double __elf2bas_exp_kernel(double x, double tail, double *lo);

double __elf2bas_log_kernel(double x, double *lo);

/* 0 for a y that is no integer, 1 for an odd one, 2 for an even one; by the bits. */
static inline int integer_kind(uint64_t bits)
{
    int exponent = m64_field(bits) - 1023;
    if ((bits & ~M64_SIGN) == 0)
        return 2;
    if (exponent < 0)
        return 0;
    if (exponent > 52)
        return 2;
    uint64_t units = (uint64_t)1 << (52 - exponent);
    if (bits & (units - 1))
        return 0;
    return (bits & units) ? 1 : 2;
}

#define POW_ONE 0x3FF0000000000000u

/* Where x or y is 0, an infinity or a NaN, or x is negative: the special cases; 1 and the
   result in *result when the case is settled, 0 to go on with |x| (and *negate). */
static inline int pow_special(uint64_t xb, uint64_t yb, double x, double y, double *result, int *negate)
{
    uint64_t ax = xb & ~M64_SIGN, ay = yb & ~M64_SIGN;
    *negate = 0;
    if (ay == 0 || xb == POW_ONE) {
        *result = 1.0;
        return 1;
    }
    if (ax > M64_EXPONENT || ay > M64_EXPONENT) {
        *result = x + y;
        return 1;
    }
    int kind = integer_kind(yb);
    int y_negative = (yb & M64_SIGN) != 0;
    if (ay == M64_EXPONENT) { /* y = +-inf */
        if (ax == POW_ONE)
            *result = 1.0;
        else if ((ax < POW_ONE) == y_negative)
            *result = m64_value(M64_EXPONENT);
        else
            *result = 0;
        return 1;
    }
    uint64_t sign = (xb & M64_SIGN) && kind == 1 ? M64_SIGN : 0;
    if (ax == 0 || ax == M64_EXPONENT) { /* x = +-0 or +-inf */
        int large = ax == M64_EXPONENT;
        *result = m64_value(sign | (large != y_negative ? M64_EXPONENT : 0));
        return 1;
    }
    if (xb & M64_SIGN) {
        if (kind == 0) {
            *result = m64_value(M64_NAN);
            return 1;
        }
        *negate = kind == 1;
    }
    return 0;
}

/* e^(y log x) for positive x, given log x = log_hi + log_lo, with the sign bit `sign`; where
   y log x is beyond +-746 (or infinite), its sign alone decides between 0 and infinity. */
static inline __attribute__((always_inline)) double pow_positive(double y, double log_hi, double log_lo, uint64_t sign)
{
    double e = y * log_hi;
    double e_lo;
    uint32_t top = m64_high(e) & 0x7FFFFFFFu;
    if (top >= 0x40800000u) { /* |y log x| >= 512: the scale needs its tests, or beyond the ends */
        uint64_t e_bits = m64_bits(e);
        if ((e_bits & ~M64_SIGN) >= m64_bits(746.0))
            return m64_value(sign | ((e_bits & M64_SIGN) ? 0 : M64_EXPONENT));
        if (!(e_bits & M64_SIGN) && e > 709.8)
            return m64_value(sign | M64_EXPONENT);
        dd_two_product(y, log_hi, &e, &e_lo);
        e_lo += y * log_lo;
        return m64_value(m64_bits(__elf2bas_exp_kernel(e, e_lo, 0)) | sign);
    }
    dd_two_product(y, log_hi, &e, &e_lo);
    e_lo += y * log_lo;
#if ELF2BAS_MATH_FPU
    double r;
    int32_t k = exp_reduce(e, e_lo, &r);
    return m64_value(m64_bits(exp_finish(k, r, 0, 1)) | sign);
#else
    /* The same result: on soft float the call costs little beside the arithmetic, and the
       kernel's code comes once. */
    return m64_value(m64_bits(__elf2bas_exp_kernel(e, e_lo, 0)) | sign);
#endif
}

/* The rest of pow's domain, out of the common case's way: x negative, zero, subnormal,
   infinite or NaN, y tiny, huge, infinite or NaN. */
static __attribute__((noinline)) double pow_rare(double x, double y)
{
    uint64_t xb = m64_bits(x), yb = m64_bits(y);
    double result;
    int negate;
    if (pow_special(xb, yb, x, y, &result, &negate))
        return result;
    double ax = m64_value(xb & ~M64_SIGN);
    double log_lo;
    double log_hi = __elf2bas_log_kernel(ax, &log_lo);
    return pow_positive(y, log_hi, log_lo, negate ? M64_SIGN : 0);
}

double (pow)(double x, double y)
{
    /* The common case by the upper words alone: x positive and normal, 2^-60 <= |y| < 2^60. */
    uint64_t xb = m64_bits(x);
    uint32_t x_high = (uint32_t)(xb >> 32), y_top = m64_high(y) & 0x7FFFFFFFu;
    if (__builtin_expect(x_high - 0x00100000u < 0x7FF00000u - 0x00100000u && y_top - 0x3C300000u < 0x43B00000u - 0x3C300000u, 1)) {
        double log_lo;
#if ELF2BAS_MATH_FPU
        double log_hi = log_kernel(m64_value(xb), &log_lo, 0);
#else
        double log_hi = __elf2bas_log_kernel(x, &log_lo);
#endif
        return pow_positive(y, log_hi, log_lo, 0);
    }
    return pow_rare(x, y);
}

float (powf)(float x, float y) { return (float)(pow)((double)x, (double)y); }
