/* 64-bit division, the one both targets call a helper for. */
#include "names.h"

#include "int64.h"

uint64_t __elf2bas_udivmod(uint64_t dividend, uint64_t divisor, uint64_t *remainder)
{
    if (divisor == 0 || dividend < divisor) {
        *remainder = dividend;
        return 0;
    }
    if (elf2bas_high(dividend) == 0) {
        /* Both fit in 32 bits: the processor's own division. */
        uint32_t n = elf2bas_low(dividend), d = elf2bas_low(divisor);
        *remainder = n % d;
        return n / d;
    }
    if (divisor <= 0xFFFF) {
        /* A small divisor (10, 1000: number formatting): four of the processor's divisions, a
           16-bit digit of the dividend each. The remainder stays below the divisor, so every
           step divides a number of 32 bits. */
        uint32_t d = elf2bas_low(divisor), r = 0;
        uint32_t quotient_high = 0, quotient_low = 0;
        for (int digit = 3; digit >= 0; --digit) {
            uint32_t word = digit >= 2 ? elf2bas_high(dividend) : elf2bas_low(dividend);
            uint32_t part = r << 16 | ((word >> (16 * (digit & 1))) & 0xFFFF);
            quotient_high = quotient_high << 16 | quotient_low >> 16;
            quotient_low = quotient_low << 16 | part / d;
            r = part % d;
        }
        uint64_t quotient = elf2bas_join(quotient_high, quotient_low);
        *remainder = r;
        return quotient;
    }
    /* Long division, a bit at a time: the divisor lined up with the dividend's leading bit,
       then moved right one place per quotient bit. */
    unsigned places = elf2bas_leading_zeros(divisor) - elf2bas_leading_zeros(dividend);
    uint64_t shifted = elf2bas_shift_left(divisor, places);
    uint64_t quotient = 0;
    for (unsigned bit = 0; bit <= places; ++bit) {
        quotient <<= 1;
        if (dividend >= shifted) {
            dividend -= shifted;
            quotient |= 1;
        }
        shifted >>= 1;
    }
    *remainder = dividend;
    return quotient;
}

int64_t __elf2bas_divmod(int64_t dividend, int64_t divisor, int64_t *remainder)
{
    /* Magnitudes in unsigned arithmetic, where the negation of INT64_MIN is defined. */
    uint64_t n = dividend < 0 ? 0 - (uint64_t)dividend : (uint64_t)dividend;
    uint64_t d = divisor < 0 ? 0 - (uint64_t)divisor : (uint64_t)divisor;
    uint64_t r;
    uint64_t q = __elf2bas_udivmod(n, d, &r);
    *remainder = (int64_t)(dividend < 0 ? 0 - r : r);
    return (int64_t)((dividend < 0) != (divisor < 0) ? 0 - q : q);
}
