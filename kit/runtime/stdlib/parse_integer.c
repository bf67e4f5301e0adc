/*
 * The reading of an integer that strtol and its family, strtoimax and sscanf share: an
 * optional sign, the base's prefix (0x for 16, 0 for 8 when the base is 0), digits; the
 * magnitude in 64 bits, and whether it went past them.
 */
#include "../names.h"

#include "parse.h"

static int digit_value(int c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 10;
    return 99;
}

void __elf2bas_parse_integer(struct __elf2bas_integer_text *integer, const char *text, size_t limit, int base,
                             int scanned)
{
    size_t at = 0;
#define AT(i) ((i) < limit ? (unsigned char)text[i] : 0)
    integer->magnitude = 0;
    integer->overflow = 0;
    integer->length = 0;
    integer->negative = AT(at) == '-';
    if (integer->negative || AT(at) == '+')
        ++at;
    if (base < 0 || base == 1 || base > 36)
        return;
    /* 0x counts only with a hexadecimal digit after it: "0xg" is the number 0 (sscanf takes
       the x as well). */
    if ((base == 0 || base == 16) && AT(at) == '0' && (AT(at + 1) == 'x' || AT(at + 1) == 'X') &&
        (digit_value(AT(at + 2)) < 16 || scanned)) {
        if (digit_value(AT(at + 2)) >= 16) {
            integer->length = at + 2;
            return;
        }
        at += 2;
        base = 16;
    } else if (base == 0) {
        base = AT(at) == '0' ? 8 : 10;
    }
    uintmax_t limit_value = UINTMAX_MAX / (unsigned)base;
    int limit_digit = (int)(UINTMAX_MAX % (unsigned)base);
    size_t first = at;
    for (int digit; (digit = digit_value(AT(at))) < base; ++at) {
        if (integer->magnitude > limit_value || (integer->magnitude == limit_value && digit > limit_digit))
            integer->overflow = 1;
        else
            integer->magnitude = integer->magnitude * (unsigned)base + (unsigned)digit;
    }
#undef AT
    if (at > first)
        integer->length = at;
}
