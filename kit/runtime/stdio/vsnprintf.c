/*
 * vsnprintf, the engine of the formatting functions: every conversion of C17 with its flags,
 * width, precision and length, written as the host C library writes them (also where C leaves
 * the outcome open: (nil) for a null %p, (null) for a null %s, + and space ignored by the
 * unsigned conversions). The floating-point conversions are exact (format_float.c); long
 * double is double on both targets. A conversion that C does not know is copied as it stands.
 */
#include "../names.h"

#include <limits.h>
#include <stdarg.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

#include "format.h"

/* Walks the format once, copying plain text to a sink and reading each conversion in the order
   flags, width, precision, length, letter. The letter and length choose the type taken from the
   argument list, so one wrong choice would misread the arguments after it. Integers are reduced to
   a magnitude and a sign and laid out before their field is opened, because the padding depends on
   the body's length; texts are measured first for the same reason. The sink counts what does not
   fit too, and that count becomes the result. */
struct integer_layout {
    uintmax_t value;
    unsigned base;
    int digits;  /* of the value, 0 for a zero printed as nothing */
    int zeros;   /* before them, for the precision */
    int upper;
};

/* Zero has no digits here; put_integer's default precision of 1 is what prints it as a single 0. */
static int digits_in_base(uintmax_t value, unsigned base)
{
    int digits = 0;
    for (; value; value /= base)
        ++digits;
    return digits;
}

static void put_integer_body(struct __elf2bas_sink *sink, const struct integer_layout *layout)
{
    __elf2bas_put_repeated(sink, '0', layout->zeros);
    /* Most significant first: the largest power of the base not above the value. */
    char text[24];
    uintmax_t value = layout->value;
    int length = 0;
    /* Remainders come out least significant first, so they are held in text and written backwards.
       The longest case, 64 bits in octal, takes 22 of the 24 places. */
    for (int i = 0; i < layout->digits; ++i) {
        unsigned digit;
        /* Once the upper half is zero, 32-bit division gives the same digits, so the wide division
           is needed only for the first digits of a large value. */
        if (value >> 32) {
            digit = (unsigned)(value % layout->base);
            value /= layout->base;
        } else {
            uint32_t small = (uint32_t)value;
            digit = small % layout->base;
            value = small / layout->base;
        }
        text[length++] = (char)(digit < 10 ? '0' + digit : (layout->upper ? 'A' : 'a') + digit - 10);
    }
    while (length)
        __elf2bas_put(sink, text[--length]);
}

/* prefix_letter: x or X for a 0x or 0X before a nonzero value (always, for %p), else 0. */
static void put_integer(struct __elf2bas_sink *sink, const struct __elf2bas_conversion *conversion, uintmax_t value,
                        int negative, char prefix_letter)
{
    struct integer_layout layout;
    char letter = conversion->letter;
    layout.value = value;
    layout.base = letter == 'o' ? 8 : letter == 'x' || letter == 'X' || letter == 'p' ? 16 : 10;
    layout.upper = letter == 'X';
    layout.digits = digits_in_base(value, layout.base);
    /* No precision counts as 1, so a zero prints as 0, while an explicit precision of 0 prints it
       as nothing. Precision 5 with the value 42 gives 3 zeros before 2 digits. */
    int precision = conversion->precision < 0 ? 1 : conversion->precision;
    layout.zeros = precision > layout.digits ? precision - layout.digits : 0;
    /* Only added when the precision has not already put a zero in front: %#o of 8 is 010, and
       %#.4o of 8 stays 0010. With %#.0o a zero value still shows one 0. */
    if (letter == 'o' && (conversion->flags & FORMAT_ALTERNATE) && layout.zeros == 0 && (value || precision == 0))
        layout.zeros = 1; /* # makes the first digit a 0 */
    char prefix[4] = {0, 0, 0, 0};
    int at = 0;
    /* The unsigned conversions have no sign: + and space are for d, i and p alone. */
    if (negative || letter == 'd' || letter == 'i' || letter == 'p')
        prefix[at] = __elf2bas_sign_of(negative, conversion->flags);
    /* Without a sign the place stays free and the 0 of 0x takes it. The longest prefix, a sign and
       0x, leaves the fourth byte as terminator. */
    at += prefix[at] != 0;
    if (prefix_letter && (value || letter == 'p')) {
        prefix[at++] = '0';
        prefix[at++] = prefix_letter;
    }
    /* A given precision turns off the 0 flag: %05d of 7 is 00007, but %05.3d is two spaces and
       007. */
    int after = __elf2bas_field_start(sink, conversion->flags, conversion->width, prefix,
                                      (size_t)(layout.zeros + layout.digits), conversion->precision < 0);
    put_integer_body(sink, &layout);
    __elf2bas_field_end(sink, after);
}

/* A text of count bytes in its field; zeros never pad it. */
static void put_text(struct __elf2bas_sink *sink, const struct __elf2bas_conversion *conversion, const char *text,
                     size_t count)
{
    int after = __elf2bas_field_start(sink, conversion->flags & ~(unsigned)FORMAT_ZERO, conversion->width, "", count, 0);
    for (size_t i = 0; i < count; ++i)
        __elf2bas_put(sink, text[i]);
    __elf2bas_field_end(sink, after);
}

