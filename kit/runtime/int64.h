/*
 * 64-bit integer operations for the runtime's own use, written on 32-bit halves. The 32-bit
 * targets call helpers for some 64-bit operations (a shift by a variable count at -Os, every
 * division); the helpers themselves must not, or a helper would call itself.
 */
#ifndef ELF2BAS_RUNTIME_INT64_H
#define ELF2BAS_RUNTIME_INT64_H

#include <stdint.h>

static inline uint32_t elf2bas_high(uint64_t x) { return (uint32_t)(x >> 32); }
static inline uint32_t elf2bas_low(uint64_t x) { return (uint32_t)x; }
static inline uint64_t elf2bas_join(uint32_t high, uint32_t low)
{
    return (uint64_t)high << 32 | low;
}

/* Counts of 64 and more shift every bit out: 0, or copies of the sign for the arithmetic
   shift. C leaves them undefined; this is what a shift of a wider number would give. */
static inline uint64_t elf2bas_shift_left(uint64_t x, unsigned count)
{
    uint32_t high = elf2bas_high(x), low = elf2bas_low(x);
    if (count >= 64)
        return 0;
    if (count >= 32)
        return elf2bas_join(low << (count - 32), 0);
    if (count == 0)
        return x;
    return elf2bas_join(high << count | low >> (32 - count), low << count);
}

static inline uint64_t elf2bas_shift_right(uint64_t x, unsigned count)
{
    uint32_t high = elf2bas_high(x), low = elf2bas_low(x);
    if (count >= 64)
        return 0;
    if (count >= 32)
        return high >> (count - 32);
    if (count == 0)
        return x;
    return elf2bas_join(high >> count, low >> count | high << (32 - count));
}

static inline int64_t elf2bas_shift_right_signed(int64_t x, unsigned count)
{
    /* The sign's copies: all ones for a negative number, whatever the count. */
    uint64_t fill = x < 0 ? ~(uint64_t)0 : 0;
    if (count >= 64)
        return (int64_t)fill;
    if (count == 0)
        return x;
    return (int64_t)(elf2bas_shift_right((uint64_t)x, count) |
                     elf2bas_shift_left(fill, 64 - count));
}

/* Leading zeros of a number that is not zero (the 32-bit clz is an instruction on both targets). */
static inline unsigned elf2bas_leading_zeros(uint64_t x)
{
    uint32_t high = elf2bas_high(x);
    return high ? (unsigned)__builtin_clz(high) : 32u + (unsigned)__builtin_clz(elf2bas_low(x));
}

/* Quotient and remainder (through *remainder). C leaves division by zero undefined; here the
   quotient is 0, as the CMM2's own 32-bit division gives it, and the remainder the dividend, so
   that a == q * b + r still holds. The signed one: the quotient rounds toward zero, the remainder takes the dividend's
   sign, INT64_MIN / -1 is INT64_MIN (remainder 0), as two's-complement wrapping gives it. */
uint64_t __elf2bas_udivmod(uint64_t dividend, uint64_t divisor, uint64_t *remainder);
int64_t __elf2bas_divmod(int64_t dividend, int64_t divisor, int64_t *remainder);

#endif
