/*
 * sinh cosh tanh asinh acosh atanh, double and float. Each is written through e^x or log in
 * double-double form (the kernels of exp.c and log.c and math_dd.h's steps), so that the
 * cancellations of (e^x - e^-x)/2 and of log(x + sqrt(x^2 - 1)) near their zeros lose nothing;
 * sinh near 0 (below 0.25) is its series. The result's error is its rounding and a few 2^-58.
 * The float functions compute in double and round once.
 */
#include "../names.h"

#include <math.h>

#include "math_dd.h"

double __elf2bas_exp_kernel(double x, double tail, double *lo);
double __elf2bas_expm1_kernel(double x, double *lo);
double __elf2bas_log_kernel(double x, double *lo);
double __elf2bas_log1p_dd(double hi, double lo);

#define HYP_LN2_HI 0x1.62e42fefa3800p-1 /* 42 bits: x - it is exact for x near 710 */
#define HYP_LN2_LO 0x1.ef35793c76730p-45
#define HYP_LN2 0x1.62e42fefa39efp-1
#define HYP_LN2_TAIL 0x1.abc9e3b39803fp-56
#define HYP_OVERFLOW 0x1.633ce8fb9f87dp+9 /* beyond it, sinh and cosh overflow */
/* (sinh x - x) / x^3 in x^2, fitted for |x| < 0.5 (2^-58.6) */
#define SINH_S0 0x1.5555555555555p-3
#define SINH_S1 0x1.1111111111120p-7
#define SINH_S2 0x1.a01a01a00ef0fp-13
#define SINH_S3 0x1.71de3a84a10c3p-19
#define SINH_S4 0x1.ae63a07779c78p-26
#define SINH_S5 0x1.6267cf434f12cp-33

/* e^a = *hi + *lo and e^-a = *inverse_hi + *inverse_lo, for 0 <= a <= 22. */
static inline void exp_both(double a, double *hi, double *lo, double *inverse_hi, double *inverse_lo)
{
    double e_lo;
    double e = __elf2bas_exp_kernel(a, 0, &e_lo);
    double q = 1.0 / e;
    double p, p_lo;
    dd_two_product(e, q, &p, &p_lo);
    double residual = ((1.0 - p) - p_lo) - e_lo * q;
    *hi = e;
    *lo = e_lo;
    *inverse_hi = q;
    *inverse_lo = residual * q;
}

/* e^a / 2 for 22 < a <= HYP_OVERFLOW: e^(a - ln2), a - ln2's first part exact. */
static inline double half_exp(double a)
{
    return __elf2bas_exp_kernel(a - HYP_LN2_HI, -HYP_LN2_LO, 0);
}

double (sinh)(double x)
{
    uint64_t bits = m64_bits(x);
    uint64_t sign = bits & M64_SIGN;
    uint32_t top = (uint32_t)(bits >> 32) & 0x7FFFFFFFu;
    double a = m64_value(bits & ~M64_SIGN);
    if (top >= 0x40360000u) { /* |x| >= 22, infinities, NaN */
        if (top >= 0x7FF00000u)
            return x + x;
        if (a > HYP_OVERFLOW)
            return m64_value(sign | M64_EXPONENT);
        return m64_value(m64_bits(half_exp(a)) | sign);
    }
    if (top < 0x3E500000u) /* |x| < 2^-26 */
        return x;
    if (top < 0x3FD00000u) { /* |x| < 0.25: the series; above, the cancellation loses little */
        double t = x * x;
        double s = SINH_S0 + t * (SINH_S1 + t * (SINH_S2 + t * (SINH_S3 + t * (SINH_S4 + t * SINH_S5))));
        return x + x * (t * s);
    }
    double e, e_lo, q, q_lo, d, d_lo;
    exp_both(a, &e, &e_lo, &q, &q_lo);
    dd_two_sum(e, -q, &d, &d_lo);
    double y = (d + (d_lo + (e_lo - q_lo))) * 0.5;
    return m64_value(m64_bits(y) | sign);
}

double (cosh)(double x)
{
    uint64_t bits = m64_bits(x);
    uint32_t top = (uint32_t)(bits >> 32) & 0x7FFFFFFFu;
    double a = m64_value(bits & ~M64_SIGN);
    if (top >= 0x40360000u) {
        if (top >= 0x7FF00000u)
            return a + a;
        if (a > HYP_OVERFLOW)
            return m64_value(M64_EXPONENT);
        return half_exp(a);
    }
    if (top < 0x3E500000u)
        return 1.0;
    double e, e_lo, q, q_lo, d, d_lo;
    exp_both(a, &e, &e_lo, &q, &q_lo);
    dd_fast_two_sum(e, q, &d, &d_lo);
    return (d + (d_lo + (e_lo + q_lo))) * 0.5;
}

