/*
 * The logarithm kernel's reduction and its double-double evaluation, shared by log.c and pow.c
 * (where it is inline in the common case).
 */
#ifndef ELF2BAS_MATH_LOG_KERNEL_H
#define ELF2BAS_MATH_LOG_KERNEL_H

#include "math_dd.h"

/* {c, -log(c) to a multiple of 2^-42, the rest}: in log.c */
extern const double __elf2bas_log_table[64][3] __attribute__((visibility("hidden")));

#define LOG_OFFSET 0x3FE6A00000000000u /* the bits of the cells' start, about 0.707 */
#define LOG_LN2_HI 0x1.62e42fefa3800p-1  /* 42 bits */
#define LOG_LN2_LO 0x1.ef35793c76730p-45
/* log(1 + r) - r + r^2/2 over r^3, to 2^-76 */
#define LOG_K3 0x1.5555555555555p-2
#define LOG_K4 -0x1.0000000000031p-2
#define LOG_K5 0x1.99999999999f4p-3
#define LOG_K6 -0x1.555555495e34fp-3
#define LOG_K7 0x1.24924919b19f2p-3
#define LOG_K8 -0x1.0005c9ce6cfabp-3
#define LOG_K9 0x1.c726f7f94f470p-4

/* The parts of a positive finite x: its cell, k, and r = r_hi + r_lo exactly. */
typedef struct {
    const double *cell;
    double k;
    double r_hi, r_lo;
} log_parts;

static inline log_parts log_split(uint64_t bits, int may_be_subnormal)
{
    int adjust = 0;
    if (may_be_subnormal && bits < M64_IMPLICIT) { /* subnormal: made normal */
        bits = m64_bits(m64_value(bits) * 0x1p52);
        adjust = 52;
    }
    uint64_t offset = bits - LOG_OFFSET;
    int i = (int)(offset >> 46) & 63;
    log_parts parts;
    parts.cell = __elf2bas_log_table[i];
    parts.k = (double)((int)((int64_t)offset >> 52) - adjust);
    uint64_t z = bits - (offset & 0xFFF0000000000000u);
    double z_hi = m64_value(z & 0xFFFFFFFF00000000u);
    double z_lo = m64_value(z) - z_hi;
    parts.r_hi = z_hi * parts.cell[0] - 1.0;
    parts.r_lo = z_lo * parts.cell[0];
    return parts;
}

/* r = z c - 1 of a positive finite x as the rounded r and its exact error: the same two
   doubles on every target. The FPU takes z c's error from its fused multiply-add (z c - 1 is
   then exact, z c lying in [0.5, 2]); elsewhere z's split gives it with plain products. */
static inline void log_reduced(uint64_t bits, int may_be_subnormal, log_parts *p, double *r, double *r_error)
{
#if ELF2BAS_MATH_FPU
    if (may_be_subnormal && bits < M64_IMPLICIT) {
        *p = log_split(bits, 1);
    } else {
        uint64_t offset = bits - LOG_OFFSET;
        p->cell = __elf2bas_log_table[(int)(offset >> 46) & 63];
        p->k = (double)(int)((int64_t)offset >> 52);
        double z = m64_value(bits - (offset & 0xFFF0000000000000u));
        double zc = z * p->cell[0];
        p->r_hi = zc - 1.0;
        p->r_lo = __builtin_fma(z, p->cell[0], -zc);
    }
#else
    *p = log_split(bits, may_be_subnormal);
#endif
    /* |r_hi| >= |r_lo| unless r_hi is 0: r_hi is a multiple of r_lo's bound */
    dd_fast_two_sum(p->r_hi, p->r_lo, r, r_error);
}

/* log x = hi + *lo, for positive finite x, to about 2^-69 of log x: what pow needs; inline in
   pow, whose common case knows x normal. */
static inline __attribute__((always_inline)) double log_kernel(double x, double *lo, int may_be_subnormal)
{
    log_parts p;
    double r, r_error;
    log_reduced(m64_bits(x), may_be_subnormal, &p, &r, &r_error);
    double t = p.k * LOG_LN2_HI + p.cell[1]; /* exact: multiples of 2^-42 below 2^10 */
    double h1, e1, square, square_lo, h2, e2;
    dd_fast_two_sum(t, r, &h1, &e1); /* |t| > |r| unless t is 0 */
    /* r^2 / 2 exactly: the rounded r's square and its correction 2 r r_error */
    dd_two_product(r, r, &square, &square_lo);
    dd_fast_two_sum(h1, -0.5 * square, &h2, &e2);
    double r2 = r * r;
    double q = LOG_K3 + r * (LOG_K4 + r * (LOG_K5 + r * (LOG_K6 + r * (LOG_K7 + r * (LOG_K8 + r * LOG_K9)))));
    double rest = (e1 + r_error) + e2 + (p.k * LOG_LN2_LO + p.cell[2]) - 0.5 * square_lo - r * r_error + r2 * r * q;
    /* rest holds r^3 q, up to 2^-20 of the result: gathered, so that *lo is below half an ulp
       of the result (pow's exponential reduces by the first part alone). */
    double hi;
    dd_fast_two_sum(h2, rest, &hi, lo);
    return hi;
}

#endif
