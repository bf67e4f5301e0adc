/*
 * The exact decimal expansion of a binary floating-point value, mantissa * 2^exponent2, as a
 * decimal integer in limbs of eight digits: a whole value is the mantissa doubled exponent2
 * times, a fraction the mantissa times 5^k over 10^k. Only 32-bit arithmetic: a limb below
 * 10^8 times at most 42 stays below 2^32, and the division by the limb base is by a constant.
 * The worst case, the smallest subnormal, takes some 500 passes over at most 97 limbs.
 */
#include "../names.h"

#include "format.h"

static const uint32_t PowersOfTen[DECIMAL_LIMB_DIGITS] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};

/* decimal = decimal * factor + addend, with factor at most 42 and addend below it. */
static void multiply_add(struct __elf2bas_decimal *decimal, uint32_t factor, uint32_t addend)
{
    uint32_t carry = addend;
    for (int i = 0; i < decimal->count; ++i) {
        uint32_t product = decimal->limb[i] * factor + carry;
        carry = product / DECIMAL_LIMB_BASE;
        decimal->limb[i] = product - carry * DECIMAL_LIMB_BASE;
    }
    if (carry)
        decimal->limb[decimal->count++] = carry;
}

static int digits_of_limb(uint32_t limb)
{
    int digits = 1;
    while (digits < DECIMAL_LIMB_DIGITS && limb >= PowersOfTen[digits])
        ++digits;
    return digits;
}

void __elf2bas_decimal_of_binary(struct __elf2bas_decimal *decimal, uint64_t mantissa, int exponent2)
{
    /* An even mantissa is a smaller fraction's: fewer multiplications by 5. */
    while (exponent2 < 0 && !(mantissa & 1)) {
        mantissa >>= 1;
        ++exponent2;
    }
    /* The mantissa's high word (below 2^21, one limb), then its low word five bits at a time:
       no 64-bit division. */
    uint32_t low = (uint32_t)mantissa;
    decimal->limb[0] = (uint32_t)(mantissa >> 32);
    decimal->count = 1;
    multiply_add(decimal, 4, low >> 30);
    for (int shift = 25; shift >= 0; shift -= 5)
        multiply_add(decimal, 32, (low >> shift) & 31);
    decimal->exponent = 0;
    if (exponent2 >= 0) {
        for (; exponent2 >= 5; exponent2 -= 5)
            multiply_add(decimal, 32, 0);
        multiply_add(decimal, 1u << exponent2, 0);
    } else {
        int k = -exponent2;
        decimal->exponent = exponent2;
        for (; k >= 2; k -= 2)
            multiply_add(decimal, 25, 0);
        if (k)
            multiply_add(decimal, 5, 0);
    }
    decimal->digits = (decimal->count - 1) * DECIMAL_LIMB_DIGITS + digits_of_limb(decimal->limb[decimal->count - 1]);
}

int __elf2bas_decimal_digit(const struct __elf2bas_decimal *decimal, int index)
{
    int position = decimal->digits - 1 - index;
    if (index < 0 || position < 0)
        return 0;
    return (int)(decimal->limb[position / DECIMAL_LIMB_DIGITS] / PowersOfTen[position % DECIMAL_LIMB_DIGITS] % 10);
}

int __elf2bas_decimal_nonzero_after(const struct __elf2bas_decimal *decimal, int index)
{
    int below = decimal->digits - 1 - index; /* digits after index, counted from the least significant */
    if (below <= 0)
        return 0;
    int whole = below / DECIMAL_LIMB_DIGITS;
    for (int i = 0; i < whole; ++i) {
        if (decimal->limb[i])
            return 1;
    }
    return decimal->limb[whole] % PowersOfTen[below % DECIMAL_LIMB_DIGITS] != 0;
}
