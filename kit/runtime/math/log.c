/*
 * log, log2, log10 and log1p, double and float, and the logarithm kernel that pow, the inverse
 * hyperbolic functions and log1p share.
 *
 * x = 2^k z with z in [0.7, 1.4), which falls into one of 64 cells; each cell has c, a number
 * of 10 bits near 1/z (1 in the cell around 1), and -log(c) in two parts, the first a multiple
 * of 2^-42 like k ln2's first part, so that their sum is exact. Then
 *   log x = k ln2 - log(c) + log(1 + r),   r = z c - 1, |r| < 2^-7,
 * where r is exact as r_hi + r_lo (on CMM2 z c rounded and its error from the fused multiply-add,
 * elsewhere z split into its top 21 bits and the rest, each product with c exact), taken on as
 * the rounded r and its error, the same two doubles on every target; log(1 + r) = r - r^2/2 +
 * r^3 q(r), q fitted on the interval. The sums that could lose bits are exact two-part sums;
 * the result's error is its rounding and a few 2^-60.
 * The float functions compute in double and round once.
 */
#include "../names.h"

#include <math.h>

#include "log_kernel.h"

double __elf2bas_log_kernel(double x, double *lo);

/* {c, -log(c) to a multiple of 2^-42, the rest} */
const double __elf2bas_log_table[64][3] = {
    {0x1.6800000000000p+0, -0x1.5d1bdbf581000p-2, 0x1.8d6bdc9c7c238p-44},
    {0x1.6400000000000p+0, -0x1.51aad872e0000p-2, 0x1.f4bd8db0a7cc1p-44},
    {0x1.6080000000000p+0, -0x1.478cd5959b000p-2, -0x1.ec89bf0c8d098p-45},
    {0x1.5c80000000000p+0, -0x1.3bdd24eb15000p-2, 0x1.257b4970e6ed9p-44},
    {0x1.5900000000000p+0, -0x1.31871c9544000p-2, -0x1.84fab94cecfd9p-46},
    {0x1.5580000000000p+0, -0x1.27161913f8000p-2, -0x1.4f4f1f61564b4p-44},
    {0x1.5200000000000p+0, -0x1.1c898c169a000p-2, 0x1.81410e5c62affp-44},
    {0x1.4e80000000000p+0, -0x1.11e0e2dada000p-2, 0x1.a47f88fcce5bap-45},
    {0x1.4b00000000000p+0, -0x1.071b85fcd6000p-2, 0x1.bcb8ba3e01a11p-44},
    {0x1.4780000000000p+0, -0x1.f871b28956000p-3, 0x1.f75fd6a526efep-44},
    {0x1.4480000000000p+0, -0x1.e598ed5a88000p-3, 0x1.d134bcf1e98a1p-47},
    {0x1.4180000000000p+0, -0x1.d293581b6c000p-3, 0x1.83270128aaa5fp-44},
    {0x1.3e00000000000p+0, -0x1.bc286742d8000p-3, -0x1.9ac53f39d121cp-44},
    {0x1.3b00000000000p+0, -0x1.a8becfc882000p-3, -0x1.e3185cf21b9cfp-44},
    {0x1.3800000000000p+0, -0x1.9525a9cf46000p-3, 0x1.297137d9f158fp-44},
    {0x1.3500000000000p+0, -0x1.815c0a1436000p-3, 0x1.02a52f9201ce8p-44},
    {0x1.3200000000000p+0, -0x1.6d60fe719e000p-3, 0x1.bc6e557134767p-44},
    {0x1.2f80000000000p+0, -0x1.5c94007598000p-3, 0x1.a8d948cd23322p-44},
    {0x1.2c80000000000p+0, -0x1.483bccce6e000p-3, -0x1.eea52723f6369p-46},
    {0x1.2a00000000000p+0, -0x1.371fc201e8000p-3, -0x1.ee8779b2d8abcp-44},
    {0x1.2700000000000p+0, -0x1.2266f190a6000p-3, 0x1.4d20ab840e7f6p-45},
    {0x1.2480000000000p+0, -0x1.10f8e42254000p-3, 0x1.93b3843396307p-45},
    {0x1.2200000000000p+0, -0x1.fec9131dc0000p-4, 0x1.54555d1ae6607p-44},
    {0x1.1f80000000000p+0, -0x1.db5270187c000p-4, -0x1.9277856ae181fp-44},
    {0x1.1d00000000000p+0, -0x1.b78c82bb10000p-4, 0x1.25ef7bc3987e7p-44},
    {0x1.1a80000000000p+0, -0x1.9375e55594000p-4, -0x1.eddc37380c364p-44},
    {0x1.1800000000000p+0, -0x1.6f0d28ae58000p-4, 0x1.4b4641b664613p-44},
    {0x1.1580000000000p+0, -0x1.4a50d3aa1c000p-4, 0x1.f7fe1308973e2p-45},
    {0x1.1380000000000p+0, -0x1.2cb0283f5c000p-4, -0x1.e1ee2ca657021p-44},
    {0x1.1100000000000p+0, -0x1.0759835990000p-4, 0x1.b8ecfe4b59987p-44},
    {0x1.0f00000000000p+0, -0x1.d276b8adb0000p-5, -0x1.6a423c78a64b0p-46},
    {0x1.0c80000000000p+0, -0x1.868a830840000p-5, 0x1.2623a134ac693p-46},
    {0x1.0a80000000000p+0, -0x1.494acc34d8000p-5, -0x1.11c78a56fd247p-45},
    {0x1.0880000000000p+0, -0x1.0b94f7c198000p-5, 0x1.e89896f022783p-45},
    {0x1.0600000000000p+0, -0x1.7b91b07d60000p-6, 0x1.3b955b602ace4p-44},
    {0x1.0400000000000p+0, -0x1.fc0a8b0fc0000p-7, -0x1.f1e7cf6d3a69cp-50},
    {0x1.0200000000000p+0, -0x1.fe02a6b100000p-8, -0x1.9e23f0dda40e4p-46},
    {0x1.0000000000000p+0, 0x0.0p+0, 0x0.0p+0},
    {0x1.f800000000000p-1, 0x1.0205658930000p-6, 0x1.611d27c8e8417p-44},
    {0x1.f080000000000p-1, 0x1.f7a9b16780000p-6, 0x1.42ad9271be7d7p-45},
    {0x1.e900000000000p-1, 0x1.788595a358000p-5, -0x1.08b0d083b3a4cp-46},
    {0x1.e200000000000p-1, 0x1.eea31c0068000p-5, 0x1.c3dd83606d891p-44},
    {0x1.db00000000000p-1, 0x1.333d7f8184000p-4, -0x1.692b6a81b8848p-49},
    {0x1.d400000000000p-1, 0x1.700d30aeac000p-4, 0x1.c1e8da99ded32p-49},
    {0x1.cd80000000000p-1, 0x1.a956d3ecac000p-4, 0x1.e63794c02c4afp-44},
    {0x1.c700000000000p-1, 0x1.e3707ee304000p-4, 0x1.0f684e6766abdp-45},
    {0x1.c100000000000p-1, 0x1.0ce7ecdccc000p-3, 0x1.4652dabff5447p-46},
    {0x1.bb00000000000p-1, 0x1.28753bc11a000p-3, 0x1.7494e359302e6p-44},
    {0x1.b500000000000p-1, 0x1.4462b9dc9c000p-3, -0x1.84858a711b062p-44},
    {0x1.af00000000000p-1, 0x1.60b3100b0a000p-3, -0x1.71456c988f814p-44},
    {0x1.a980000000000p-1, 0x1.7b00916516000p-3, -0x1.ae75fcb067e57p-44},
    {0x1.a400000000000p-1, 0x1.95a5adcf70000p-3, 0x1.7f22858a0ff6fp-47},
    {0x1.9f00000000000p-1, 0x1.ae2ca6f672000p-3, 0x1.7a8d5ae54f550p-44},
    {0x1.9980000000000p-1, 0x1.c97f8079d4000p-3, 0x1.3b161a8c6e6c5p-45},
    {0x1.9480000000000p-1, 0x1.e2a877a6b2000p-3, 0x1.823817787081ap-44},
    {0x1.8f80000000000p-1, 0x1.fc218be620000p-3, 0x1.4bba46f1cf6a0p-44},
    {0x1.8b00000000000p-1, 0x1.09aa572e6c000p-2, 0x1.b50a1e1734342p-44},
    {0x1.8600000000000p-1, 0x1.16b5ccbad0000p-2, -0x1.23299042d74bfp-44},
    {0x1.8180000000000p-1, 0x1.22981fbef8000p-2, -0x1.a1421609580dap-44},
    {0x1.7d00000000000p-1, 0x1.2e9e2bce12000p-2, 0x1.4300c128d1dc2p-45},
    {0x1.7880000000000p-1, 0x1.3ac8ca38e6000p-2, -0x1.d0befbc02be4ap-45},
    {0x1.7480000000000p-1, 0x1.45b8c0a17e000p-2, -0x1.d9120e7d0a853p-47},
    {0x1.7000000000000p-1, 0x1.522ae0738a000p-2, 0x1.ebe708164c759p-45},
    {0x1.6c00000000000p-1, 0x1.5d5bddf596000p-2, -0x1.a0b2a08a465dcp-47},
};

