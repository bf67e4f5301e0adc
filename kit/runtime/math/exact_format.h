/*
 * The functions of <math.h> whose results are exact or rounded once by their definition
 * (rounding to integers, splitting, scaling, sign, comparison, the next number), written once
 * for both formats on the integer bits: included by exact_double.c and exact_float.c with
 *   MF(name)       the function's name in the format (floor, floorf)
 *   MH(name)       a helper's name in the format (m64_pack, m32_pack)
 *   MF_BUILTIN(n)  gcc's builtin of it (__builtin_floor, __builtin_floorf)
 *   mf_float, mf_bits, mf_signed  the format's type, its bits, their signed type
 *   MF_MANTISSA, MF_BIAS, MF_FIELD_MAX
 * and the format's bits and value conversions mf_bits_of and mf_value_of.
 * On CMM2 (ELF2BAS_MATH_FPU) the FPU's one instruction does what it can (vrint*, vabs,
 * vminnm, vmaxnm, vcvta). Each function is a function section of its own: a block gets only
 * those it calls.
 */

#define MF_SIGN ((mf_bits)1 << (sizeof(mf_bits) * 8 - 1))
#define MF_IMPLICIT ((mf_bits)1 << MF_MANTISSA)
#define MF_FRACTION (MF_IMPLICIT - 1)
#define MF_INFINITY ((mf_bits)MF_FIELD_MAX << MF_MANTISSA)
#define MF_QUIET_NAN (MF_INFINITY | (MF_IMPLICIT >> 1))
#define MF_ONE ((mf_bits)MF_BIAS << MF_MANTISSA)


mf_float (MF(fabs))(mf_float x)
{
#if ELF2BAS_MATH_FPU
    return MF_BUILTIN(fabs)(x);
#else
    return mf_value_of(mf_bits_of(x) & ~MF_SIGN);
#endif
}

mf_float (MF(copysign))(mf_float x, mf_float y)
{
    return mf_value_of((mf_bits_of(x) & ~MF_SIGN) | (mf_bits_of(y) & MF_SIGN));
}

/* fmin and fmax: a NaN loses to a number; -0 counts as below +0. */
mf_float (MF(fmin))(mf_float x, mf_float y)
{
#if ELF2BAS_MATH_FPU
    return MF_BUILTIN(fmin)(x, y);
#else
    mf_bits a = mf_bits_of(x), b = mf_bits_of(y);
    if (MH(is_nan)(a))
        return y;
    if (MH(is_nan)(b))
        return x;
    return MH(order)(a) <= MH(order)(b) ? x : y;
#endif
}

mf_float (MF(fmax))(mf_float x, mf_float y)
{
#if ELF2BAS_MATH_FPU
    return MF_BUILTIN(fmax)(x, y);
#else
    mf_bits a = mf_bits_of(x), b = mf_bits_of(y);
    if (MH(is_nan)(a))
        return y;
    if (MH(is_nan)(b))
        return x;
    return MH(order)(a) >= MH(order)(b) ? x : y;
#endif
}

mf_float (MF(fdim))(mf_float x, mf_float y)
{
    mf_bits a = mf_bits_of(x), b = mf_bits_of(y);
    if (MH(is_nan)(a) || MH(is_nan)(b))
        return x + y;
    return MH(order)(a) > MH(order)(b) ? x - y : mf_value_of(0);
}

/* The payload is not kept: every NaN of the runtime is the one quiet NaN. */
mf_float (MF(nan))(const char *payload)
{
    (void)payload;
    return mf_value_of(MF_QUIET_NAN);
}

/* The fraction bits of x below its units, for 0 <= exponent < MF_MANTISSA (the unbiased
   exponent). */
static inline mf_bits MH(below_units)(int exponent) { return MF_FRACTION >> exponent; }

/* x rounded toward zero, or away from it when away says so for the fraction. The carry of a
   rounding away moves into the exponent where it must (1.5 to 2). Returns x itself for
   integers, infinities and NaNs; ±0 or ±1 below 1 in magnitude. */
