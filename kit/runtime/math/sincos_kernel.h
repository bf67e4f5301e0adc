/*
 * The sine and cosine of a remainder hi + lo within about pi/4, and the tangent as their
 * quotient. The polynomials are near-minimax fits (Chebyshev) on [0, (pi/4)^2] in z = hi^2:
 * sin = hi + hi^3 S(z), cos = 1 - z/2 + z^2 C(z), off by less than 2^-65 of the result. What
 * rounding is left comes almost all from the last addition: each result is a leading part
 * and a tail, the tail holding the rounding errors of the leading part.
 * Inline in each function: a call and its moves of doubles would cost a tenth of a sine.
 */
#ifndef ELF2BAS_SINCOS_KERNEL_H
#define ELF2BAS_SINCOS_KERNEL_H

#include "trig_kernels.h"

static const double elf2bas_sine_coefficients[] = {-0x1.5555555555555p-3, 0x1.1111111111110p-7, -0x1.a01a01a019914p-13,
                                           0x1.71de3a545c467p-19, -0x1.ae64540b4d1f5p-26, 0x1.6121792308a6bp-33,
                                           -0x1.ab145a3afb4cdp-41};
static const double elf2bas_cosine_coefficients[] = {0x1.5555555555555p-5,  -0x1.6c16c16c16959p-10, 0x1.a01a019f4b6aap-16,
                                             -0x1.27e4fa139e45dp-22, 0x1.1eeb64821c697p-29,  -0x1.907a78f9a8549p-37};

/* sin(hi + lo) == the result + *low. Its largest rounding error would be that of the term
 * hi^3 * -1/6, about a tenth of the result near pi/4: so hi is cut into a, of 12 bits, and b,
 * a^3 times the first coefficient's leading 17 bits is exact, and only the small rest rounds. */
static inline double elf2bas_sine_parts(double high, double low, double z, double *low_out)
{
    const double *s = elf2bas_sine_coefficients;
    const double leading = -0x1.5555p-3, leading_rest = -0x1.5555555540000p-21; /* sum s[0] */
    double a = elf2bas_from_words(elf2bas_high_word(high) & 0xfffffe00u, 0);
    double b = high - a;
    double big = a * a * a * leading;
    double cube_rest = b * (z + a * (high + a)); /* hi^3 - a^3 = b (hi^2 + hi a + a^2) */
    double q = leading_rest + z * (s[1] + z * (s[2] + z * (s[3] + z * (s[4] + z * (s[5] + z * s[6])))));
    double small = (cube_rest * leading + high * z * q) + low * (1.0 - 0.5 * z);
    double sum = high + big;
    *low_out = ((high - sum) + big) + small;
    return sum;
}

/* cos(hi + lo) == *leading + the result: 1 - z/2 rounded, and the rest. */
static inline double elf2bas_cosine_tail(double high, double low, double z, double *leading)
{
    const double *c = elf2bas_cosine_coefficients;
    double half_z = 0.5 * z;
    double half_z_error = 0.5 * dd_product_error(high, high, z);
    double w = 1.0 - half_z;
    double p = c[0] + z * (c[1] + z * (c[2] + z * (c[3] + z * (c[4] + z * c[5]))));
    *leading = w;
    return ((1.0 - w) - half_z) + ((z * z * p - half_z_error) - high * low);
}

static inline double elf2bas_sin_kernel(double high, double low)
{
    double tail;
    double leading = elf2bas_sine_parts(high, low, high * high, &tail);
    return leading + tail;
}

static inline double elf2bas_cos_kernel(double high, double low)
{
    double leading;
    double tail = elf2bas_cosine_tail(high, low, high * high, &leading);
    return leading + tail;
}

/* tan = sin / cos (or -cos / sin), each known to far more than a double: one division for
 * the quotient, and its error from the exact residual numerator - quotient * denominator. */
static inline double elf2bas_tan_kernel(double high, double low, int odd)
{
    double z = high * high;
    double sine_low, cosine_high;
    double sine_high = elf2bas_sine_parts(high, low, z, &sine_low);
    double cosine_low = elf2bas_cosine_tail(high, low, z, &cosine_high);
    double n_high = sine_high, n_low = sine_low, d_high = cosine_high, d_low = cosine_low;
    if (odd) {
        n_high = cosine_high, n_low = cosine_low;
        d_high = -sine_high, d_low = -sine_low;
    }
    double denominator = d_high + d_low;
    double reciprocal = 1.0 / denominator;
    double quotient = (n_high + n_low) * reciprocal;
    double product = quotient * d_high;
    double residual = ((n_high - product) - dd_product_error(quotient, d_high, product)) + n_low -
                      quotient * d_low;
    return quotient + residual * reciprocal;
}

/* The float functions' kernels: a float needs the result to about 2^-30 only, so shorter
 * fits (degree 3 in z, off by below 2^-35) evaluated plainly in double, a third of the
 * operations, which on MM+ are each a call. */
static inline double elf2bas_sin_float_kernel(double r)
{
    double z = r * r;
    return r + r * z * (-0x1.555555545a10cp-3 + z * (0x1.11110de588d73p-7 + z * (-0x1.a0139a9386724p-13 +
                                                                                 z * 0x1.6db9d37ef9e71p-19)));
}

static inline double elf2bas_cos_float_kernel(double r)
{
    double z = r * r;
    return (1.0 - 0.5 * z) + z * z * (0x1.55555555017b7p-5 + z * (-0x1.6c16bf4e7681cp-10 + z * (0x1.a015bbcf5fc3cp-16 +
                                                                                           z * -0x1.25217f3444058p-22)));
}

#endif