/* The precision is tested before the byte is read, so a text with a precision needs no terminator
   within that many bytes. */
static size_t bounded_length(const char *text, int precision)
{
    size_t length = 0;
    while ((precision < 0 || length < (size_t)precision) && text[length])
        ++length;
    return length;
}

/* A wide character in the "C" locale: one byte when it is ASCII, else none (an error). */
static int narrow(uint32_t wide, char *byte)
{
    if (wide > 0x7F)
        return 0;
    *byte = (char)wide;
    return 1;
}

/* The modifier gives the type of the object written, which must match the caller's pointer; a
   count too large for it is narrowed by the cast. */
static void store_count(void *target, enum __elf2bas_length length, size_t count)
{
    switch (length) {
    case LENGTH_HH: *(signed char *)target = (signed char)count; break;
    case LENGTH_H: *(short *)target = (short)count; break;
    case LENGTH_L: *(long *)target = (long)count; break;
    case LENGTH_LL: case LENGTH_BIG_L: *(long long *)target = (long long)count; break;
    case LENGTH_J: *(intmax_t *)target = (intmax_t)count; break;
    case LENGTH_Z: *(size_t *)target = count; break;
    case LENGTH_T: *(ptrdiff_t *)target = (ptrdiff_t)count; break;
    default: *(int *)target = (int)count; break;
    }
}

static const char *read_number(const char *at, int *number)
{
    int value = 0;
    while (*at >= '0' && *at <= '9') {
        int digit = *at++ - '0';
        /* Sticks at INT_MAX instead of overflowing: 214748364 followed by 7 still fits exactly,
           followed by 8 it does not. No digits at all give 0, so %.f has precision 0. */
        value = value > (INT_MAX - digit) / 10 ? INT_MAX : value * 10 + digit;
    }
    *number = value;
    return at;
}

static unsigned flag_of(char c)
{
    switch (c) {
    case '-': return FORMAT_LEFT;
    case '+': return FORMAT_PLUS;
    case ' ': return FORMAT_SPACE;
    case '#': return FORMAT_ALTERNATE;
    case '0': return FORMAT_ZERO;
    default: return 0;
    }
}

union double_bits {
    double value;
    uint64_t bits;
};

