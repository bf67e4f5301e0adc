/*
 * cbrt and cbrtf. x = 2^(3q) m with m in [1, 8); t ~ m^(-1/3) from a quadratic fitted for
 * each third of the exponent (9 bits), three Newton steps t += t (1 - m t^3) / 3, which need
 * no division (17, 33 and then 53 bits), y = m t^2, and a last Newton step on y whose residual
 * y^3 - m is exact as a double-double: the result is y's one rounding and about 2^-100.
 * cbrtf computes in double and rounds once.
 */
#include "../names.h"

#include <math.h>

#include "math_dd.h"

/* (f 2^j)^(-1/3) for f in [1, 2), j = 0, 1, 2: c0 + c1 f + c2 f^2 within 2^-8.9 */
static const double cbrt_start[3][3] = {
    {0x1.622d71a47c024p+0, -0x1.e84948b3120bdp-2, 0x1.75ce4579d754fp-4},
    {0x1.191c62a4c84f7p+0, -0x1.838d95b86f944p-2, 0x1.28b097f1fd704p-4},
    {0x1.be3c5749f32adp-1, -0x1.3399dfddb3bcep-2, 0x1.d6f73a14bfed2p-5},
};

double (cbrt)(double x)
{
    uint64_t bits = m64_bits(x);
    uint64_t magnitude = bits & ~M64_SIGN;
    if (magnitude == 0 || magnitude >= M64_EXPONENT)
        return x + x;
    int field;
    uint64_t significand = m64_significand(bits, &field);
    /* field - 1023 = 3 q + j, 0 <= j < 3, without division of a negative number */
    int biased = field - 1023 + 3 * 1100;
    int q = biased / 3 - 1100, j = biased % 3;
    double f = m64_value(0x3FF0000000000000u | (significand & M64_FRACTION));
    double m = m64_value(((uint64_t)(1023 + j) << 52) | (significand & M64_FRACTION));
    const double *c = cbrt_start[j];
    double t = c[0] + f * (c[1] + f * c[2]);
    for (int step = 0; step < 3; ++step)
        t = t + t * (1.0 - m * (t * t * t)) * 0x1.5555555555555p-2;
    double t2 = t * t;
    double y = m * t2;
    double square, square_lo, cube, cube_lo;
    dd_two_product(y, y, &square, &square_lo);
    dd_two_product(square, y, &cube, &cube_lo);
    double residual = (cube - m) + (cube_lo + square_lo * y);
    y -= residual * t2 * 0x1.5555555555555p-2;
    /* y in [1, 2): the scale and the sign into its bits */
    return m64_value((m64_bits(y) + ((uint64_t)(int64_t)q << 52)) | (bits & M64_SIGN));
}

float (cbrtf)(float x) { return (float)(cbrt)((double)x); }
