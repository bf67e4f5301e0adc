/*
 * %e %E %f %F %g %G: a double in decimal, exactly rounded from its exact expansion, so that
 * every precision gives the digits of the true value (%.1100f of DBL_MAX included). The digits
 * are read from the expansion as they are written, twice: once to measure the field, once to
 * write it; no text is held.
 */
#include "../names.h"

#include <limits.h>

#include "format.h"

#define DOUBLE_MANTISSA_BITS 52
#define DOUBLE_EXPONENT_MASK 0x7FF
#define DOUBLE_EXPONENT_BIAS 1075 /* of the mantissa as an integer */

struct digits_layout {
    const struct __elf2bas_rounded *rounded;
    int fraction_digits;
    int point;       /* the decimal point, also without fraction digits (#) */
    int exponential; /* d.ddde+XX, else ddd.ddd */
    char exponent_letter;
};

static void put_digit(struct __elf2bas_sink *sink, int digit)
{
    __elf2bas_put(sink, (char)('0' + digit));
}

static void put_body(struct __elf2bas_sink *sink, const struct digits_layout *layout)
{
    const struct __elf2bas_rounded *rounded = layout->rounded;
    int exponent = rounded->exponent;
    if (layout->exponential) {
        put_digit(sink, __elf2bas_rounded_digit(rounded, 0));
        if (layout->point)
            __elf2bas_put(sink, '.');
        for (int i = 1; i <= layout->fraction_digits; ++i)
            put_digit(sink, __elf2bas_rounded_digit(rounded, i));
        __elf2bas_put(sink, layout->exponent_letter);
        __elf2bas_put(sink, exponent < 0 ? '-' : '+');
        unsigned magnitude = exponent < 0 ? (unsigned)-exponent : (unsigned)exponent;
        if (magnitude >= 100)
            put_digit(sink, (int)(magnitude / 100));
        put_digit(sink, (int)(magnitude / 10 % 10));
        put_digit(sink, (int)(magnitude % 10));
        return;
    }
    if (exponent < 0)
        __elf2bas_put(sink, '0');
    for (int i = 0; i <= exponent; ++i)
        put_digit(sink, __elf2bas_rounded_digit(rounded, i));
    if (layout->point)
        __elf2bas_put(sink, '.');
    for (int j = 1; j <= layout->fraction_digits; ++j)
        put_digit(sink, __elf2bas_rounded_digit(rounded, exponent + j));
}

static void put_in_field(struct __elf2bas_sink *sink, const struct __elf2bas_conversion *conversion,
                         const char *prefix, const struct digits_layout *layout)
{
    struct __elf2bas_sink measure = {0, 0, 0};
    put_body(&measure, layout);
    int after = __elf2bas_field_start(sink, conversion->flags, conversion->width, prefix, measure.length, 1);
    put_body(sink, layout);
    __elf2bas_field_end(sink, after);
}

static void put_not_a_number(struct __elf2bas_sink *sink, const struct __elf2bas_conversion *conversion,
                             const char *prefix, const char *word)
{
    int upper = conversion->letter >= 'A' && conversion->letter <= 'Z';
    int after = __elf2bas_field_start(sink, conversion->flags, conversion->width, prefix, 3, 0);
    for (; *word; ++word)
        __elf2bas_put(sink, upper ? (char)(*word - 'a' + 'A') : *word);
    __elf2bas_field_end(sink, after);
}

char __elf2bas_sign_of(int negative, unsigned flags)
{
    if (negative)
        return '-';
    if (flags & FORMAT_PLUS)
        return '+';
    return flags & FORMAT_SPACE ? ' ' : 0;
}

/* The number of digits that %f keeps of a value whose first digit is at 10^exponent. */
static int fixed_keep(const struct __elf2bas_decimal *decimal, int precision)
{
    return decimal->digits + decimal->exponent + precision;
}

void __elf2bas_format_float(struct __elf2bas_sink *sink, const struct __elf2bas_conversion *conversion,
                            uint64_t bits)
{
    char prefix[2] = {__elf2bas_sign_of((int)(bits >> 63), conversion->flags), 0};
    int biased = (int)(bits >> DOUBLE_MANTISSA_BITS) & DOUBLE_EXPONENT_MASK;
    uint64_t mantissa = bits & ((1ull << DOUBLE_MANTISSA_BITS) - 1);
    if (biased == DOUBLE_EXPONENT_MASK) {
        put_not_a_number(sink, conversion, prefix, mantissa ? "nan" : "inf");
        return;
    }
    struct __elf2bas_decimal decimal;
    if (biased == 0 && mantissa == 0) {
        decimal.limb[0] = 0;
        decimal.count = 1;
        decimal.digits = 1;
        decimal.exponent = 0;
    } else if (biased == 0) {
        __elf2bas_decimal_of_binary(&decimal, mantissa, 1 - DOUBLE_EXPONENT_BIAS);
    } else {
        __elf2bas_decimal_of_binary(&decimal, mantissa | (1ull << DOUBLE_MANTISSA_BITS), biased - DOUBLE_EXPONENT_BIAS);
    }
    int precision = conversion->precision < 0 ? 6 : conversion->precision;
    /* Room for the digit counts: a precision this large makes a text longer than the result
       can count anyway. */
    if (precision > INT_MAX / 2)
        precision = INT_MAX / 2;
    char letter = conversion->letter;
    int upper = letter == 'E' || letter == 'G' || letter == 'F';
    int alternate = (conversion->flags & FORMAT_ALTERNATE) != 0;
    struct __elf2bas_rounded rounded;
    struct digits_layout layout = {&rounded, precision, precision > 0 || alternate, 0, upper ? 'E' : 'e'};
    if (letter == 'f' || letter == 'F') {
        __elf2bas_round_decimal(&rounded, &decimal, fixed_keep(&decimal, precision));
    } else if (letter == 'e' || letter == 'E') {
        layout.exponential = 1;
        __elf2bas_round_decimal(&rounded, &decimal, precision + 1);
    } else {
        /* %g: %e's precision digits, or %f's when the exponent lies in [-4, precision). */
        int significant = precision == 0 ? 1 : precision;
        __elf2bas_round_decimal(&rounded, &decimal, significant);
        int exponent = rounded.exponent;
        if (exponent >= -4 && exponent < significant) {
            layout.fraction_digits = significant - 1 - exponent;
            __elf2bas_round_decimal(&rounded, &decimal, fixed_keep(&decimal, layout.fraction_digits));
            if (!alternate) {
                int last = __elf2bas_rounded_last_nonzero(&rounded, rounded.exponent + 1 + layout.fraction_digits);
                int shown = last - rounded.exponent;
                layout.fraction_digits = shown < 0 ? 0 : shown < layout.fraction_digits ? shown : layout.fraction_digits;
            }
        } else {
            layout.exponential = 1;
            layout.fraction_digits = significant - 1;
            /* The host's C library decides on %f first when the exponent before rounding is
               precision - 1, and keeps %f's lack of fraction digits when rounding carries into
               one more digit and makes it %e: %#.2g of 99.5 is 1.e+02. Written the same. */
            if (alternate && exponent == significant && decimal.digits - 1 + decimal.exponent == significant - 1)
                layout.fraction_digits = 0;
            if (!alternate) {
                int last = __elf2bas_rounded_last_nonzero(&rounded, significant);
                layout.fraction_digits = last < 0 ? 0 : last;
            }
        }
        layout.point = layout.fraction_digits > 0 || alternate;
    }
    put_in_field(sink, conversion, prefix, &layout);
}
