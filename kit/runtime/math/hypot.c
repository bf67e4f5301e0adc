/*
 * hypot and hypotf: sqrt(a^2 + b^2) with the squares and their sum as double-doubles and the
 * root corrected by a Newton step on the exact residual, scaled by powers of two where a^2
 * would overflow or b^2 underflow; the result is its one rounding and about 2^-100.
 * hypotf computes in double and rounds once.
 */
#include "../names.h"

#include <math.h>

#include "math_dd.h"

double (hypot)(double x, double y)
{
    uint64_t a_bits = m64_bits(x) & ~M64_SIGN, b_bits = m64_bits(y) & ~M64_SIGN;
    if (a_bits == M64_EXPONENT || b_bits == M64_EXPONENT) /* an infinity wins over a NaN */
        return m64_value(M64_EXPONENT);
    if (a_bits > M64_EXPONENT || b_bits > M64_EXPONENT)
        return x + y;
    if (a_bits < b_bits) {
        uint64_t larger = b_bits;
        b_bits = a_bits;
        a_bits = larger;
    }
    double a = m64_value(a_bits), b = m64_value(b_bits);
    /* b below 2^-60 of a adds less than a quarter ulp; b = 0 among them */
    if (m64_field(a_bits) - m64_field(b_bits) > 60 || b_bits == 0)
        return a + b;
    double scale = 1.0, unscale = 1.0;
    if (a_bits > 0x5F30000000000000u) { /* a > 2^500 */
        scale = 0x1p-600;
        unscale = 0x1p600;
    } else if (b_bits < 0x20B0000000000000u) { /* b < 2^-500 */
        scale = 0x1p600;
        unscale = 0x1p-600;
    }
    a *= scale;
    b *= scale;
    double a2, a2_lo, b2, b2_lo, h, h_lo, s, s_lo;
    dd_two_product(a, a, &a2, &a2_lo);
    dd_two_product(b, b, &b2, &b2_lo);
    dd_fast_two_sum(a2, b2, &h, &h_lo);
    dd_sqrt(h, h_lo + (a2_lo + b2_lo), &s, &s_lo);
    if (unscale < 1.0 && s < 0x1p-422) {
        /* A subnormal result: rounded once on its own grid, which in the scaled result is
           the last place of 2^-422, by adding that power of two (and s_lo after it). */
        double t, t_lo;
        dd_fast_two_sum(0x1p-422, s, &t, &t_lo);
        return ((t + (t_lo + s_lo)) - 0x1p-422) * unscale;
    }
    return (s + s_lo) * unscale;
}

float (hypotf)(float x, float y) { return (float)(hypot)((double)x, (double)y); }
