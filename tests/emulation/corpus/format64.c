/*
 * 64-bit numbers as text: signed decimal, unsigned hexadecimal and a grouped decimal, the way a
 * number formatter does it, with 64-bit division and modulus.
 */
#include <stdint.h>

static const char digits[] = "0123456789ABCDEF";

int putUnsigned(char *out, uint64_t value, unsigned base)
{
    char reversed[64];
    int length = 0;
    do {
        reversed[length++] = digits[value % base];
        value /= base;
    } while (value != 0);
    for (int i = 0; i < length; i++)
        out[i] = reversed[length - 1 - i];
    return length;
}

int putSigned(char *out, int64_t value)
{
    if (value < 0) {
        out[0] = '-';
        return 1 + putUnsigned(out + 1, 0 - (uint64_t)value, 10);
    }
    return putUnsigned(out, (uint64_t)value, 10);
}

/* 1234567 as 1,234,567. */
int putGrouped(char *out, int64_t value)
{
    char plain[24];
    int length = putSigned(plain, value), written = 0, first = plain[0] == '-';
    for (int i = 0; i < length; i++) {
        out[written++] = plain[i];
        int left = length - 1 - i;
        if (i >= first && left > 0 && left % 3 == 0)
            out[written++] = ',';
    }
    return written;
}

long long main(long long *values, long long *count, char *text)
{
    int n = (int)(*count & 7) + 1, length = 0;
    for (int i = 0; i < n && length < 180; i++) {
        length += putSigned(text + 1 + length, values[i]);
        text[1 + length++] = ' ';
        length += putUnsigned(text + 1 + length, (uint64_t)values[i], 16);
        text[1 + length++] = ' ';
        length += putGrouped(text + 1 + length, values[i]);
        text[1 + length++] = ';';
    }
    text[0] = (char)length;
    /* The quotient and remainder of the first two, as BASIC's a% \ b% and a% MOD b% would
       give them (b% = 0 or the one overflowing case give 0). */
    if (values[1] == 0 || (values[0] == INT64_MIN && values[1] == -1))
        return 0;
    values[2] = values[0] % values[1];
    return values[0] / values[1];
}