int vsnprintf(char *buffer, size_t size, const char *format, va_list arguments)
{
    struct __elf2bas_sink sink = {buffer, size, 0};
    va_list list;
    /* Arguments are read from a copy, so the caller's list is not advanced; each way out of the
       function has to close the copy. */
    va_copy(list, arguments);
    while (*format) {
        if (*format != '%') {
            __elf2bas_put(&sink, *format++);
            continue;
        }
        /* Kept at the % so that an unknown conversion can be copied whole. */
        const char *start = format++;
        struct __elf2bas_conversion conversion = {0, 0, -1, 0};
        unsigned flag;
        /* A leading 0 is taken here as a flag, so the width read next cannot begin with one. */
        while ((flag = flag_of(*format)) != 0) {
            conversion.flags |= flag;
            ++format;
        }
        if (*format == '*') {
            conversion.width = va_arg(list, int);
            /* A negative width from the arguments means left-justified: -5 acts as the - flag with
               width 5. INT_MIN has no positive counterpart and becomes INT_MAX. */
            if (conversion.width < 0) {
                conversion.flags |= FORMAT_LEFT;
                conversion.width = conversion.width == INT_MIN ? INT_MAX : -conversion.width;
            }
            ++format;
        } else {
            format = read_number(format, &conversion.width);
        }
        if (*format == '.') {
            ++format;
            if (*format == '*') {
                conversion.precision = va_arg(list, int);
                /* A negative precision from the arguments counts as none given. */
                if (conversion.precision < 0)
                    conversion.precision = -1;
                ++format;
            } else {
                format = read_number(format, &conversion.precision);
            }
        }
        enum __elf2bas_length length;
        format = __elf2bas_read_length(format, &length);
        char letter = *format;
        conversion.letter = letter;
        /* A format that ends inside a conversion must not be stepped past its terminator; the
           default case then copies the unfinished text and the loop ends. */
        if (letter)
            ++format;
        switch (letter) {
        case 'd':
        case 'i': {
            intmax_t value;
            switch (length) {
            /* Types smaller than int arrive promoted to int, so they are read as int and cut back:
               300 with hh prints 44. */
            case LENGTH_HH: value = (signed char)va_arg(list, int); break;
            case LENGTH_H: value = (short)va_arg(list, int); break;
            case LENGTH_L: value = va_arg(list, long); break;
            case LENGTH_LL: case LENGTH_BIG_L: value = va_arg(list, long long); break;
            case LENGTH_J: value = va_arg(list, intmax_t); break;
            case LENGTH_Z: value = (ptrdiff_t)va_arg(list, size_t); break;
            case LENGTH_T: value = va_arg(list, ptrdiff_t); break;
            default: value = va_arg(list, int); break;
            }
            /* Negating in unsigned arithmetic also holds for the smallest intmax_t, whose
               magnitude has no signed form. */
            uintmax_t magnitude = value < 0 ? 0 - (uintmax_t)value : (uintmax_t)value;
            put_integer(&sink, &conversion, magnitude, value < 0, 0);
            break;
        }
        case 'u':
        case 'o':
        case 'x':
        case 'X': {
            uintmax_t value;
            switch (length) {
            case LENGTH_HH: value = (unsigned char)va_arg(list, unsigned); break;
            case LENGTH_H: value = (unsigned short)va_arg(list, unsigned); break;
            case LENGTH_L: value = va_arg(list, unsigned long); break;
            case LENGTH_LL: case LENGTH_BIG_L: value = va_arg(list, unsigned long long); break;
            case LENGTH_J: value = va_arg(list, uintmax_t); break;
            case LENGTH_Z: value = va_arg(list, size_t); break;
            /* Passing through size_t keeps a negative value at the width of the type, where a
               direct conversion to a wider uintmax_t would extend its sign. */
            case LENGTH_T: value = (size_t)va_arg(list, ptrdiff_t); break;
            default: value = va_arg(list, unsigned); break;
            }
            /* A letter, not a choice among strings: gcc would make that a table of addresses. */
            char prefix_letter = (conversion.flags & FORMAT_ALTERNATE) && (letter == 'x' || letter == 'X') ? letter : 0;
            put_integer(&sink, &conversion, value, 0, prefix_letter);
            break;
        }
        case 'p': {
            void *pointer = va_arg(list, void *);
            if (pointer)
                put_integer(&sink, &conversion, (uintptr_t)pointer, 0, 'x');
            else
                put_text(&sink, &conversion, "(nil)", 5);
            break;
        }
        case 'c': {
            char c;
            if (length == LENGTH_L) {
                /* A character that does not narrow ends the whole call with -1. */
                if (!narrow((uint32_t)va_arg(list, unsigned), &c)) {
                    va_end(list);
                    return -1;
                }
            } else {
                c = (char)(unsigned char)va_arg(list, int);
            }
            /* The count is fixed at 1, so a zero character is written like the others. */
            put_text(&sink, &conversion, &c, 1);
            break;
        }
        case 's': {
            if (length == LENGTH_L) {
                const wchar_t *wide = va_arg(list, const wchar_t *);
                /* Whole characters up to the precision, each a byte. */
                size_t count = 0;
                char byte;
                while (wide[count] && (conversion.precision < 0 || count < (size_t)conversion.precision)) {
                    /* The whole text is checked before its field is opened, so one that fails
                       writes neither padding nor characters. The byte itself is not used; the loop
                       below casts again, without loss since the values are at most 0x7F. */
                    if (!narrow((uint32_t)wide[count], &byte)) {
                        va_end(list);
                        return -1;
                    }
                    ++count;
                }
                int after = __elf2bas_field_start(&sink, conversion.flags & ~(unsigned)FORMAT_ZERO, conversion.width,
                                                  "", count, 0);
                for (size_t i = 0; i < count; ++i)
                    __elf2bas_put(&sink, (char)wide[i]);
                __elf2bas_field_end(&sink, after);
                break;
            }
            const char *text = va_arg(list, const char *);
            /* The replacement is shown whole or not at all: its six characters need a precision of
               at least 6, and %.3s of null is an empty text. */
            if (!text)
                text = conversion.precision < 0 || conversion.precision >= 6 ? "(null)" : "";
            put_text(&sink, &conversion, text, bounded_length(text, conversion.precision));
            break;
        }
        case 'n':
            /* Stores the characters produced so far, including those that did not fit the buffer. */
            store_count(va_arg(list, void *), length, sink.length);
            break;
        case '%':
            /* Flags, width and precision are read but have no effect here: %5% writes a single %. */
            __elf2bas_put(&sink, '%');
            break;
        case 'f': case 'F': case 'e': case 'E': case 'g': case 'G': case 'a': case 'A': {
            /* The formatters take the bit pattern, which the union gives without converting the
               value. */
            union double_bits value;
            if (length == LENGTH_BIG_L)
                value.value = (double)va_arg(list, long double);
            else
                value.value = va_arg(list, double);
            if (letter == 'a' || letter == 'A')
                __elf2bas_format_hex_float(&sink, &conversion, value.bits);
            else
                __elf2bas_format_float(&sink, &conversion, value.bits);
            break;
        }
        default:
            /* Not a conversion: the text as it stands. */
            while (start < format)
                __elf2bas_put(&sink, *start++);
            break;
        }
    }
    va_end(list);
    /* Puts the terminator after the text, or in the last byte when it was cut: with size 10, a
       length of 3 ends at index 3 and a length of 12 at index 9. With size 0 the buffer is not
       touched. */
    if (size)
        buffer[sink.length < size ? sink.length : size - 1] = 0;
    /* The result is the full length, even when the text was cut; one that int cannot hold gives
       -1. */
    return sink.length > INT_MAX ? -1 : (int)sink.length;
}
