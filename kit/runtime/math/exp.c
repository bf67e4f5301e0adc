/*
 * exp, exp2 and expm1, double and float, and the exponential kernel that pow and the hyperbolic
 * functions share.
 *
 * x = k ln2/64 + r with |r| <= ln2/128 (Cody and Waite: ln2/64 in two parts, the first with
 * trailing zeros so that k times it is exact), then e^x = 2^(k/64) e^r = 2^(k>>6) T[k&63] (1 + p(r)):
 * T holds 2^(j/64) rounded and its relative rounding error, which joins p(r), a polynomial fitted
 * to e^r - 1 on the interval (relative error below 2^-57). The scale 2^(k>>6) is added to T's
 * exponent field as an integer. The result's error is its one rounding and about 0.02 ulp.
 * The float functions compute in double and round once.
 */
#include "../names.h"

#include <math.h>

#include "exp_kernel.h"

double __elf2bas_exp_kernel(double x, double tail, double *lo);

/* {relative rounding error, 2^(j/64) rounded} */
const double __elf2bas_exp_table[64][2] = {
    {0x0.0p+0, 0x1.0000000000000p+0},
    {-0x1.160139cd8dc5dp-56, 0x1.02c9a3e778061p+0},
    {0x1.cd2523567f613p-55, 0x1.059b0d3158574p+0},
    {0x1.0f74e61e6c861p-57, 0x1.0874518759bc8p+0},
    {0x1.79aa65d837b6dp-54, 0x1.0b5586cf9890fp+0},
    {0x1.ebe3d702f9cd1p-60, 0x1.0e3ec32d3d1a2p+0},
    {-0x1.556522a2fbd0ep-54, 0x1.11301d0125b51p+0},
    {-0x1.1c923b9d5f416p-54, 0x1.1429aaea92de0p+0},
    {-0x1.01b15eaa59348p-55, 0x1.172b83c7d517bp+0},
    {0x1.b898c3f1353bfp-55, 0x1.1a35beb6fcb75p+0},
    {0x1.aecf73e3a2f60p-54, 0x1.1d4873168b9aap+0},
    {0x1.a6f4144a6c38dp-55, 0x1.2063b88628cd6p+0},
    {0x1.68efde3a8a894p-54, 0x1.2387a6e756238p+0},
    {0x1.0472b981fe7f2p-55, 0x1.26b4565e27cddp+0},
    {0x1.2f7e16d09ab31p-55, 0x1.29e9df51fdee1p+0},
    {0x1.b3782720c0ab4p-55, 0x1.2d285a6e4030bp+0},
    {0x1.34d754db0abb6p-55, 0x1.306fe0a31b715p+0},
    {0x1.fdd395dd3f84ap-55, 0x1.33c08b26416ffp+0},
    {-0x1.24aedcc4b5068p-54, 0x1.371a7373aa9cbp+0},
    {-0x1.1d1e83e9436d2p-56, 0x1.3a7db34e59ff7p+0},
    {0x1.59f48a72a4c6dp-55, 0x1.3dea64c123422p+0},
    {-0x1.8a78f4817895bp-58, 0x1.4160a21f72e2ap+0},
    {0x1.363ed60c2ac11p-59, 0x1.44e086061892dp+0},
    {0x1.ecce1daa10379p-57, 0x1.486a2b5c13cd0p+0},
    {0x1.690cebb7aafb0p-56, 0x1.4bfdad5362a27p+0},
    {-0x1.f94340071a38ep-55, 0x1.4f9b2769d2ca7p+0},
    {-0x1.8dec6bd0f385fp-56, 0x1.5342b569d4f82p+0},
    {0x1.3350518fdd78ep-54, 0x1.56f4736b527dap+0},
    {0x1.063e1e21c5409p-54, 0x1.5ab07dd485429p+0},
    {0x1.432e62b64c035p-54, 0x1.5e76f15ad2148p+0},
    {-0x1.c33c53bef4da8p-55, 0x1.6247eb03a5585p+0},
    {-0x1.3cedd78565858p-54, 0x1.6623882552225p+0},
    {-0x1.3b3efbf5e2228p-54, 0x1.6a09e667f3bcdp+0},
    {-0x1.367efb86da9eep-57, 0x1.6dfb23c651a2fp+0},
    {-0x1.81f647e5a3ecfp-56, 0x1.71f75e8ec5f74p+0},
    {-0x1.619321e55e68ap-55, 0x1.75feb564267c9p+0},
    {-0x1.b32dcb94da51dp-56, 0x1.7a11473eb0187p+0},
    {0x1.5ebe1abd66c55p-57, 0x1.7e2f336cf4e62p+0},
    {-0x1.369b6f13b3734p-54, 0x1.82589994cce13p+0},
    {-0x1.4d450d872576ep-54, 0x1.868d99b4492edp+0},
    {0x1.db72fc1f0eab4p-55, 0x1.8ace5422aa0dbp+0},
    {0x1.bf68359f35f44p-56, 0x1.8f1ae99157736p+0},
    {-0x1.da9b88b6c1e29p-58, 0x1.93737b0cdc5e5p+0},
    {-0x1.2434322f4f9aap-54, 0x1.97d829fde4e50p+0},
    {0x1.1affc2b91ce27p-56, 0x1.9c49182a3f090p+0},
    {-0x1.7c50422622263p-55, 0x1.a0c667b5de565p+0},
    {-0x1.1bbd1d3bcbb15p-54, 0x1.a5503b23e255dp+0},
    {0x1.469846e735ab3p-55, 0x1.a9e6b5579fdbfp+0},
    {0x1.c1a7792cb3387p-55, 0x1.ae89f995ad3adp+0},
    {-0x1.5c3d956dcaebap-58, 0x1.b33a2b84f15fbp+0},
    {-0x1.8d6f438ad9334p-57, 0x1.b7f76f2fb5e47p+0},
    {0x1.4ffd70a5fddcdp-56, 0x1.bcc1e904bc1d2p+0},
    {0x1.36eae30af0cb3p-56, 0x1.c199bdd85529cp+0},
    {0x1.4e08fd10959acp-55, 0x1.c67f12e57d14bp+0},
    {0x1.76b2c6c921968p-57, 0x1.cb720dcef9069p+0},
    {-0x1.fad5d3ffffa6fp-55, 0x1.d072d4a07897cp+0},
    {0x1.4a385a63d07a7p-56, 0x1.d5818dcfba487p+0},
    {0x1.e5a50d5c192acp-55, 0x1.da9e603db3285p+0},
    {-0x1.2d52107b43e1fp-55, 0x1.dfc97337b9b5fp+0},
    {0x1.4b604603a88d3p-56, 0x1.e502ee78b3ff6p+0},
    {-0x1.ff7128fd391f0p-55, 0x1.ea4afa2a490dap+0},
    {0x1.ec3bc41aa2008p-55, 0x1.efa1bee615a27p+0},
    {0x1.a64a931d185eep-55, 0x1.f50765b6e4540p+0},
    {0x1.7893b4d91cd9dp-56, 0x1.fa7c1819e90d8p+0},
};

