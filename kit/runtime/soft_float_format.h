/*
 * One IEEE 754 binary format's arithmetic on its bit pattern, for the soft-float helpers.
 * Included once per format, with
 *   SF(name)   the name of each function for this format (f32_name, f64_name)
 *   sf_bits    the unsigned integer type of the format's width
 *   SF_WIDTH   that width in bits, SF_MANTISSA the stored significand bits (23, 52)
 *
 * Working significands carry the implicit leading one at bit SF_MANTISSA + 3, and below the
 * last bit of the result three more: the guard and round bits and a sticky bit, the OR of
 * everything shifted out further down. That is enough to round every operation to nearest,
 * ties to even, as if it were computed exactly.
 * No tables and no constants in memory: every constant is an immediate of the code.
 */
#define SF_EXPONENT_MAX ((1 << (SF_WIDTH - 1 - SF_MANTISSA)) - 1)
#define SF_BIAS (SF_EXPONENT_MAX >> 1)
#define SF_SIGN ((sf_bits)1 << (SF_WIDTH - 1))
#define SF_IMPLICIT ((sf_bits)1 << SF_MANTISSA)
#define SF_FRACTION (SF_IMPLICIT - 1)
#define SF_INFINITY ((sf_bits)SF_EXPONENT_MAX << SF_MANTISSA)
/* Every NaN a helper makes is this one: positive, quiet (the top fraction bit set), no payload. */
#define SF_NAN (SF_INFINITY | (SF_IMPLICIT >> 1))
/* The bit of a working significand's leading one; a carry out of it lands one above. */
#define SF_LEAD (SF_MANTISSA + 3)

static inline int SF(is_nan)(sf_bits x)
{
    return (x & ~SF_SIGN) > SF_INFINITY;
}

static inline int SF(exponent)(sf_bits x)
{
    return (int)((x >> SF_MANTISSA) & SF_EXPONENT_MAX);
}

static inline unsigned SF(leading_zeros)(sf_bits x)
{
#if SF_WIDTH == 32
    return (unsigned)__builtin_clz(x);
#else
    return elf2bas_leading_zeros(x);
#endif
}

/* x >> count with the bits shifted out ORed into bit 0. */
static inline sf_bits SF(shift_right_sticky)(sf_bits x, unsigned count)
{
    if (count == 0)
        return x;
    if (count >= SF_WIDTH)
        return x != 0;
#if SF_WIDTH == 32
    return x >> count | ((x << (SF_WIDTH - count)) != 0);
#else
    /* On the 32-bit halves: gcc's own shift of a 64-bit number by a variable count is the same
       for every count, and twice as long as either branch here. */
    uint32_t high = elf2bas_high(x), low = elf2bas_low(x);
    if (count < 32)
        return elf2bas_join(high >> count, low >> count | high << (32 - count) | ((low << (32 - count)) != 0));
    /* high << 1 << (63 - count) is high << (64 - count), without the undefined shift by 32. */
    return high >> (count - 32) | ((low | high << 1 << (63 - count)) != 0);
#endif
}

/* The significand with its implicit one, and the exponent it goes with: a subnormal's is 1,
   the smallest normal exponent, which it shares the scale of. */
static inline sf_bits SF(significand)(sf_bits x, int *exponent)
{
    int e = SF(exponent)(x);
    *exponent = e ? e : 1;
    return e ? (x & SF_FRACTION) | SF_IMPLICIT : x & SF_FRACTION;
}

/* The same for a number that is not zero, normalised: a subnormal's leading one moved up to
   SF_MANTISSA, its exponent below 1 to match. */
static inline sf_bits SF(normalised)(sf_bits x, int *exponent)
{
    sf_bits s = SF(significand)(x, exponent);
    if (s < SF_IMPLICIT) {
        unsigned shift = SF(leading_zeros)(s) - (SF_WIDTH - 1 - SF_MANTISSA);
        s <<= shift;
        *exponent -= (int)shift;
    }
    return s;
}

/*
 * The rounded result of sign * significand * 2^(exponent - SF_BIAS - SF_MANTISSA - 3). The
 * significand has its leading one at SF_LEAD when exponent > 1, at or below it when exponent
 * is 1 or less. Too large a result is infinity; a subnormal one is shifted down to exponent 1
 * before rounding, so that it rounds once, at its own last bit.
 * The exponent field and the significand are added, not ORed: the implicit one adds 1 to the
 * field (hence exponent - 1), and a carry out of rounding moves on into the exponent, which
 * is right for a rounding up to the next power of two, from a subnormal to the smallest normal
 * and from the largest finite number to infinity.
 */