#define MF_ROUND_BODY(away_below_one, away)                                                        \
    mf_bits bits = mf_bits_of(x);                                                                  \
    int exponent = MH(field)(bits) - MF_BIAS;                                                   \
    if (exponent >= MF_MANTISSA)                                                                   \
        return MH(is_nan)(bits) ? x + x : x;                                                     \
    mf_bits sign = bits & MF_SIGN;                                                                 \
    if (exponent < 0) {                                                                            \
        mf_bits magnitude = bits & ~MF_SIGN;                                                       \
        (void)magnitude;                                                                           \
        return mf_value_of(sign | ((away_below_one) ? MF_ONE : 0));                                \
    }                                                                                              \
    mf_bits mask = MH(below_units)(exponent);                                                      \
    mf_bits fraction = bits & mask;                                                                \
    if (fraction == 0)                                                                             \
        return x;                                                                                  \
    mf_bits half = (mask >> 1) + 1;                                                                \
    (void)half;                                                                                    \
    if (away)                                                                                      \
        bits += mask + 1;                                                                          \
    return mf_value_of(bits & ~mask)

mf_float (MF(trunc))(mf_float x)
{
#if ELF2BAS_MATH_FPU
    return MF_BUILTIN(trunc)(x);
#else
    MF_ROUND_BODY(0, 0);
#endif
}

mf_float (MF(floor))(mf_float x)
{
#if ELF2BAS_MATH_FPU
    return MF_BUILTIN(floor)(x);
#else
    MF_ROUND_BODY(sign && magnitude != 0, sign);
#endif
}

mf_float (MF(ceil))(mf_float x)
{
#if ELF2BAS_MATH_FPU
    return MF_BUILTIN(ceil)(x);
#else
    MF_ROUND_BODY(!sign && magnitude != 0, !sign);
#endif
}

/* Halfway cases away from zero. */
mf_float (MF(round))(mf_float x)
{
#if ELF2BAS_MATH_FPU
    return MF_BUILTIN(round)(x);
#else
    MF_ROUND_BODY(exponent == -1, fraction >= half);
#endif
}

/* Halfway cases to even: the only rounding mode of a block. */
static inline mf_float MH(to_even)(mf_float x)
{
    MF_ROUND_BODY(exponent == -1 && magnitude != (MF_ONE - MF_IMPLICIT),
                  fraction > half || (fraction == half && (bits & (mask + 1))));
}

mf_float (MF(rint))(mf_float x)
{
#if ELF2BAS_MATH_FPU
    return MF_BUILTIN(rint)(x);
#else
    return MH(to_even)(x);
#endif
}

mf_float (MF(nearbyint))(mf_float x)
{
#if ELF2BAS_MATH_FPU
    return MF_BUILTIN(nearbyint)(x);
#else
    return MH(to_even)(x);
#endif
}

/* The nearest integer as a long long, halfway cases away from zero or to even. Out of range
   (C leaves it unspecified) and for a NaN the result is the most negative long long. */
static inline long long MH(to_integer)(mf_float x, int to_even)
{
    mf_bits bits = mf_bits_of(x);
    int exponent = MH(field)(bits) - MF_BIAS;
    if (exponent >= 63)
        return (long long)((unsigned long long)1 << 63);
    unsigned long long magnitude;
    if (exponent < -1) {
        magnitude = 0;
    } else {
        unsigned long long significand = (bits & MF_FRACTION) | MF_IMPLICIT;
        if (exponent >= MF_MANTISSA) {
            magnitude = significand << (exponent - MF_MANTISSA);
        } else {
            int shift = MF_MANTISSA - exponent;
            unsigned long long half = 1ull << (shift - 1);
            unsigned long long rest = significand & ((half << 1) - 1);
            magnitude = significand >> shift;
            if (rest > half || (rest == half && (!to_even || (magnitude & 1))))
                ++magnitude;
        }
    }
    return (bits & MF_SIGN) ? (long long)(0 - magnitude) : (long long)magnitude;
}

/* long is 32 bits on both targets. */
static inline long MH(to_long)(long long value)
{
    return value >= -2147483647ll - 1 && value <= 2147483647ll ? (long)value : (long)(-2147483647l - 1);
}

long (MF(lround))(mf_float x)
{
#if ELF2BAS_MATH_FPU
    return MF_BUILTIN(lround)(x);
#else
    return MH(to_long)(MH(to_integer)(x, 0));
#endif
}

long long (MF(llround))(mf_float x) { return MH(to_integer)(x, 0); }

long (MF(lrint))(mf_float x)
{
#if ELF2BAS_MATH_FPU
    return (long)MF_BUILTIN(rint)(x);
#else
    return MH(to_long)(MH(to_integer)(x, 1));
#endif
}

