/*
 * A decimal expansion rounded to a number of digits, to nearest with ties to even (the
 * default rounding of the C library), without writing a digit: the rounded digits are read
 * one by one from the exact ones, so that a conversion of any precision needs no room for its
 * text. Keeping no digit or fewer rounds to a single 1 a power of ten higher, or to nothing.
 */
#include "../names.h"

#include "format.h"

void __elf2bas_round_decimal(struct __elf2bas_rounded *rounded, const struct __elf2bas_decimal *decimal, int keep)
{
    rounded->decimal = decimal;
    rounded->keep = keep;
    rounded->rounded_up = 0;
    rounded->carry_at = 0;
    rounded->one = 0;
    rounded->zero = 0;
    rounded->exponent = decimal->digits - 1 + decimal->exponent;
    if (keep >= decimal->digits)
        return;
    int up;
    if (keep < 0) {
        up = 0; /* below a tenth of the last kept place */
    } else {
        int next = __elf2bas_decimal_digit(decimal, keep);
        int last_odd = keep > 0 && (__elf2bas_decimal_digit(decimal, keep - 1) & 1);
        up = next > 5 || (next == 5 && (last_odd || __elf2bas_decimal_nonzero_after(decimal, keep)));
    }
    if (!up) {
        rounded->zero = keep <= 0;
        return;
    }
    int at = keep - 1;
    while (at >= 0 && __elf2bas_decimal_digit(decimal, at) == 9)
        --at;
    if (at < 0) {
        /* 9.99 to two digits is 10: one digit a power higher (keep 0: the unit of the place). */
        rounded->one = 1;
        rounded->exponent += keep <= 0 ? 1 - keep : 1;
        return;
    }
    rounded->rounded_up = 1;
    rounded->carry_at = at;
}

int __elf2bas_rounded_digit(const struct __elf2bas_rounded *rounded, int index)
{
    if (rounded->zero || index < 0)
        return 0;
    if (rounded->one)
        return index == 0;
    if (index >= rounded->keep)
        return 0;
    if (rounded->rounded_up && index >= rounded->carry_at)
        return index == rounded->carry_at ? __elf2bas_decimal_digit(rounded->decimal, index) + 1 : 0;
    return __elf2bas_decimal_digit(rounded->decimal, index);
}

int __elf2bas_rounded_last_nonzero(const struct __elf2bas_rounded *rounded, int count)
{
    if (rounded->zero)
        return -1;
    if (rounded->one)
        return 0;
    int last = count;
    if (last > rounded->keep)
        last = rounded->keep;
    if (last > rounded->decimal->digits)
        last = rounded->decimal->digits;
    if (rounded->rounded_up && last > rounded->carry_at + 1)
        last = rounded->carry_at + 1;
    for (--last; last >= 0; --last) {
        if (__elf2bas_rounded_digit(rounded, last))
            return last;
    }
    return -1;
}