static inline sf_bits SF(pack)(sf_bits sign, int exponent, sf_bits significand)
{
    if (__builtin_expect((unsigned)(exponent - 1) >= SF_EXPONENT_MAX - 1, 0)) {
        /* Too large, or subnormal: one test of the exponent for both in the usual case. */
        if (exponent >= SF_EXPONENT_MAX)
            return sign | SF_INFINITY;
        significand = SF(shift_right_sticky)(significand, (unsigned)(1 - exponent));
        exponent = 1;
    }
    unsigned below = (unsigned)(significand & 7);
    sf_bits bits = ((sf_bits)(exponent - 1) << SF_MANTISSA) + (significand >> 3);
    /* Up when more than half a unit is below, or exactly half and the last bit is odd. */
    bits += below + (unsigned)(bits & 1) > 4;
    return sign | bits;
}

/* Whether both exponent fields are those of normal numbers: neither operand is a zero, a
   subnormal, an infinity or a NaN, which the arithmetic then need not look out for. */
static inline int SF(both_normal)(sf_bits a, sf_bits b)
{
    return (unsigned)(SF(exponent)(a) - 1) < SF_EXPONENT_MAX - 1 && (unsigned)(SF(exponent)(b) - 1) < SF_EXPONENT_MAX - 1;
}

static inline sf_bits SF(add)(sf_bits a, sf_bits b)
{
    sf_bits magnitude_a = a & ~SF_SIGN, magnitude_b = b & ~SF_SIGN;
    if (__builtin_expect(!SF(both_normal)(a, b), 0)) {
        if (magnitude_a > SF_INFINITY || magnitude_b > SF_INFINITY)
            return SF_NAN;
        if (magnitude_a == SF_INFINITY)
            return magnitude_b == SF_INFINITY && ((a ^ b) & SF_SIGN) ? SF_NAN : a;
        if (magnitude_b == SF_INFINITY)
            return b;
        if (magnitude_a == 0 || magnitude_b == 0)
            /* x + 0 is x; of two zeros, the sum is -0 only when both are. */
            return magnitude_b == 0 ? (magnitude_a ? a : a & b) : b;
    }

    /* The operand of the smaller exponent is lined up with the other; the sum takes the sign
       of the larger magnitude. Only the smaller one loses bits into its sticky bit. */
    int exponent_a, exponent_b;
    sf_bits sa = SF(significand)(a, &exponent_a) << 3;
    sf_bits sb = SF(significand)(b, &exponent_b) << 3;
    sf_bits sign = a & SF_SIGN;
    int exponent = exponent_a;
    if (exponent_a >= exponent_b) {
        sb = SF(shift_right_sticky)(sb, (unsigned)(exponent_a - exponent_b));
    } else {
        sa = SF(shift_right_sticky)(sa, (unsigned)(exponent_b - exponent_a));
        exponent = exponent_b;
    }
    if ((a ^ b) & SF_SIGN) {
        if (sa < sb) {
            sa = sb - sa;
            sign ^= SF_SIGN;
        } else {
            sa -= sb;
        }
        if (sa == 0)
            return 0; /* x - x is +0 when rounding to nearest */
        /* Cancellation: the leading one back up to SF_LEAD, but the exponent not below 1,
           where the result is subnormal. When more than one place is lost, the exponents
           differed by one at most, and no bit went into the sticky bit. */
        unsigned shift = SF(leading_zeros)(sa) - (SF_WIDTH - 1 - SF_LEAD);
        if ((int)shift > exponent - 1)
            shift = (unsigned)(exponent - 1);
        sa <<= shift;
        exponent -= (int)shift;
    } else {
        sa += sb;
        if (sa >> (SF_LEAD + 1)) {
            sa = SF(shift_right_sticky)(sa, 1);
            ++exponent;
        }
    }
    return SF(pack)(sign, exponent, sa);
}

static inline sf_bits SF(subtract)(sf_bits a, sf_bits b)
{
    /* a - b is a + (-b) exactly, NaNs included (every NaN result is the same one). */
    return SF(add)(a, b ^ SF_SIGN);
}

/*
 * The product of two normalised significands (leading ones at SF_MANTISSA) shifted down so that
 * its leading one lands at SF_LEAD or one above, what it drops ORed into the sticky bit: the
 * product has its leading one at 2 * SF_MANTISSA or one above, and
 * 2 * SF_MANTISSA - SF_LEAD = SF_MANTISSA - 3 places go.
 */