/* log(1 + r) - r + r^2/2 over r^3, to 2^-71 */
#define LOG_Q3 0x1.5555555555565p-2
#define LOG_Q4 -0x1.000000000000ep-2
#define LOG_Q5 0x1.999999910dad2p-3
#define LOG_Q6 -0x1.5555554da4330p-3
#define LOG_Q7 0x1.2497cc604f3b6p-3
#define LOG_Q8 -0x1.0004f61c838f3p-3

double __elf2bas_log_kernel(double x, double *lo) { return log_kernel(x, lo, 1); }

/* log x from its cell, k and r = z c - 1 as the rounded r and its error, rounded once. */
static inline __attribute__((always_inline)) double log_from_reduced(const double *cell, double k, double r, double r_error)
{
    double t = k * LOG_LN2_HI + cell[1]; /* exact: multiples of 2^-42 below 2^10 */
    double h, e;
    dd_fast_two_sum(t, r, &h, &e); /* |t| > |r| unless t is 0 */
    double r2 = r * r;
    /* Horner's scheme: fewer registers, fewer instructions than a split evaluation */
    double q = LOG_Q3 + r * (LOG_Q4 + r * (LOG_Q5 + r * (LOG_Q6 + r * (LOG_Q7 + r * LOG_Q8))));
    double lo = (e + r_error) + (k * LOG_LN2_LO + cell[2]) + r2 * (r * q - 0.5);
    return h + lo;
}

