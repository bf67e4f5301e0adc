/*
 * vsscanf, the engine of sscanf: the integer, floating-point and text conversions of C17 with
 * their widths, * and length modifiers, read with strtol's and strtod's readers (exact, limited
 * to the field's width). Wide conversions (%lc %ls %l[) store each byte as a wide character,
 * which is the "C" locale for ASCII.
 */
#include "../names.h"

#include <stdarg.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

#include "../stdlib/parse.h"
#include "format.h"

/* Walks the format once beside the text, with one pointer into each. White space and ordinary
   characters are matched directly; a conversion reads its star, width and length modifier, then
   parses at most the width's characters and stores through the next argument. Two counts steer the
   result: assigned is what the caller gets, while converted also counts suppressed conversions and
   decides whether running out of text gives EOF. Arguments are taken strictly in format order, so
   a suppressed conversion must take none. */
static int is_space(int c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

/* Signed and unsigned targets share one path: the value arrives as two's-complement bits and the
   cast keeps the low ones, so -5 is stored correctly at each width. */
static void store_integer(void *target, enum __elf2bas_length length, uintmax_t value)
{
    switch (length) {
    case LENGTH_HH: *(unsigned char *)target = (unsigned char)value; break;
    case LENGTH_H: *(unsigned short *)target = (unsigned short)value; break;
    case LENGTH_L: *(unsigned long *)target = (unsigned long)value; break;
    case LENGTH_LL: case LENGTH_BIG_L: *(unsigned long long *)target = (unsigned long long)value; break;
    case LENGTH_J: *(uintmax_t *)target = value; break;
    case LENGTH_Z: *(size_t *)target = (size_t)value; break;
    case LENGTH_T: *(ptrdiff_t *)target = (ptrdiff_t)value; break;
    default: *(unsigned *)target = (unsigned)value; break;
    }
}

/* Whether c is in the scanset that starts after the [ (and ^) at set and ends at the ]. */
static int in_set(const char *set, const char *end, int c)
{
    for (const char *at = set; at < end; ++at) {
        unsigned char first = (unsigned char)*at;
        /* A - makes a range only with a character after it inside the set and ends in ascending
           order. In "a-" the - stands for itself, and "z-a" is just the three characters z, - and
           a. */
        if (at + 2 < end && at[1] == '-' && (unsigned char)at[2] >= first) {
            if ((unsigned)c >= first && (unsigned)c <= (unsigned char)at[2])
                return 1;
            /* With the loop's own step this passes all three characters, so in "a-c-e" the second
               - is literal. */
            at += 2;
        } else if ((unsigned)c == first) {
            return 1;
        }
    }
    return 0;
}

/* The index counts elements, not bytes. Going through unsigned char keeps a byte from 0x80 up from
   becoming a negative wide character. */
static void store_character(void *target, enum __elf2bas_length length, size_t index, char c)
{
    if (length == LENGTH_L)
        ((wchar_t *)target)[index] = (wchar_t)(unsigned char)c;
    else
        ((char *)target)[index] = c;
}

int vsscanf(const char *__restrict text, const char *__restrict format, va_list arguments)
{
    va_list list;
    /* Arguments are taken from a copy, so each way out has to pass a va_end. */
    va_copy(list, arguments);
    const char *at = text;
    int assigned = 0, converted = 0;
    while (*format) {
        if (is_space((unsigned char)*format)) {
            /* White space in the format matches any amount in the text, including none, so it
               cannot fail. */
            while (is_space((unsigned char)*at))
                ++at;
            ++format;
            continue;
        }
        if (*format != '%' || format[1] == '%') {
            if (*format == '%') {
                /* For %% this steps to the second %, which is then compared like an ordinary
                   character, but after skipping white space in the text. */
                ++format;
                while (is_space((unsigned char)*at))
                    ++at;
            }
            if (*at != *format) {
                /* The text ended before the directive: an input failure. */
                if (!*at && !converted) {
                    va_end(list);
                    return EOF;
                }
                break;
            }
            ++at;
            ++format;
            continue;
        }
        ++format;
        int suppress = *format == '*';
        /* suppress is 0 or 1, so it is also the number of characters to pass. */
        format += suppress;
        /* Zero stands for no width given: it becomes one character for %c and no limit for the
           others. */
        size_t width = 0;
        while (*format >= '0' && *format <= '9')
            width = width * 10 + (size_t)(*format++ - '0');
        enum __elf2bas_length length;
        format = __elf2bas_read_length(format, &length);
        char letter = *format;
        if (!letter)
            break;
        ++format;
        /* Handled before the end-of-text test, so %n also works once the text is used up. It reads
           nothing and changes neither count. */
        if (letter == 'n') {
            if (!suppress)
                store_integer(va_arg(list, void *), length, (uintmax_t)(at - text));
            continue;
        }
        /* %c and %[ take white space as data; the other conversions skip it, and it does not count
           toward the width. */
        if (letter != 'c' && letter != '[') {
            while (is_space((unsigned char)*at))
                ++at;
        }
        if (!*at) {
            /* The text ended before the conversion: an input failure. */
            va_end(list);
            /* With the text "7", the format "%*d %d" returns 0 rather than EOF, because the
               suppressed conversion succeeded. */
            return converted ? assigned : EOF;
        }
        size_t limit = width ? width : SIZE_MAX;
        switch (letter) {
        case 'd': case 'i': case 'u': case 'o': case 'x': case 'X': case 'p': {
            /* Base 0 lets %i choose by the prefix: 0x1F is read as 31, 010 as 8. */
            int base = letter == 'd' || letter == 'u' ? 10 : letter == 'i' ? 0 : letter == 'o' ? 8 : 16;
            struct __elf2bas_integer_text integer;
            __elf2bas_parse_integer(&integer, at, limit, base, 1);
            if (!integer.length)
                goto done;
            at += integer.length;
            /* Past 64 bits the value is strtoll's or strtoull's. */
            uintmax_t value = integer.negative ? 0 - integer.magnitude : integer.magnitude;
            if (letter == 'd' || letter == 'i') {
                /* The negative range is one larger: a magnitude of 2^63 is kept with a minus sign
                   and clamped without one. The clamp is to the widest type, not to the target's. */
                if (integer.overflow || integer.magnitude > (uintmax_t)INTMAX_MAX + integer.negative)
                    value = integer.negative ? (uintmax_t)INTMAX_MAX + 1 : (uintmax_t)INTMAX_MAX;
            } else if (integer.overflow) {
                value = UINTMAX_MAX;
            }
            if (!suppress) {
                if (letter == 'p')
                    *va_arg(list, void **) = (void *)(uintptr_t)value;
                else
                    store_integer(va_arg(list, void *), length, value);
            }
            break;
        }
        case 'a': case 'A': case 'e': case 'E': case 'f': case 'F': case 'g': case 'G': {
            /* Without a modifier the target is a float. Both l and L are parsed as a double, and L
               is only widened when stored. */
            int format_kind = length == LENGTH_L || length == LENGTH_BIG_L ? FLOAT_DOUBLE : FLOAT_SINGLE;
            size_t read;
            uint64_t bits = __elf2bas_parse_float(at, limit, format_kind | FLOAT_SCANNED, &read);
            if (!read)
                goto done;
            at += read;
            if (!suppress) {
                void *target = va_arg(list, void *);
                if (format_kind == FLOAT_SINGLE) {
                    /* The parser returns a bit pattern, not a number, so a union reinterprets it;
                       a numeric conversion would change the value. */
                    union { uint32_t bits; float value; } number = {(uint32_t)bits};
                    *(float *)target = number.value;
                } else {
                    union { uint64_t bits; double value; } number = {bits};
                    if (length == LENGTH_BIG_L)
                        *(long double *)target = number.value;
                    else
                        *(double *)target = number.value;
                }
            }
            break;
        }
        case 'c': {
            size_t count = width ? width : 1;
            /* A null target marks suppression: the characters are still counted and passed, but
               not stored. No terminator is added for %c. */
            void *target = suppress ? 0 : va_arg(list, void *);
            size_t i = 0;
            for (; i < count && at[i]; ++i) {
                if (target)
                    store_character(target, length, i, at[i]);
            }
            /* Fewer characters than the width are what there is (the text ended). */
            at += i;
            break;
        }
        case 's':
        case '[': {
            const char *set = format, *set_end = format;
            int negated = 0;
            if (letter == '[') {
                /* The ^ is not part of the set. In "%[^]]" the set is the single character ], and
                   everything else matches. */
                negated = *set == '^';
                set += negated;
                /* A ] first is one of the set. */
                set_end = set + (*set == ']');
                while (*set_end && *set_end != ']')
                    ++set_end;
                /* A set without its closing ] ends the scan before an argument is taken. */
                if (!*set_end)
                    goto done;
                format = set_end + 1;
            }
            void *target = suppress ? 0 : va_arg(list, void *);
            size_t i = 0;
            for (; i < limit && at[i]; ++i) {
                int c = (unsigned char)at[i];
                /* in_set gives 0 or 1, as negated does, so comparing them inverts the test for a ^
                   set. */
                int taken = letter == 's' ? !is_space(c) : in_set(set, set_end, c) != negated;
                if (!taken)
                    break;
                if (target)
                    store_character(target, length, i, at[i]);
            }
            /* An empty match is a failure, and the target is left unwritten. */
            if (i == 0)
                goto done;
            /* The terminator comes on top of the width, so "%3s" needs room for four elements. */
            if (target)
                store_character(target, length, i, 0);
            at += i;
            break;
        }
        default:
            goto done;
        }
        ++converted;
        assigned += !suppress;
    }
done:
    va_end(list);
    return assigned;
}