static inline sf_bits SF(product)(sf_bits a, sf_bits b)
{
    const unsigned dropped = SF_MANTISSA - 3;
#if SF_WIDTH == 32
    /* One 32 x 32 -> 64-bit multiplication. */
    uint64_t p = (uint64_t)a * b;
    return (uint32_t)(p >> dropped) | (((uint32_t)p << (32 - dropped)) != 0);
#else
    /* Four, of the 32-bit halves; the high halves have 21 bits, so the middle sum cannot carry
       out of 64 bits. */
    uint32_t a0 = elf2bas_low(a), a1 = elf2bas_high(a), b0 = elf2bas_low(b), b1 = elf2bas_high(b);
    uint64_t low = (uint64_t)a0 * b0;
    uint64_t middle = (uint64_t)a1 * b0 + (uint64_t)a0 * b1 + (low >> 32);
    uint64_t high = (uint64_t)a1 * b1 + (middle >> 32);
    uint32_t m = (uint32_t)middle;
    return high << (64 - dropped) | m >> (dropped - 32) | (((m << (64 - dropped)) | (uint32_t)low) != 0);
#endif
}

static inline sf_bits SF(multiply)(sf_bits a, sf_bits b)
{
    sf_bits sign = (a ^ b) & SF_SIGN;
    if (__builtin_expect(!SF(both_normal)(a, b), 0)) {
        sf_bits magnitude_a = a & ~SF_SIGN, magnitude_b = b & ~SF_SIGN;
        if (magnitude_a > SF_INFINITY || magnitude_b > SF_INFINITY)
            return SF_NAN;
        if (magnitude_a == SF_INFINITY || magnitude_b == SF_INFINITY)
            return magnitude_a == 0 || magnitude_b == 0 ? SF_NAN : sign | SF_INFINITY;
        if (magnitude_a == 0 || magnitude_b == 0)
            return sign;
    }

    int exponent_a, exponent_b;
    sf_bits sa = SF(normalised)(a, &exponent_a);
    sf_bits sb = SF(normalised)(b, &exponent_b);
    sf_bits high = SF(product)(sa, sb);
    int exponent = exponent_a + exponent_b - SF_BIAS;
    if (high >> (SF_LEAD + 1)) {
        high = SF(shift_right_sticky)(high, 1);
        ++exponent;
    }
    return SF(pack)(sign, exponent, high);
}

/*
 * floor(dividend * 2^SF_LEAD / divisor), its sticky bit set when the division leaves a remainder,
 * for normalised significands with divisor <= dividend < 2 * divisor: the quotient's leading one
 * is at SF_LEAD. The reciprocal of the divisor's top 32 bits, lowered so that it never exceeds
 * the divisor's own, gives quotient digits that are never too large and short by a few units at
 * most; the remainder, exact modulo 2^SF_WIDTH because it is small, puts the last ones right.
 */
static inline sf_bits SF(quotient)(sf_bits dividend, sf_bits divisor)
{
#if SF_WIDTH == 32
    /* The divisor's 24 bits fit the reciprocal's 32 whole: one digit of 27 bits. */
    uint32_t r = elf2bas_reciprocal(divisor << 8);
    uint32_t q = (uint32_t)(((uint64_t)(dividend << 7) * r) >> 36);
    uint32_t remainder = (dividend << SF_LEAD) - q * divisor;
#else
    /* Two digits, 31 bits and 25 (with room for the first one's shortfall). The reciprocal of the
       divisor's top 32 bits is lowered by 2, which is more than rounding them down can raise it. */
    uint32_t r = elf2bas_reciprocal((uint32_t)(divisor >> 21)) - 2;
    uint32_t high = (uint32_t)(((uint64_t)(uint32_t)(dividend >> 22) * r) >> 32);
    uint64_t remainder = (dividend << 30) - (uint64_t)high * divisor;
    uint32_t low = (uint32_t)(((uint64_t)(uint32_t)(remainder >> 25) * r) >> 34);
    remainder = (remainder << 25) - (uint64_t)low * divisor;
    uint64_t q = ((uint64_t)high << 25) + low;
#endif
    while (remainder >= divisor) {
        remainder -= divisor;
        ++q;
    }
    return q | (remainder != 0);
}

