/*
 * fma and fmaf: x y + z rounded once. On CMM2 the FPU's vfma does it. Elsewhere fma works on
 * the integers: the 106-bit product of the significands and z, aligned in 128 bits (two 64-bit
 * words) with the bits shifted out kept as a sticky bit, added or subtracted, and rounded once
 * by the packing that the exact functions use (to a subnormal too). fmaf is exact in double:
 * the product of two floats has 48 bits, and one rounding to a double of product plus z,
 * which can be inexact, is followed by the rounding to float only where that cannot round
 * twice (an odd last bit keeps the information; see fmaf).
 */
#include "../names.h"

#include <math.h>

#include "math_bits.h"

typedef struct {
    uint64_t high, low;
} u128;

static inline u128 u128_shift_right_sticky(u128 x, int count)
{
    u128 r;
    if (count <= 0)
        return x;
    if (count >= 128) {
        r.high = 0;
        r.low = (x.high | x.low) != 0;
        return r;
    }
    if (count >= 64) {
        uint64_t lost = (count == 64 ? x.low : (x.low | (x.high << (128 - count)))) != 0;
        r.low = (count == 64 ? x.high : x.high >> (count - 64)) | lost;
        r.high = 0;
        return r;
    }
    uint64_t lost = (x.low << (64 - count)) != 0;
    r.low = (x.low >> count) | (x.high << (64 - count)) | lost;
    r.high = x.high >> count;
    return r;
}

static inline u128 u128_shift_left(u128 x, int count)
{
    u128 r;
    if (count <= 0)
        return x;
    if (count >= 64) {
        r.high = x.low << (count - 64);
        r.low = 0;
        return r;
    }
    r.high = (x.high << count) | (x.low >> (64 - count));
    r.low = x.low << count;
    return r;
}

static inline int u128_less(u128 a, u128 b) { return a.high < b.high || (a.high == b.high && a.low < b.low); }

static inline u128 u128_add(u128 a, u128 b)
{
    u128 r;
    r.low = a.low + b.low;
    r.high = a.high + b.high + (r.low < a.low);
    return r;
}

static inline u128 u128_subtract(u128 a, u128 b)
{
    u128 r;
    r.low = a.low - b.low;
    r.high = a.high - b.high - (a.low < b.low);
    return r;
}

static inline int u128_leading_zeros(u128 x)
{
    return x.high ? m64_leading_zeros(x.high) : 64 + m64_leading_zeros(x.low);
}

/* The full product of two significands below 2^53, from 32-bit halves. */
static inline u128 product_of(uint64_t a, uint64_t b)
{
    uint64_t a0 = (uint32_t)a, a1 = a >> 32, b0 = (uint32_t)b, b1 = b >> 32;
    uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    uint64_t middle = (p00 >> 32) + (uint32_t)p01 + (uint32_t)p10;
    u128 r;
    r.low = (uint32_t)p00 | (middle << 32);
    r.high = p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32);
    return r;
}

/* A nonzero finite number as significand * 2^exponent, the significand's leading one at
   bit 124 of 128 (room for a carry above it). */
typedef struct {
    u128 significand;
    int exponent;
    uint64_t sign;
} wide;

double (fma)(double x, double y, double z)
{
#if ELF2BAS_MATH_FPU
    return __builtin_fma(x, y, z);
#else
    uint64_t xb = m64_bits(x), yb = m64_bits(y), zb = m64_bits(z);
    uint64_t xm = xb & ~M64_SIGN, ym = yb & ~M64_SIGN, zm = zb & ~M64_SIGN;
    /* NaNs, infinities and zeros among x and y: the product is exact or special, and so is
       its sum with z */
    if (xm >= M64_EXPONENT || ym >= M64_EXPONENT || xm == 0 || ym == 0 || zm > M64_EXPONENT)
        return x * y + z;
    if (zm == M64_EXPONENT)
        return z;
    if (zm == 0)
        return x * y;

    int fx, fy, fz;
    uint64_t sx = m64_significand(xb, &fx), sy = m64_significand(yb, &fy), sz = m64_significand(zb, &fz);
    /* value = significand * 2^(field - 1075) for each; the product's lead at bit 104 or 105 */
    wide p, s;
    p.significand = product_of(sx, sy);
    p.exponent = fx + fy - 2 * 1075;
    p.sign = (xb ^ yb) & M64_SIGN;
    int lead = 127 - u128_leading_zeros(p.significand);
    p.significand = u128_shift_left(p.significand, 124 - lead);
    p.exponent -= 124 - lead;
    s.significand.high = sz << (124 - 64 - 52);
    s.significand.low = 0;
    s.exponent = fz - 1075 - (124 - 52);
    s.sign = zb & M64_SIGN;

    /* a: the one of larger magnitude; b shifted to a's exponent */
    wide a = p, b = s;
    if (s.exponent > p.exponent || (s.exponent == p.exponent && u128_less(p.significand, s.significand))) {
        a = s;
        b = p;
    }
    b.significand = u128_shift_right_sticky(b.significand, a.exponent - b.exponent);
    u128 sum;
    if (a.sign == b.sign) {
        sum = u128_add(a.significand, b.significand);
    } else {
        sum = u128_subtract(a.significand, b.significand);
        if ((sum.high | sum.low) == 0)
            return 0.0; /* exact cancellation: +0 when rounding to nearest */
    }
    /* The lead to bit 55, the bits below kept sticky, for the packing. */
    lead = 127 - u128_leading_zeros(sum);
    int exponent = a.exponent + lead;
    uint64_t significand;
    if (lead > 55) {
        significand = u128_shift_right_sticky(sum, lead - 55).low;
    } else {
        significand = u128_shift_left(sum, 55 - lead).low;
    }
    return m64_value(m64_pack(a.sign, exponent + 1023, significand));
#endif
}

/*
 * x y is exact in double (48 bits); x y + z rounded to double is then off by less than half a
 * double ulp, and rounding that to float could round twice. Rounding to odd (the double's
 * last bit set where the sum was inexact) prevents it: a double with 29 more bits, rounded to
 * odd, rounds to float as the exact sum would. The sum's error comes from two-sum.
 */
float (fmaf)(float x, float y, float z)
{
#if ELF2BAS_MATH_FPU
    return __builtin_fmaf(x, y, z);
#else
    double product = (double)x * (double)y;
    double zd = z;
    double sum = product + zd;
    uint64_t bits = m64_bits(sum);
    if ((bits & M64_EXPONENT) == M64_EXPONENT || sum == 0)
        return (float)sum;
    double back = sum - product;
    double error = (product - (sum - back)) + (zd - back);
    if (error != 0 && !(bits & 1)) {
        /* toward the exact value by one ulp, which makes the last bit odd */
        int up = (error > 0) == !(bits & M64_SIGN);
        bits = up ? bits + 1 : bits - 1;
    }
    return (float)m64_value(bits);
#endif
}
