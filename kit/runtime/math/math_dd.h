/*
 * Double-double steps: a number as an unevaluated sum hi + lo of two doubles, |lo| below half an
 * ulp of hi, for the few operations of a function that need more than 53 bits (the last steps of
 * log, pow, expm1, the hyperbolic functions, cbrt and hypot). Each step is exact: its result's
 * two parts sum to the exact result of the operation (Knuth's and Dekker's error-free
 * transformations). The products use the CMM2's fused multiply-add, which gives the product's
 * error in one instruction; elsewhere Dekker's split does it with plain products.
 */
#ifndef ELF2BAS_MATH_DD_H
#define ELF2BAS_MATH_DD_H

#include "math_bits.h"

/* a + b = *hi + *lo for any a and b. */
static inline void dd_two_sum(double a, double b, double *hi, double *lo)
{
    double s = a + b;
    double bb = s - a;
    *hi = s;
    *lo = (a - (s - bb)) + (b - bb);
}

/* The same when |a| >= |b| (or a is 0). */
static inline void dd_fast_two_sum(double a, double b, double *hi, double *lo)
{
    double s = a + b;
    *hi = s;
    *lo = b - (s - a);
}

/* The rounding error of p, the rounded product of a and b: a * b == p + the result exactly, for
   products that neither overflow nor underflow. Either way the result is the same double. */
static inline double dd_product_error(double a, double b, double p)
{
#if ELF2BAS_MATH_FPU
    return __builtin_fma(a, b, -p);
#else
    /* Each factor split into two halves of 26 bits, whose products are exact. */
    const double split = 134217729.0; /* 2^27 + 1 */
    double ca = split * a, cb = split * b;
    double a1 = ca - (ca - a), b1 = cb - (cb - b);
    double a2 = a - a1, b2 = b - b1;
    return ((a1 * b1 - p) + a1 * b2 + a2 * b1) + a2 * b2;
#endif
}

/* a * b = *hi + *lo, for products that neither overflow nor underflow. */
static inline void dd_two_product(double a, double b, double *hi, double *lo)
{
    double p = a * b;
    *hi = p;
    *lo = dd_product_error(a, b, p);
}

/* The square root of h + l (positive, normal) as *hi + *lo, to about 100 bits: the rounded
   root corrected by one Newton step on the exact residual. */
static inline void dd_sqrt(double h, double l, double *hi, double *lo)
{
#if ELF2BAS_MATH_FPU
    double s = __builtin_sqrt(h);
#else
    /* 1/sqrt(h) from the halved exponent, then Newton steps: 5, 10, 20, 40, then 53 bits. */
    double t = m64_value(0x5FE6EB50C7B537A9u - (m64_bits(h) >> 1));
    for (int step = 0; step < 4; ++step)
        t = t * (1.5 - 0.5 * h * t * t);
    double s = h * t;
#endif
    double p, e;
    dd_two_product(s, s, &p, &e);
    double residual = ((h - p) - e) + l;
    *hi = s;
#if ELF2BAS_MATH_FPU
    *lo = residual * 0.5 / s;
#else
    *lo = residual * 0.5 * t;
#endif
}

#endif
