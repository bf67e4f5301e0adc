/*
 * The math functions' view of doubles and floats as bit patterns, and what they share: on MM+
 * every double operation is a call of a soft-float helper, so tests of sign, exponent and
 * special values are made on the integer bits, which costs a few instructions.
 */
#ifndef ELF2BAS_MATH_BITS_H
#define ELF2BAS_MATH_BITS_H

#include <stdint.h>

/* The CMM2's FPU (double precision, FPv5): vrint*, vsqrt, vfma, vminnm and vmaxnm. */
#if defined(__ARM_FP) && (__ARM_FP & 8) && !defined(ELF2BAS_RUNTIME_HOST_NAMES)
#define ELF2BAS_MATH_FPU 1
#else
#define ELF2BAS_MATH_FPU 0
#endif

#define M64_SIGN 0x8000000000000000u
#define M64_EXPONENT 0x7FF0000000000000u
#define M64_FRACTION 0x000FFFFFFFFFFFFFu
#define M64_IMPLICIT 0x0010000000000000u
#define M64_NAN 0x7FF8000000000000u
#define M32_SIGN 0x80000000u
#define M32_EXPONENT 0x7F800000u
#define M32_FRACTION 0x007FFFFFu
#define M32_IMPLICIT 0x00800000u
#define M32_NAN 0x7FC00000u

typedef union {
    double value;
    uint64_t bits;
} m64_view;

typedef union {
    float value;
    uint32_t bits;
} m32_view;

static inline uint64_t m64_bits(double x)
{
    m64_view view;
    view.value = x;
    return view.bits;
}

static inline double m64_value(uint64_t bits)
{
    m64_view view;
    view.bits = bits;
    return view.value;
}

static inline uint32_t m32_bits(float x)
{
    m32_view view;
    view.value = x;
    return view.bits;
}

static inline float m32_value(uint32_t bits)
{
    m32_view view;
    view.bits = bits;
    return view.value;
}

/* The upper word: sign, exponent and the top 20 bits of the fraction, all that most range
   tests need (one 32-bit compare on MM+). */
static inline uint32_t m64_high(double x) { return (uint32_t)(m64_bits(x) >> 32); }

/* The exponent field. */
static inline int m64_field(uint64_t bits) { return (int)(bits >> 52) & 0x7FF; }
static inline int m32_field(uint32_t bits) { return (int)(bits >> 23) & 0xFF; }

static inline int m64_is_nan(uint64_t bits) { return (bits & ~M64_SIGN) > M64_EXPONENT; }
static inline int m32_is_nan(uint32_t bits) { return (bits & ~M32_SIGN) > M32_EXPONENT; }

/* Leading zeros of a 64-bit word that is not zero, from clz of 32-bit words (an instruction
   on both processors; gcc's 64-bit one would be a call). */
static inline int m64_leading_zeros(uint64_t x)
{
    uint32_t high = (uint32_t)(x >> 32);
    return high ? __builtin_clz(high) : 32 + __builtin_clz((uint32_t)x);
}

/* A number's significand as an integer (the implicit bit included) and the exponent field it
   has with that significand; a subnormal is normalised, its field then below 1. Not for 0. */
static inline uint64_t m64_significand(uint64_t bits, int *field)
{
    uint64_t fraction = bits & M64_FRACTION;
    int exponent = m64_field(bits);
    if (exponent == 0) {
        int shift = m64_leading_zeros(fraction) - 11;
        *field = 1 - shift;
        return fraction << shift;
    }
    *field = exponent;
    return fraction | M64_IMPLICIT;
}

static inline uint32_t m32_significand(uint32_t bits, int *field)
{
    uint32_t fraction = bits & M32_FRACTION;
    int exponent = m32_field(bits);
    if (exponent == 0) {
        int shift = __builtin_clz(fraction) - 8;
        *field = 1 - shift;
        return fraction << shift;
    }
    *field = exponent;
    return fraction | M32_IMPLICIT;
}

/* Finite numbers in the order of the reals, as signed integers: for fmin, fmax, nextafter. */
static inline int64_t m64_order(uint64_t bits)
{
    return (bits & M64_SIGN) ? -(int64_t)(bits & ~M64_SIGN) : (int64_t)bits;
}

static inline int32_t m32_order(uint32_t bits)
{
    return (bits & M32_SIGN) ? -(int32_t)(bits & ~M32_SIGN) : (int32_t)bits;
}

/* x >> count, the bits shifted out ORed into bit 0. */
static inline uint64_t m64_shift_sticky(uint64_t x, int count)
{
    if (count <= 0)
        return x;
    if (count >= 64)
        return x != 0;
    return x >> count | ((x << (64 - count)) != 0);
}

static inline uint32_t m32_shift_sticky(uint32_t x, int count)
{
    if (count <= 0)
        return x;
    if (count >= 32)
        return x != 0;
    return x >> count | ((x << (32 - count)) != 0);
}

/*
 * sign | significand * 2^(field - 1 - 52 - 3), rounded once to nearest even: the significand
 * has its leading one at bit 55 (three bits below the last place, the lowest of them sticky),
 * and the field may lie outside the range: above it the result is infinity, below it the
 * significand is shifted down to a subnormal's scale first, so that it rounds once. The field
 * and the significand are added: the leading one adds 1 to the field, and a carry out of the
 * rounding moves on into the exponent.
 */
static inline uint64_t m64_pack(uint64_t sign, int field, uint64_t significand)
{
    if (field >= 0x7FF)
        return sign | M64_EXPONENT;
    if (field < 1) {
        significand = m64_shift_sticky(significand, 1 - field);
        field = 1;
    }
    unsigned below = (unsigned)significand & 7;
    uint64_t bits = ((uint64_t)(field - 1) << 52) + (significand >> 3);
    if (below > 4 || (below == 4 && (bits & 1)))
        ++bits;
    return sign | bits;
}

static inline uint32_t m32_pack(uint32_t sign, int field, uint32_t significand)
{
    if (field >= 0xFF)
        return sign | M32_EXPONENT;
    if (field < 1) {
        significand = m32_shift_sticky(significand, 1 - field);
        field = 1;
    }
    unsigned below = significand & 7;
    uint32_t bits = ((uint32_t)(field - 1) << 23) + (significand >> 3);
    if (below > 4 || (below == 4 && (bits & 1)))
        ++bits;
    return sign | bits;
}

#endif