/* e^(x + tail) for -746 < x < 710, |tail| far below an ulp of x; hi + *lo to about 2^-62 when
   lo is not null (then for results in the normal range only). */
double __elf2bas_exp_kernel(double x, double tail, double *lo)
{
    double r;
    int32_t k = exp_reduce(x, tail, &r);
    return exp_finish(k, r, lo, 0);
}

/* The ends of exp's range, by the bits of x: NaN, infinities, overflow and underflow give
   their result in *result and 1; an x for the kernel gives 0. */
static inline int exp_outside(double x, double *result)
{
    uint64_t bits = m64_bits(x);
    if (m64_is_nan(bits)) {
        *result = x + x;
        return 1;
    }
    if (!(bits & M64_SIGN)) {
        if (bits > m64_bits(EXP_OVERFLOW)) {
            *result = m64_value(M64_EXPONENT);
            return 1;
        }
    } else if ((bits & ~M64_SIGN) > m64_bits(EXP_UNDERFLOW)) {
        *result = 0;
        return 1;
    }
    return 0;
}

double (exp)(double x)
{
    uint32_t top = m64_high(x) & 0x7FFFFFFFu;
    /* 2^-54 <= |x| < 512: the result's scale is inside the range, no test of it */
    if (top - 0x3C900000u < 0x40800000u - 0x3C900000u) {
        double r;
        int32_t k = exp_reduce(x, 0, &r);
        return exp_finish(k, r, 0, 1);
    }
    if (top >= 0x40862E42u) { /* |x| >= 709.78, infinities, NaN */
        double result;
        if (exp_outside(x, &result))
            return result;
    } else if (top < 0x3C900000u) { /* |x| < 2^-54 */
        return 1.0 + x;
    }
    return __elf2bas_exp_kernel(x, 0, 0);
}

