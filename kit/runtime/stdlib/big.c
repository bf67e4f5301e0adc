/*
 * Binary integers of fixed size for the exact reading of decimal texts: multiplications by a
 * word, shifts, comparison and subtraction, on 32-bit limbs with 64-bit products (one
 * multiply instruction on both targets). No division: the reader divides by shifting and
 * subtracting.
 */
#include "../names.h"

#include "parse.h"

/* Keeps an unsigned integer in place as limbs plus a count, with zero as a count of 0. The
   operations drop zero limbs from the top, because comparison and bit length trust the count
   alone. The decimal reader gathers digits by multiply-add, scales by powers of five, then takes
   the top bits directly or divides by shifting, comparing and subtracting. Values have to fit in
   BIG_LIMBS, as nothing here reports an overflow. */
void __elf2bas_big_set(struct __elf2bas_big *big, uint32_t value)
{
    big->limb[0] = value;
    big->count = value ? 1 : 0;
}

/* The addend enters as the first carry, so a zero value simply becomes the addend. Product plus
   carry cannot exceed 64 bits. The factor must not be zero, or zero limbs would stay on top. */
void __elf2bas_big_multiply_add(struct __elf2bas_big *big, uint32_t factor, uint32_t addend)
{
    uint32_t carry = addend;
    for (int i = 0; i < big->count; ++i) {
        uint64_t product = (uint64_t)big->limb[i] * factor + carry;
        big->limb[i] = (uint32_t)product;
        carry = (uint32_t)(product >> 32);
    }
    if (carry && big->count < BIG_LIMBS)
        big->limb[big->count++] = carry;
}

void __elf2bas_big_multiply_power_of_five(struct __elf2bas_big *big, int power)
{
    /* 5^13 is the largest power of five in a word. */
    for (; power >= 13; power -= 13)
        __elf2bas_big_multiply_add(big, 1220703125u, 0);
    /* The rest is below 13, so the factor fits a word: a power of 30 takes 5^13 twice and then 5^4
       = 625. */
    uint32_t factor = 1;
    for (; power > 0; --power)
        factor *= 5;
    __elf2bas_big_multiply_add(big, factor, 0);
}

void __elf2bas_big_shift_left(struct __elf2bas_big *big, int bits)
{
    if (big->count == 0)
        return;
    int words = bits / 32, rest = bits % 32;
    int count = big->count + words + 1;
    if (count > BIG_LIMBS)
        count = BIG_LIMBS;
    /* Runs from the top down because the shift is in place: each limb is built from lower ones
       that must not be overwritten yet. */
    for (int i = count - 1; i >= words; --i) {
        int from = i - words;
        uint32_t high = from < big->count ? big->limb[from] : 0;
        uint32_t low = from >= 1 && from - 1 < big->count ? big->limb[from - 1] : 0;
        /* The case of rest 0 is separate because shifting a 32-bit word by 32 is undefined. */
        big->limb[i] = rest ? (high << rest) | (low >> (32 - rest)) : high;
    }
    for (int i = 0; i < words && i < count; ++i)
        big->limb[i] = 0;
    while (count > 0 && big->limb[count - 1] == 0)
        --count;
    big->count = count;
}

void __elf2bas_big_shift_right_one(struct __elf2bas_big *big)
{
    for (int i = 0; i < big->count; ++i) {
        /* Going upward, the next limb is still unshifted, and its lowest bit becomes this limb's
           top bit. */
        uint32_t next = i + 1 < big->count ? big->limb[i + 1] : 0;
        big->limb[i] = (big->limb[i] >> 1) | (next << 31);
    }
    if (big->count && big->limb[big->count - 1] == 0)
        --big->count;
}

int __elf2bas_big_compare(const struct __elf2bas_big *left, const struct __elf2bas_big *right)
{
    if (left->count != right->count)
        return left->count < right->count ? -1 : 1;
    for (int i = left->count - 1; i >= 0; --i) {
        if (left->limb[i] != right->limb[i])
            return left->limb[i] < right->limb[i] ? -1 : 1;
    }
    return 0;
}

/* Needs big to be at least smaller, as a borrow out of the top limb is lost. */
void __elf2bas_big_subtract(struct __elf2bas_big *big, const struct __elf2bas_big *smaller)
{
    uint32_t borrow = 0;
    for (int i = 0; i < big->count; ++i) {
        uint32_t subtrahend = i < smaller->count ? smaller->limb[i] : 0;
        uint64_t difference = (uint64_t)big->limb[i] - subtrahend - borrow;
        big->limb[i] = (uint32_t)difference;
        /* A negative difference wraps around and sets bit 63: 0 - 1 leaves the limb 0xFFFFFFFF and
           a borrow of 1. */
        borrow = (uint32_t)(difference >> 63);
    }
    while (big->count > 0 && big->limb[big->count - 1] == 0)
        --big->count;
}

int __elf2bas_big_bit_length(const struct __elf2bas_big *big)
{
    if (big->count == 0)
        return 0;
    uint32_t top = big->limb[big->count - 1];
    int bits = 0;
    for (; top; top >>= 1)
        ++bits;
    return (big->count - 1) * 32 + bits;
}

/* Positions outside the number read as 0, which lets the top bits of a short number be padded. */
static int bit_at(const struct __elf2bas_big *big, int position)
{
    if (position < 0 || position >= big->count * 32)
        return 0;
    return (int)(big->limb[position / 32] >> (position % 32)) & 1;
}

uint64_t __elf2bas_big_top_bits(const struct __elf2bas_big *big, int *sticky)
{
    int length = __elf2bas_big_bit_length(big);
    uint64_t top = 0;
    for (int i = 1; i <= 64; ++i)
        top = (top << 1) | (uint64_t)bit_at(big, length - i);
    /* For the value 5 the length is 3 and below is -61, so neither loop runs and sticky stays 0. */
    int below = length - 64;
    *sticky = 0;
    /* Whole limbs first, then the leftover bits: with below at 70, limbs 0 and 1, then bits 64 to
       69. */
    for (int i = 0; i < below / 32 && !*sticky; ++i)
        *sticky = big->limb[i] != 0;
    for (int i = below / 32 * 32; i < below && !*sticky; ++i)
        *sticky = bit_at(big, i);
    return top;
}
