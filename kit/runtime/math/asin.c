/*
 * asin and acos, and their float forms (in double, rounded once). On [0, 1/2],
 * asin(x) = x + x^3 P(x^2) (a Chebyshev fit of degree 13, off by below 2^-61); beyond, with
 * z = (1 - |x|)/2 (exact) and s = sqrt(z) carried as hi + lo, asin(x) = pi/2 - 2 asin(s) and
 * acos(x) = 2 asin(s) or pi - 2 asin(s), every leading part added last.
 */
#include "../names.h"

#include <math.h>

#include "trig_kernels.h"

static const double asin_coefficients[] = {
    0x1.5555555555555p-3, 0x1.3333333333388p-4, 0x1.6db6db6dac1e0p-5, 0x1.f1c71c7a52ba3p-6, 0x1.6e8ba123e494cp-6,
    0x1.1c4efce23019fp-6, 0x1.c990ad3d8fdcap-7, 0x1.7b027ee1dd585p-7, 0x1.3b49de7121487p-7, 0x1.31622469ce5adp-7,
    0x1.8f193743418ffp-9, 0x1.406192d124629p-6, -0x1.3b416bb7d9257p-6, 0x1.e529c6fce9bb4p-6,
};

/* asin(x) - x for |x| <= 1/2, z = x^2. */
static double asin_tail(double x, double z)
{
    const double *c = asin_coefficients;
    double z2 = z * z, z4 = z2 * z2;
    /* Estrin's scheme in pairs: half the dependent steps of Horner's for fourteen terms. */
    double p01 = c[0] + z * c[1], p23 = c[2] + z * c[3], p45 = c[4] + z * c[5], p67 = c[6] + z * c[7];
    double p89 = c[8] + z * c[9], p1011 = c[10] + z * c[11], p1213 = c[12] + z * c[13];
    double low_half = (p01 + z2 * p23) + z4 * (p45 + z2 * p67);
    double high_half = (p89 + z2 * p1011) + z4 * p1213;
    return x * z * (low_half + z4 * z4 * high_half);
}

/* s = sqrt(z) for z = (1 - |x|)/2, as hi + (lo + asin(s) - s): 2 asin(s) == 2 * (result + *low). */
static double asin_of_root(double z, double *low)
{
    if (z == 0.0) { /* |x| == 1 */
        *low = 0.0;
        return 0.0;
    }
    double s = __builtin_sqrt(z);
    double square = s * s;
    double s_low = ((z - square) - dd_product_error(s, s, square)) / (2.0 * s);
    *low = s_low + asin_tail(s, z);
    return s;
}

static int outside_domain(uint32_t magnitude, double x)
{
    return magnitude > 0x3ff00000u || (magnitude == 0x3ff00000u && elf2bas_low_word(x) != 0);
}

double asin(double x)
{
    uint32_t high = elf2bas_high_word(x), magnitude = high & 0x7fffffffu;
    if (magnitude < 0x3e400000u) /* below 2^-27, asin(x) rounds to x */
        return x;
    if (magnitude < 0x3fe00000u) /* below 1/2 */
        return x + asin_tail(x, x * x);
    if (outside_domain(magnitude, x)) /* NaN, or |x| > 1: a NaN */
        return (x - x) / (x - x);
    double a = high >> 31 ? -x : x, low;
    double s2 = 2.0 * asin_of_root(0.5 * (1.0 - a), &low);
    double difference = ELF2BAS_PIO2_HIGH - s2;
    double result = difference + (((ELF2BAS_PIO2_HIGH - difference) - s2) + (ELF2BAS_PIO2_LOW - 2.0 * low));
    return high >> 31 ? -result : result;
}

double acos(double x)
{
    uint32_t high = elf2bas_high_word(x), magnitude = high & 0x7fffffffu;
    if (magnitude < 0x3fe00000u) { /* below 1/2: pi/2 - asin(x) */
        double tail = magnitude < 0x3c600000u ? 0.0 : asin_tail(x, x * x);
        double difference = ELF2BAS_PIO2_HIGH - x;
        return difference + (((ELF2BAS_PIO2_HIGH - difference) - x) + (ELF2BAS_PIO2_LOW - tail));
    }
    if (outside_domain(magnitude, x))
        return (x - x) / (x - x);
    double low;
    if (!(high >> 31)) /* 2 asin(s) */
        return 2.0 * asin_of_root(0.5 * (1.0 - x), &low) + 2.0 * low;
    double s2 = 2.0 * asin_of_root(0.5 * (1.0 + x), &low);
    double difference = ELF2BAS_PI_HIGH - s2;
    return difference + (((ELF2BAS_PI_HIGH - difference) - s2) + (ELF2BAS_PI_LOW - 2.0 * low));
}

float asinf(float x)
{
    return (float)asin(x);
}

float acosf(float x)
{
    return (float)acos(x);
}