long long (MF(llrint))(mf_float x) { return MH(to_integer)(x, 1); }

mf_float (MF(modf))(mf_float x, mf_float *integral)
{
    mf_bits bits = mf_bits_of(x);
    mf_bits sign = bits & MF_SIGN;
    int exponent = MH(field)(bits) - MF_BIAS;
    if (exponent >= MF_MANTISSA) {
        *integral = x;
        return MH(is_nan)(bits) ? x + x : mf_value_of(sign);
    }
    if (exponent < 0) {
        *integral = mf_value_of(sign);
        return x;
    }
    mf_bits mask = MH(below_units)(exponent);
    *integral = mf_value_of(bits & ~mask);
    if ((bits & mask) == 0)
        return mf_value_of(sign);
    return x - *integral;
}

mf_float (MF(frexp))(mf_float x, int *exponent)
{
    mf_bits bits = mf_bits_of(x);
    mf_bits magnitude = bits & ~MF_SIGN;
    *exponent = 0;
    if (magnitude == 0 || magnitude >= MF_INFINITY)
        return MH(is_nan)(bits) ? x + x : x;
    int field;
    mf_bits significand = MH(significand)(bits, &field);
    *exponent = field - (MF_BIAS - 1);
    return mf_value_of((bits & MF_SIGN) | ((mf_bits)(MF_BIAS - 1) << MF_MANTISSA) | (significand & MF_FRACTION));
}

/* x * 2^n, rounded once where the result is subnormal. */
static inline mf_float MH(scale)(mf_float x, long n)
{
    mf_bits bits = mf_bits_of(x);
    mf_bits magnitude = bits & ~MF_SIGN;
    if (magnitude == 0 || magnitude >= MF_INFINITY)
        return MH(is_nan)(bits) ? x + x : x;
    int field;
    mf_bits significand = MH(significand)(bits, &field);
    /* Far beyond either end, the result is infinity or zero whatever the significand. */
    const long beyond = 2 * (MF_FIELD_MAX + MF_MANTISSA);
    n = n > beyond ? beyond : n < -beyond ? -beyond : n;
    return mf_value_of(MH(pack)(bits & MF_SIGN, field + (int)n, significand << 3));
}

mf_float (MF(ldexp))(mf_float x, int n) { return MH(scale)(x, n); }
mf_float (MF(scalbn))(mf_float x, int n) { return MH(scale)(x, n); }
mf_float (MF(scalbln))(mf_float x, long n) { return MH(scale)(x, n); }

int (MF(ilogb))(mf_float x)
{
    mf_bits bits = mf_bits_of(x);
    mf_bits magnitude = bits & ~MF_SIGN;
    if (magnitude == 0)
        return -2147483647 - 1;
    if (magnitude >= MF_INFINITY)
        return 2147483647;
    int field;
    MH(significand)(bits, &field);
    return field - MF_BIAS;
}

mf_float (MF(logb))(mf_float x)
{
    mf_bits bits = mf_bits_of(x);
    mf_bits magnitude = bits & ~MF_SIGN;
    if (magnitude == 0)
        return mf_value_of(MF_SIGN | MF_INFINITY);
    if (magnitude >= MF_INFINITY)
        return x * x;
    int field;
    MH(significand)(bits, &field);
    return (mf_float)(field - MF_BIAS);
}

/* The neighbour of x toward the order of `toward` (-1 below, 1 above). */
static inline mf_float MH(step)(mf_bits bits, int toward)
{
    mf_bits magnitude = bits & ~MF_SIGN;
    if (magnitude == 0)
        return mf_value_of((toward < 0 ? MF_SIGN : 0) | 1);
    /* Away from zero adds one to the magnitude's bits, toward zero takes one. */
    int away = (toward > 0) == ((bits & MF_SIGN) == 0);
    return mf_value_of(away ? bits + 1 : bits - 1);
}

mf_float (MF(nextafter))(mf_float x, mf_float y)
{
    mf_bits a = mf_bits_of(x), b = mf_bits_of(y);
    if (MH(is_nan)(a) || MH(is_nan)(b))
        return x + y;
    mf_signed from = MH(order)(a), to = MH(order)(b);
    if (from == to)
        return y;
    return MH(step)(a, to > from ? 1 : -1);
}