double (exp2)(double x)
{
    uint32_t top = m64_high(x) & 0x7FFFFFFFu;
    if (top >= 0x40900000u) { /* |x| >= 1024, infinities, NaN */
        uint64_t bits = m64_bits(x);
        if (m64_is_nan(bits))
            return x + x;
        if (!(bits & M64_SIGN))
            return m64_value(M64_EXPONENT);
        if ((bits & ~M64_SIGN) >= m64_bits(1075.0))
            return 0;
    } else if (top < 0x3C900000u) {
        return 1.0 + x;
    }
    /* k = round(64 x) and r = x - k/64, both exact; then e^(r ln2), whose one rounding (of
       r ln2, below 2^-61 of the result) the polynomial takes as it is. */
    double shifted = x * 64.0 + EXP_SHIFT;
    int32_t k = (int32_t)(uint32_t)m64_bits(shifted);
    double r = x - (shifted - EXP_SHIFT) * 0x1p-6;
    return exp_finish(k, r * 0x1.62e42fefa39efp-1, 0, 0);
}

/*
 * e^x - 1 = hi + *lo for |x| <= 40: with s = 2^(k/64),
 *   e^x - 1 = (s - 1) + s r + s (T's error (1 + r) + r^2 q(r)),
 * the first two exact as double-doubles (s - 1 is exact below 2 and split above), so that the
 * cancellation near 0 and below loses nothing.
 */
static inline double expm1_parts(double x, double *lo)
{
    /* r in two parts: its rounding would be nearly half an ulp of a result near ln2/128. */
    double shifted = x * EXP_64_OVER_LN2 + EXP_SHIFT;
    int32_t k = (int32_t)(uint32_t)m64_bits(shifted);
    double kd = shifted - EXP_SHIFT;
    double r_hi = x - kd * EXP_LN2_64_HI, r_lo = -kd * EXP_LN2_64_LO;
    double r = r_hi + r_lo;
    int j = k & 63;
    int32_t scale = k >> 6;
    double s = m64_value(m64_bits(__elf2bas_exp_table[j][1]) + ((uint64_t)(int64_t)scale << 52));
    double r2 = r * r;
    double q = (EXPM1_Q2 + r * EXPM1_Q3) + r2 * (EXPM1_Q4 + r * EXPM1_Q5 + r2 * EXPM1_Q6);
    /* T's error also multiplies r: near 0 that product is as large as the result's ulp. */
    double rest = __elf2bas_exp_table[j][0] * (1.0 + r) + r2 * q;
    double d, d_lo, p, p_lo, h, h_lo;
    if (scale >= 0)
        dd_fast_two_sum(s, -1.0, &d, &d_lo);
    else
        dd_fast_two_sum(-1.0, s, &d, &d_lo);
    dd_two_product(s, r_hi, &p, &p_lo);
    dd_fast_two_sum(d, p, &h, &h_lo);
    *lo = h_lo + d_lo + p_lo + s * (r_lo + rest);
    return h;
}

double __elf2bas_expm1_kernel(double x, double *lo);

/* e^x - 1 = hi + *lo, |lo| within half an ulp of hi, for |x| <= 40. */
double __elf2bas_expm1_kernel(double x, double *lo)
{
    double parts_lo;
    double hi = expm1_parts(x, &parts_lo);
    double sum;
    dd_fast_two_sum(hi, parts_lo, &sum, lo);
    return sum;
}

double (expm1)(double x)
{
    uint32_t high = m64_high(x);
    uint32_t top = high & 0x7FFFFFFFu;
    if (top >= 0x40440000u) { /* |x| >= 40, infinities, NaN */
        if (m64_is_nan(m64_bits(x)))
            return x + x;
        if (high & M32_SIGN)
            return -1.0; /* e^x is below half an ulp of 1 */
        return (exp)(x);
    }
    if (top < 0x3C900000u)
        return x;
    double lo;
    double hi = expm1_parts(x, &lo);
    return hi + lo;
}

float (expf)(float x) { return (float)(exp)((double)x); }
float (exp2f)(float x) { return (float)(exp2)((double)x); }
float (expm1f)(float x) { return (float)(expm1)((double)x); }