/* tanh a = t / (t + 2) with t = e^2a - 1 as a double-double. */
double (tanh)(double x)
{
    uint64_t bits = m64_bits(x);
    uint64_t sign = bits & M64_SIGN;
    uint32_t top = (uint32_t)(bits >> 32) & 0x7FFFFFFFu;
    if (top >= 0x40360000u) { /* |x| >= 22: 1 within a quarter ulp; infinities, NaN */
        if (m64_is_nan(bits))
            return x + x;
        return m64_value(sign | 0x3FF0000000000000u);
    }
    if (top < 0x3E300000u) /* |x| < 2^-28 */
        return x;
    double a = m64_value(bits & ~M64_SIGN);
    double t_lo;
    double t = __elf2bas_expm1_kernel(a + a, &t_lo);
    double d, d_lo;
    dd_two_sum(t, 2.0, &d, &d_lo);
    d_lo += t_lo;
    double q = t / d;
    double p, p_lo;
    dd_two_product(q, d, &p, &p_lo);
    double residual = (((t - p) - p_lo) + t_lo) - q * d_lo;
    double y = q + residual / d;
    return m64_value(m64_bits(y) | sign);
}

/* log(2a) + lo/... for a above 2^28, where asinh and acosh are log 2a within 2^-56. */
static inline double log_twice(double a)
{
    double lo;
    double hi = __elf2bas_log_kernel(a, &lo);
    double h, h_lo;
    dd_fast_two_sum(hi, HYP_LN2, &h, &h_lo);
    return h + (h_lo + (lo + HYP_LN2_TAIL));
}

/* asinh a = log1p(a + (sqrt(1 + a^2) - 1)), the sum and the root as double-doubles. */
double (asinh)(double x)
{
    uint64_t bits = m64_bits(x);
    uint64_t sign = bits & M64_SIGN;
    uint32_t top = (uint32_t)(bits >> 32) & 0x7FFFFFFFu;
    if (top >= 0x41B00000u) { /* |x| >= 2^28, infinities, NaN */
        if (top >= 0x7FF00000u)
            return x + x;
        return m64_value(m64_bits(log_twice(m64_value(bits & ~M64_SIGN))) | sign);
    }
    if (top < 0x3E500000u) /* |x| < 2^-26 */
        return x;
    double a = m64_value(bits & ~M64_SIGN);
    double square, square_lo, u, u_lo, s, s_lo, d, d_lo, w, w_lo;
    dd_two_product(a, a, &square, &square_lo);
    dd_two_sum(1.0, square, &u, &u_lo);
    dd_sqrt(u, u_lo + square_lo, &s, &s_lo);
    dd_two_sum(s, -1.0, &d, &d_lo);
    dd_two_sum(a, d, &w, &w_lo);
    /* the parts below w can exceed its ulp (s_lo is a^2/2 for small a): gathered first */
    double v, v_lo;
    dd_fast_two_sum(w, w_lo + (d_lo + s_lo), &v, &v_lo);
    double y = __elf2bas_log1p_dd(v, v_lo);
    return m64_value(m64_bits(y) | sign);
}

/* acosh x = log1p((x - 1) + sqrt(x^2 - 1)), x^2 - 1 exact as a double-double. */
double (acosh)(double x)
{
    uint64_t bits = m64_bits(x);
    if (bits < 0x3FF0000000000000u || bits > M64_EXPONENT) /* below 1, negative, NaN */
        return m64_is_nan(bits) ? x + x : m64_value(M64_NAN);
    if (bits == 0x3FF0000000000000u)
        return 0;
    if (bits >= 0x41B0000000000000u) /* x >= 2^28, infinity */
        return bits == M64_EXPONENT ? x : log_twice(x);
    double square, square_lo, u, u_lo, s, s_lo, d, d_lo, w, w_lo;
    dd_two_product(x, x, &square, &square_lo);
    dd_two_sum(square, -1.0, &u, &u_lo);
    dd_sqrt(u, u_lo + square_lo, &s, &s_lo);
    dd_two_sum(x, -1.0, &d, &d_lo);
    dd_two_sum(d, s, &w, &w_lo);
    double v, v_lo;
    dd_fast_two_sum(w, w_lo + (d_lo + s_lo), &v, &v_lo);
    return __elf2bas_log1p_dd(v, v_lo);
}

/* atanh a = log1p(2a / (1 - a)) / 2, the quotient as a double-double. */
double (atanh)(double x)
{
    uint64_t bits = m64_bits(x);
    uint64_t sign = bits & M64_SIGN;
    uint64_t magnitude = bits & ~M64_SIGN;
    if (magnitude >= 0x3FF0000000000000u) { /* |x| >= 1, NaN */
        if (m64_is_nan(bits))
            return x + x;
        if (magnitude == 0x3FF0000000000000u)
            return m64_value(sign | M64_EXPONENT);
        return m64_value(M64_NAN);
    }
    if (magnitude < 0x3E30000000000000u) /* |x| < 2^-28 */
        return x;
    double a = m64_value(magnitude);
    double d, d_lo;
    dd_two_sum(1.0, -a, &d, &d_lo);
    double twice = a + a;
    double q = twice / d;
    double p, p_lo;
    dd_two_product(q, d, &p, &p_lo);
    double q_lo = (((twice - p) - p_lo) - q * d_lo) / d;
    double y = __elf2bas_log1p_dd(q, q_lo) * 0.5;
    return m64_value(m64_bits(y) | sign);
}

float (sinhf)(float x) { return (float)(sinh)((double)x); }
float (coshf)(float x) { return (float)(cosh)((double)x); }
float (tanhf)(float x) { return (float)(tanh)((double)x); }
float (asinhf)(float x) { return (float)(asinh)((double)x); }
float (acoshf)(float x) { return (float)(acosh)((double)x); }
float (atanhf)(float x) { return (float)(atanh)((double)x); }