/* long double is double on both targets; only the host tests convert. */
mf_float (MF(nexttoward))(mf_float x, long double toward)
{
    double y = (double)toward;
    mf_bits a = mf_bits_of(x);
    uint64_t b = m64_bits(y);
    if (MH(is_nan)(a) || m64_is_nan(b))
        return (mf_float)(x + y);
    double wide = (double)x;
    int64_t from = m64_order(m64_bits(wide)), to = m64_order(b);
    if (from == to)
        return (mf_float)y;
    return MH(step)(a, to > from ? 1 : -1);
}

/*
 * |x| reduced by whole multiples of |y| to below |y| (fmod's magnitude, exact), for finite x
 * and y, y not 0, |x| >= |y|: the long division of the significands a bit at a time, which
 * also gives the quotient's low bits (remquo). The result's bits, positive.
 */
static inline mf_bits MH(reduce)(mf_bits a, mf_bits b, unsigned *quotient)
{
    int field_x, field_y;
    mf_bits mx = MH(significand)(a, &field_x);
    mf_bits my = MH(significand)(b, &field_y);
    unsigned q = 0;
    for (; field_x > field_y; --field_x) {
        int bit = mx >= my;
        if (bit)
            mx -= my;
        q = q << 1 | (unsigned)bit;
        mx <<= 1;
    }
    if (mx >= my) {
        mx -= my;
        q = q << 1 | 1u;
    } else {
        q <<= 1;
    }
    *quotient = q;
    if (mx == 0)
        return 0;
    /* Back to a number: normalised, or subnormal where the field reaches 1 first. */
    while (mx < MF_IMPLICIT && field_y > 1) {
        mx <<= 1;
        --field_y;
    }
    /* A subnormal y was normalised: the remainder, a multiple of y's last place, shifts back
       down exactly. */
    if (field_y < 1)
        return mx >> (1 - field_y);
    if (mx < MF_IMPLICIT)
        return mx;
    return ((mf_bits)(field_y - 1) << MF_MANTISSA) + mx;
}

mf_float (MF(fmod))(mf_float x, mf_float y)
{
    mf_bits a = mf_bits_of(x), b = mf_bits_of(y);
    mf_bits ma = a & ~MF_SIGN, mb = b & ~MF_SIGN;
    if (ma >= MF_INFINITY || mb == 0 || mb > MF_INFINITY)
        return MH(is_nan)(a) || MH(is_nan)(b) ? x + y : mf_value_of(MF_QUIET_NAN);
    if (ma < mb || mb == MF_INFINITY)
        return x;
    unsigned quotient;
    return mf_value_of((a & MF_SIGN) | MH(reduce)(ma, mb, &quotient));
}

/* x - n y for the integer n nearest x / y (to even when halfway), exact; the quotient's sign
   and its low bits (at least the three C asks for) into *quotient. */
static inline mf_float MH(remainder)(mf_float x, mf_float y, int *quotient)
{
    mf_bits a = mf_bits_of(x), b = mf_bits_of(y);
    mf_bits ma = a & ~MF_SIGN, mb = b & ~MF_SIGN;
    *quotient = 0;
    if (ma >= MF_INFINITY || mb == 0 || mb > MF_INFINITY)
        return MH(is_nan)(a) || MH(is_nan)(b) ? x + y : mf_value_of(MF_QUIET_NAN);
    if (mb == MF_INFINITY)
        return x;
    unsigned q = 0;
    mf_bits r = ma;
    if (ma >= mb)
        r = MH(reduce)(ma, mb, &q);
    /* r < |y|: compare r with |y| - r, which is exact where it matters (at and above |y|/2)
       and above r anyway below it. */
    mf_float rest = mf_value_of(r), whole = mf_value_of(mb);
    mf_float other = whole - rest;
    mf_bits o = mf_bits_of(other);
    if (r > o || (r == o && (q & 1))) {
        rest = -other;
        ++q;
    }
    mf_bits sign = a & MF_SIGN;
    q &= 0x7FFFFFFFu;
    *quotient = ((a ^ b) & MF_SIGN) ? -(int)q : (int)q;
    return mf_value_of(mf_bits_of(rest) ^ sign);
}

mf_float (MF(remainder))(mf_float x, mf_float y)
{
    int quotient;
    return MH(remainder)(x, y, &quotient);
}

mf_float (MF(remquo))(mf_float x, mf_float y, int *quotient) { return MH(remainder)(x, y, quotient); }