static inline sf_bits SF(divide)(sf_bits a, sf_bits b)
{
    sf_bits sign = (a ^ b) & SF_SIGN;
    if (__builtin_expect(!SF(both_normal)(a, b), 0)) {
        sf_bits magnitude_a = a & ~SF_SIGN, magnitude_b = b & ~SF_SIGN;
        if (magnitude_a > SF_INFINITY || magnitude_b > SF_INFINITY)
            return SF_NAN;
        if (magnitude_a == SF_INFINITY)
            return magnitude_b == SF_INFINITY ? SF_NAN : sign | SF_INFINITY;
        if (magnitude_b == SF_INFINITY)
            return sign;
        if (magnitude_b == 0)
            return magnitude_a == 0 ? SF_NAN : sign | SF_INFINITY;
        if (magnitude_a == 0)
            return sign;
    }

    int exponent_a, exponent_b;
    sf_bits dividend = SF(normalised)(a, &exponent_a);
    sf_bits divisor = SF(normalised)(b, &exponent_b);
    int exponent = exponent_a - exponent_b + SF_BIAS;
    if (dividend < divisor) {
        /* The quotient's first bit is a one: its leading one lands at SF_LEAD. */
        dividend <<= 1;
        --exponent;
    }
    return SF(pack)(sign, exponent, SF(quotient)(dividend, divisor));
}

/*
 * a < b: -1, a == b: 0, a > b: 1, unordered (a NaN): the given value. Zeros of both signs are
 * equal. libgcc's comparison helpers return what makes the caller's test of the result
 * against zero false for unordered operands: 1 for ==, !=, < and <=, -1 for > and >=.
 */
static inline int SF(compare)(sf_bits a, sf_bits b, int unordered)
{
    if (SF(is_nan)(a) || SF(is_nan)(b))
        return unordered;
    if (a == b || ((a | b) & ~SF_SIGN) == 0)
        return 0;
    if ((a ^ b) & SF_SIGN)
        return a & SF_SIGN ? -1 : 1;
    /* Same sign: the bit patterns order as the magnitudes, reversed for negatives. */
    int less = (a < b) != ((a & SF_SIGN) != 0);
    return less ? -1 : 1;
}

/* An integer of magnitude |value|, with the sign bit given: rounded, never too large. */
static inline sf_bits SF(from_integer)(sf_bits sign, uint64_t magnitude)
{
    if (magnitude == 0)
        return sign;
    unsigned zeros = elf2bas_leading_zeros(magnitude);
    magnitude = elf2bas_shift_left(magnitude, zeros);
    /* The top SF_LEAD + 1 bits, the rest as sticky bit. */
    const unsigned rest = 64 - (SF_LEAD + 1);
    sf_bits significand = (sf_bits)elf2bas_shift_right(magnitude, rest) |
                          (elf2bas_shift_left(magnitude, 64 - rest) != 0);
    return SF(pack)(sign, SF_BIAS + 63 - (int)zeros, significand);
}

/* The integer part of |x| (not a NaN), or all ones with *too_large set for |x| >= 2^64. */
static inline uint64_t SF(integer_part)(sf_bits x, int *too_large)
{
    int exponent;
    uint64_t significand = SF(significand)(x, &exponent);
    *too_large = 0;
    if (exponent < SF_BIAS)
        return 0; /* |x| < 1 */
    int power = exponent - SF_BIAS; /* x = significand * 2^(power - SF_MANTISSA) */
    if (power >= 64) {
        *too_large = 1;
        return ~(uint64_t)0;
    }
    return power >= SF_MANTISSA ? elf2bas_shift_left(significand, (unsigned)(power - SF_MANTISSA))
                                : elf2bas_shift_right(significand, (unsigned)(SF_MANTISSA - power));
}

/*
 * x rounded toward zero into an integer of the range minimum .. maximum (minimum is -maximum - 1
 * for a signed type, 0 for an unsigned one). C leaves the results of NaNs and of numbers out of
 * range undefined; here a NaN gives 0 and numbers out of range the nearest end of the range,
 * as the ARM FPU's conversions give them, so that both targets agree.
 */
static inline uint64_t SF(to_integer)(sf_bits x, uint64_t maximum, int is_signed)
{
    if (SF(is_nan)(x))
        return 0;
    int too_large;
    uint64_t magnitude = SF(integer_part)(x, &too_large);
    if (x & SF_SIGN) {
        if (!is_signed)
            return 0;
        /* The minimum's magnitude is maximum + 1. */
        if (too_large || magnitude > maximum + 1)
            return 0 - (maximum + 1);
        return 0 - magnitude;
    }
    return too_large || magnitude > maximum ? maximum : magnitude;
}

#undef SF_EXPONENT_MAX
#undef SF_BIAS
#undef SF_SIGN
#undef SF_IMPLICIT
#undef SF_FRACTION
#undef SF_INFINITY
#undef SF_NAN
#undef SF_LEAD
