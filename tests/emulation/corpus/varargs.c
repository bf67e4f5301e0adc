/*
 * A small printf into the text, with va_list: %d, %x, %s, %c and %%, and a sum of a variable
 * number of long longs.
 */
#include <stdarg.h>

/* The position advances even when the character is dropped, so callers need no check of their own;
   format limits the final length to 250. */
static int put(char *out, int at, char c)
{
    if (at < 250)
        out[at] = c;
    return at + 1;
}

/* Writes no terminator: the caller gets the length instead. A percent sign that ends the pattern
   is copied as it is. */
int format(char *out, const char *pattern, ...)
{
    va_list arguments;
    va_start(arguments, pattern);
    int at = 0;
    for (const char *p = pattern; *p != 0; p++) {
        if (*p != '%' || p[1] == 0) {
            at = put(out, at, *p);
            continue;
        }
        p++;
        if (*p == 'd') {
            int value = va_arg(arguments, int);
            /* Negating as unsigned also covers INT_MIN, whose magnitude 2147483648 does not fit an
               int. */
            unsigned magnitude = value < 0 ? 0u - (unsigned)value : (unsigned)value;
            char digits[12];
            int length = 0;
            /* The digits come out lowest first and are put in reverse; the do loop runs once even
               for 0, which so prints "0". */
            do {
                digits[length++] = (char)('0' + magnitude % 10);
                magnitude /= 10;
            } while (magnitude != 0);
            if (value < 0)
                at = put(out, at, '-');
            while (length > 0)
                at = put(out, at, digits[--length]);
        } else if (*p == 'x') {
            unsigned value = va_arg(arguments, unsigned);
            /* Writes eight digits with leading zeros: 255 gives 000000ff. */
            for (int shift = 28; shift >= 0; shift -= 4)
                at = put(out, at, "0123456789abcdef"[(value >> shift) & 15]);
        } else if (*p == 's') {
            for (const char *s = va_arg(arguments, const char *); *s != 0; s++)
                at = put(out, at, *s);
        } else if (*p == 'c') {
            /* A char passed through the ellipsis is promoted to int, so int is the type to fetch. */
            at = put(out, at, (char)va_arg(arguments, int));
        } else {
            /* Any other character is put without its percent sign, which is also how %% gives one. */
            at = put(out, at, *p);
        }
    }
    va_end(arguments);
    return at < 250 ? at : 250;
}

/* Each argument after count must be a long long, as nothing converts it; the unsigned total wraps
   on overflow. */
long long sumOf(int count, ...)
{
    va_list arguments;
    va_start(arguments, count);
    unsigned long long total = 0;
    for (int i = 0; i < count; i++)
        total += (unsigned long long)va_arg(arguments, long long);
    va_end(arguments);
    return (long long)total;
}

long long main(long long *values, long long *count, char *text)
{
    char word[9];
    /* The unsigned remainder lies in 0 to 25 for a negative integer too, so each character is a
       lowercase letter. */
    for (int i = 0; i < 8; i++)
        word[i] = (char)('a' + (unsigned long long)values[i + 8] % 26);
    word[8] = 0;
    /* The casts give each argument the type that format fetches; a long long read as an int would
       be undefined. */
    int length = format(text + 1, "n=%d hex=%x word=%s c=%c 100%% %d", (int)values[0], (unsigned)values[1], word,
                        (int)('A' + (unsigned long long)values[2] % 26), (int)(*count));
    text[0] = (char)length;
    return sumOf(5, values[3], values[4], values[5], values[6], values[7]);
}