/* log x for positive finite x, rounded once, within about 0.51 ulp. */
static inline __attribute__((always_inline)) double log_positive(uint64_t bits, int may_be_subnormal)
{
    log_parts p;
    double r, r_error;
    log_reduced(bits, may_be_subnormal, &p, &r, &r_error);
    return log_from_reduced(p.cell, p.k, r, r_error);
}

/* The special values of the logarithms: 1 and *result for x <= 0, infinity and NaN. */
static inline int log_special(uint64_t bits, double *result)
{
    if (bits - 1 < M64_EXPONENT - 1) /* positive, finite, not 0 */
        return 0;
    if ((bits & ~M64_SIGN) == 0)
        *result = m64_value(M64_SIGN | M64_EXPONENT); /* -inf */
    else if (bits == M64_EXPONENT)
        *result = m64_value(bits);
    else
        *result = m64_value(M64_NAN);
    return 1;
}

/* The rest of log's domain, out of its way: subnormals, zeros, negative numbers, infinities
   and NaNs. */
static __attribute__((noinline)) double log_rare(double x)
{
    uint64_t bits = m64_bits(x);
    double result;
    if (log_special(bits, &result))
        return result;
    return log_positive(bits, 1);
}

/* Without the first scheduling pass: it would hoist the polynomial's constants and load them
   into callee-saved registers, to be saved and restored on every call. */
