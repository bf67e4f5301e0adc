/*
 * IEEE 754 binary32 (float) and binary64 (double) arithmetic on bit patterns, rounding to
 * nearest with ties to even, for the soft-float helpers (soft_float.c, the MM+ names) and the
 * conversions the CMM2's FPU lacks (float_convert_arm.c). Written from the IEEE 754 definitions;
 * nothing here uses a float or double operation, which would call the helpers themselves.
 * Every NaN a helper returns is the quiet NaN with no payload and a clear sign bit
 * (0x7FC00000, 0x7FF8000000000000); negation alone keeps a NaN's bits, flipping its sign.
 */
#ifndef ELF2BAS_RUNTIME_SOFT_FLOAT_H
#define ELF2BAS_RUNTIME_SOFT_FLOAT_H

#include "int64.h"

/*
 * An estimate of 2^63 / d for d in [2^31, 2^32), for the divisions: never above it, short of it
 * by 2 at most (checked for every d). A straight line through 1/x on [1/2, 1) (48/17 - 32/17 x,
 * within 1/17) and three Newton steps y' = y (2 - x y), each doubling the correct bits, on the
 * 32-bit multiplier. The first step starts from either side of 1/x; it lands below, by the
 * margin of 2 it is lowered by, and from below every later step stays below.
 */
static inline uint32_t elf2bas_reciprocal(uint32_t d)
{
    uint32_t r = 0x69696969u - (uint32_t)(((uint64_t)d * 0xF0F0F0F1u) >> 32);
    uint32_t product = (uint32_t)(((uint64_t)d * r) >> 32);
    r = (uint32_t)(((uint64_t)r * (0u - product)) >> 31) - 2;
    for (int step = 0; step < 2; ++step) {
        uint64_t shortfall = ((uint64_t)1 << 63) - (uint64_t)d * r;
        r += (uint32_t)(((uint64_t)r * (uint32_t)(shortfall >> 31)) >> 32);
    }
    return r;
}

#define SF(name) f32_##name
#define sf_bits uint32_t
#define SF_WIDTH 32
#define SF_MANTISSA 23
#include "soft_float_format.h"
#undef SF
#undef sf_bits
#undef SF_WIDTH
#undef SF_MANTISSA

#define SF(name) f64_##name
#define sf_bits uint64_t
#define SF_WIDTH 64
#define SF_MANTISSA 52
#include "soft_float_format.h"
#undef SF
#undef sf_bits
#undef SF_WIDTH
#undef SF_MANTISSA

/* The bit patterns of float and double values, and back. */
typedef union {
    float value;
    uint32_t bits;
} elf2bas_float_bits;

typedef union {
    double value;
    uint64_t bits;
} elf2bas_double_bits;

static inline uint32_t f32_bits(float value)
{
    elf2bas_float_bits u;
    u.value = value;
    return u.bits;
}

static inline float f32_value(uint32_t bits)
{
    elf2bas_float_bits u;
    u.bits = bits;
    return u.value;
}

static inline uint64_t f64_bits(double value)
{
    elf2bas_double_bits u;
    u.value = value;
    return u.bits;
}

static inline double f64_value(uint64_t bits)
{
    elf2bas_double_bits u;
    u.bits = bits;
    return u.value;
}

#define F32_SIGN 0x80000000u
#define F64_SIGN 0x8000000000000000u

/* Magnitude and sign of a 64-bit integer, for the conversions from integers. */
static inline uint64_t integer_magnitude(int64_t value)
{
    return value < 0 ? 0 - (uint64_t)value : (uint64_t)value;
}

/* Every float is a double: exact, no rounding. */
static inline uint64_t f32_to_f64(uint32_t x)
{
    uint64_t sign = (uint64_t)(x & F32_SIGN) << 32;
    uint32_t magnitude = x & ~F32_SIGN;
    if (magnitude > 0x7F800000u)
        return 0x7FF8000000000000u;
    if (magnitude == 0x7F800000u)
        return sign | 0x7FF0000000000000u;
    if (magnitude == 0)
        return sign;
    int exponent;
    uint64_t significand = f32_normalised(x, &exponent);
    /* A float's subnormals are normal doubles: the normalised exponent fits. */
    uint64_t field = (uint64_t)(exponent - 127 + 1023) << 52;
    return sign | field | ((significand << (52 - 23)) & 0x000FFFFFFFFFFFFFu);
}

/* Rounded once, at the float's last bit, subnormal or normal. */
static inline uint32_t f64_to_f32(uint64_t x)
{
    uint32_t sign = (uint32_t)(x >> 32) & F32_SIGN;
    uint64_t magnitude = x & ~F64_SIGN;
    if (magnitude > 0x7FF0000000000000u)
        return 0x7FC00000u;
    if (magnitude == 0x7FF0000000000000u)
        return sign | 0x7F800000u;
    if (magnitude == 0)
        return sign;
    int exponent;
    uint64_t significand = f64_normalised(x, &exponent);
    /* The leading one from bit 52 to bit 26, f32's working position (23 + 3). */
    uint32_t working = (uint32_t)f64_shift_right_sticky(significand, 52 - 26);
    return f32_pack(sign, exponent - 1023 + 127, working);
}

#endif
