/*
 * %a %A: a double in hexadecimal, 0x1.hhhp+e, its exponent in decimal. A subnormal keeps the
 * exponent of the smallest normal and a leading 0; without a precision the mantissa's trailing
 * zero digits are left out; with one it is rounded to that many digits, ties to even, and a
 * carry reaches the leading digit (0x1.f8p+0 at one digit is 0x2.0p+0).
 */
#include "../names.h"

#include "format.h"

#define MANTISSA_BITS 52
#define MANTISSA_DIGITS 13

struct hex_layout {
    uint64_t value; /* the leading digit and the digits, four bits each */
    int digits;
    int point;
    int exponent;
    int upper;
};

static char hex_digit(unsigned digit, int upper)
{
    return (char)(digit < 10 ? '0' + digit : (upper ? 'A' : 'a') + digit - 10);
}

static void put_body(struct __elf2bas_sink *sink, const struct hex_layout *layout)
{
    int shown = layout->digits < MANTISSA_DIGITS ? layout->digits : MANTISSA_DIGITS;
    __elf2bas_put(sink, hex_digit((unsigned)(layout->value >> (4 * shown)), layout->upper));
    if (layout->point)
        __elf2bas_put(sink, '.');
    for (int i = shown - 1; i >= 0; --i)
        __elf2bas_put(sink, hex_digit((unsigned)(layout->value >> (4 * i)) & 15, layout->upper));
    __elf2bas_put_repeated(sink, '0', layout->digits - shown);
    __elf2bas_put(sink, layout->upper ? 'P' : 'p');
    __elf2bas_put(sink, layout->exponent < 0 ? '-' : '+');
    unsigned magnitude = layout->exponent < 0 ? (unsigned)-layout->exponent : (unsigned)layout->exponent;
    char text[5];
    int length = 0;
    do {
        text[length++] = (char)('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    while (length)
        __elf2bas_put(sink, text[--length]);
}

void __elf2bas_format_hex_float(struct __elf2bas_sink *sink, const struct __elf2bas_conversion *conversion,
                                uint64_t bits)
{
    struct hex_layout layout;
    layout.upper = conversion->letter == 'A';
    char prefix[4] = {__elf2bas_sign_of((int)(bits >> 63), conversion->flags), '0', layout.upper ? 'X' : 'x', 0};
    char *start = prefix[0] ? prefix : prefix + 1;
    int biased = (int)(bits >> MANTISSA_BITS) & 0x7FF;
    uint64_t fraction = bits & ((1ull << MANTISSA_BITS) - 1);
    if (biased == 0x7FF) {
        struct __elf2bas_conversion plain = *conversion;
        plain.letter = layout.upper ? 'E' : 'e';
        __elf2bas_format_float(sink, &plain, bits);
        return;
    }
    layout.value = fraction | (biased ? 1ull << MANTISSA_BITS : 0);
    layout.exponent = biased ? biased - 1023 : (fraction ? -1022 : 0);
    if (conversion->precision < 0) {
        layout.digits = MANTISSA_DIGITS;
        while (layout.digits > 0 && !(layout.value & 15)) {
            layout.value >>= 4;
            --layout.digits;
        }
    } else if (conversion->precision < MANTISSA_DIGITS) {
        int dropped = 4 * (MANTISSA_DIGITS - conversion->precision);
        uint64_t rest = layout.value & ((1ull << dropped) - 1), half = 1ull << (dropped - 1);
        layout.value >>= dropped;
        if (rest > half || (rest == half && (layout.value & 1)))
            ++layout.value;
        layout.digits = conversion->precision;
    } else {
        layout.digits = conversion->precision;
    }
    layout.point = layout.digits > 0 || (conversion->flags & FORMAT_ALTERNATE);
    struct __elf2bas_sink measure = {0, 0, 0};
    put_body(&measure, &layout);
    int after = __elf2bas_field_start(sink, conversion->flags, conversion->width, start, measure.length, 1);
    put_body(sink, &layout);
    __elf2bas_field_end(sink, after);
}
