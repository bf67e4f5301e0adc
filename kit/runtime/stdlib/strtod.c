/* strtod, strtof and strtold: white space, then a number read exactly (parse_float.c). Out of
   range the result is HUGE_VAL or zero with its sign; a block has no errno to say so. */
#include "../names.h"

#include <stdlib.h>

#include "parse.h"

static const char *skip_space(const char *text)
{
    while (*text == ' ' || (*text >= '\t' && *text <= '\r'))
        ++text;
    return text;
}

static uint64_t parse(const char *text, char **end, int format)
{
    const char *start = skip_space(text);
    size_t length;
    uint64_t bits = __elf2bas_parse_float(start, SIZE_MAX, format, &length);
    if (end)
        *end = (char *)(length ? start + length : text);
    return bits;
}

double strtod(const char *__restrict text, char **__restrict end)
{
    union {
        uint64_t bits;
        double value;
    } number = {parse(text, end, FLOAT_DOUBLE)};
    return number.value;
}

float strtof(const char *__restrict text, char **__restrict end)
{
    union {
        uint32_t bits;
        float value;
    } number = {(uint32_t)parse(text, end, FLOAT_SINGLE)};
    return number.value;
}

/* long double is double on both targets. */
long double strtold(const char *__restrict text, char **__restrict end)
{
    return strtod(text, end);
}