#if ELF2BAS_MATH_FPU && defined(__GNUC__) && !defined(__clang__)
__attribute__((optimize("no-schedule-insns")))
#endif
double (log)(double x)
{
    uint64_t bits = m64_bits(x);
    uint32_t high = (uint32_t)(bits >> 32);
    /* positive, normal and finite, by the upper word alone */
    if (high - 0x00100000u < 0x7FF00000u - 0x00100000u) {
#if ELF2BAS_MATH_FPU
        /* The reduction by the upper word alone: fewer registers, none of them to be saved. */
        uint32_t offset = high - (uint32_t)(LOG_OFFSET >> 32);
        const double *cell = __elf2bas_log_table[(offset >> 14) & 63];
        double k = (double)((int32_t)offset >> 20);
        union { double value; uint32_t words[2]; } z_words = {x};
        z_words.words[1] = high - (offset & 0xFFF00000u);
        double z = z_words.value;
        double zc = z * cell[0];
        double r_hi = zc - 1.0;
        double r_lo = __builtin_fma(z, cell[0], -zc);
        double r, r_error;
        dd_fast_two_sum(r_hi, r_lo, &r, &r_error);
        return log_from_reduced(cell, k, r, r_error);
#else
        return log_positive(bits, 0);
#endif
    }
    return log_rare(x);
}

/* hi + lo times a constant given as c_hi + c_lo, rounded once. */
static inline double log_scaled(double hi, double lo, double c_hi, double c_lo)
{
    double p, p_lo;
    dd_two_product(hi, c_hi, &p, &p_lo);
    return p + (p_lo + (lo * c_hi + hi * c_lo));
}

#define LOG_1_OVER_LN2_HI 0x1.71547652b82fep+0
#define LOG_1_OVER_LN2_LO 0x1.777d0ffda0d24p-56
#define LOG_1_OVER_LN10_HI 0x1.bcb7b1526e50ep-2
#define LOG_1_OVER_LN10_LO 0x1.95355baaafad3p-57

double (log2)(double x)
{
    uint64_t bits = m64_bits(x);
    double result;
    if (log_special(bits, &result))
        return result;
    double lo;
    double hi = __elf2bas_log_kernel(x, &lo);
    return log_scaled(hi, lo, LOG_1_OVER_LN2_HI, LOG_1_OVER_LN2_LO);
}

double (log10)(double x)
{
    uint64_t bits = m64_bits(x);
    double result;
    if (log_special(bits, &result))
        return result;
    double lo;
    double hi = __elf2bas_log_kernel(x, &lo);
    return log_scaled(hi, lo, LOG_1_OVER_LN10_HI, LOG_1_OVER_LN10_LO);
}

double __elf2bas_log1p_dd(double hi, double lo);

/* log(1 + hi + lo) for hi + lo > -1 (|lo| far below an ulp of hi), rounded once: 1 + hi + lo
   as u + c exactly, then log u + c / u; near 0 the series. */
double __elf2bas_log1p_dd(double hi, double lo)
{
    /* Below 2^-20 the series' first terms, exact to 2^-60 of the result: there the rounding
       error of 1 + hi would be a good part of it. */
    if ((m64_high(hi) & 0x7FFFFFFFu) < 0x3EB00000u)
        return hi + (lo + hi * hi * (-0.5 + hi * 0x1.5555555555555p-2));
    double u, c;
    dd_two_sum(1.0, hi, &u, &c);
    c += lo;
    double log_lo;
    double log_hi = __elf2bas_log_kernel(u, &log_lo);
    return log_hi + (log_lo + c / u);
}

double (log1p)(double x)
{
    uint64_t bits = m64_bits(x);
    uint32_t top = (uint32_t)(bits >> 32) & 0x7FFFFFFFu;
    if (top < 0x3C900000u) /* |x| < 2^-54, 0 among them */
        return x;
    if (bits >= 0xBFF0000000000000u) { /* x <= -1, NaNs with the sign bit */
        if (bits == 0xBFF0000000000000u)
            return m64_value(M64_SIGN | M64_EXPONENT);
        return m64_value(M64_NAN);
    }
    if (bits >= M64_EXPONENT && bits < M64_SIGN) /* +inf, NaN */
        return x + x;
    return __elf2bas_log1p_dd(x, 0);
}

float (logf)(float x) { return (float)(log)((double)x); }
float (log2f)(float x) { return (float)(log2)((double)x); }
float (log10f)(float x) { return (float)(log10)((double)x); }
float (log1pf)(float x) { return (float)(log1p)((double)x); }
