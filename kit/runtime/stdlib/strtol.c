/* strtol, strtoul, strtoll and strtoull: white space, then an integer (parse_integer.c), its
   value clamped to the type as C says (strtoul of a negative number is its negation as
   unsigned). A block has no errno to say that a value was clamped. */
#include "../names.h"

#include <limits.h>
#include <stdlib.h>

#include "parse.h"

static const char *read(struct __elf2bas_integer_text *integer, const char *text, char **end, int base)
{
    const char *start = text;
    while (*start == ' ' || (*start >= '\t' && *start <= '\r'))
        ++start;
    __elf2bas_parse_integer(integer, start, SIZE_MAX, base, 0);
    if (end)
        *end = (char *)(integer->length ? start + integer->length : text);
    return start;
}

/* The value within [-(maximum + 1), maximum]. */
static long long clamp_signed(const struct __elf2bas_integer_text *integer, unsigned long long maximum)
{
    if (integer->negative) {
        if (integer->overflow || integer->magnitude > maximum + 1)
            return -(long long)maximum - 1;
        return (long long)(0 - integer->magnitude);
    }
    if (integer->overflow || integer->magnitude > maximum)
        return (long long)maximum;
    return (long long)integer->magnitude;
}

static unsigned long long clamp_unsigned(const struct __elf2bas_integer_text *integer, unsigned long long maximum)
{
    if (integer->overflow || integer->magnitude > maximum)
        return maximum;
    return integer->negative ? (0 - integer->magnitude) & maximum : integer->magnitude;
}

long strtol(const char *__restrict text, char **__restrict end, int base)
{
    struct __elf2bas_integer_text integer;
    read(&integer, text, end, base);
    return (long)clamp_signed(&integer, LONG_MAX);
}

unsigned long strtoul(const char *__restrict text, char **__restrict end, int base)
{
    struct __elf2bas_integer_text integer;
    read(&integer, text, end, base);
    return (unsigned long)clamp_unsigned(&integer, ULONG_MAX);
}

long long strtoll(const char *__restrict text, char **__restrict end, int base)
{
    struct __elf2bas_integer_text integer;
    read(&integer, text, end, base);
    return clamp_signed(&integer, LLONG_MAX);
}

unsigned long long strtoull(const char *__restrict text, char **__restrict end, int base)
{
    struct __elf2bas_integer_text integer;
    read(&integer, text, end, base);
    return clamp_unsigned(&integer, ULLONG_MAX);
}
