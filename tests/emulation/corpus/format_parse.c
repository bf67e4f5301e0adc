/*
 * Numbers to text and back, as a program that reports and reads its settings does: integers
 * and doubles formatted with snprintf (widths, precisions, flags; %e %f %g %a), read back with
 * strtoll and strtod, the numbers in the text read with strtod wherever they start, and a line
 * of key=value pairs read with sscanf.
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

typedef union {
    double value;
    unsigned long long bits;
} Bits;

static unsigned long long mix(unsigned long long hash, const char *text)
{
    while (*text)
        hash = (hash ^ (unsigned char)*text++) * 1099511628211ull;
    return hash;
}

static unsigned long long mixDouble(unsigned long long hash, double value)
{
    Bits bits;
    bits.value = value;
    return (hash ^ bits.bits) * 1099511628211ull;
}

static double someDouble(long long value, int kind)
{
    switch (kind & 3) {
    case 0: return (double)(value % 100000000) / 1024.0;
    case 1: return (double)value * 1e-9;
    case 2: return (double)(value % 1000) / 7.0;
    default: return (double)(value >> 20) * 1e200;
    }
}

long long main(long long *values, long long *count, char *text)
{
    char line[192];
    unsigned long long hash = 14695981039346656037ull;
    int n = (int)(*count & 7) + 1;
    for (int i = 0; i < n; i++) {
        long long v = values[i];
        snprintf(line, sizeof line, "%lld|%+08d|%-6x|%#llo|%.3u|%5.2s|%c|%X", v, (int)v, (unsigned)v,
                 (unsigned long long)v, (unsigned)(v >> 40), "abc", 'A' + (int)(v & 15), (unsigned)(v >> 3));
        hash = mix(hash, line);
        char *end;
        long long back = strtoll(line, &end, 10);
        hash = hash * 31 + (unsigned long long)(back == v) + (unsigned long long)(end - line);
    }
    for (int i = 0; i < n; i++) {
        double x = someDouble(values[i + 8], (int)values[i + 16]);
        int length = snprintf(line, sizeof line, "%.17g %e %.3f %-12g| %a %+.2E", x, x, x, x, x, -x);
        hash = mix(hash, line) + (unsigned long long)length;
        char *at = line;
        for (int k = 0; k < 6; k++) {
            double y = strtod(at, &at);
            hash = mixDouble(hash, y) + (unsigned long long)(y == x);
            while (*at == '|')
                ++at;
        }
    }
    /* The numbers wherever they start in the text. */
    char copy[256];
    int size = (unsigned char)text[0];
    memcpy(copy, text + 1, (size_t)size);
    copy[size] = 0;
    for (const char *at = copy; *at;) {
        char *end;
        double y = strtod(at, &end);
        if (end == at) {
            ++at;
            continue;
        }
        hash = mixDouble(hash, y) + (unsigned long long)(end - copy);
        at = end;
    }
    /* Settings as key=value pairs. */
    snprintf(line, sizeof line, "width=%d height=%lld scale=%.4f name=%s ratio=%g", (int)(values[20] % 1000),
             values[21], (double)values[22] / 3e9, size ? "text" : "none", (double)values[23] / 65536.0);
    const char *at = line;
    char key[16], value[32];
    int used;
    while (sscanf(at, " %15[^=]=%31s%n", key, value, &used) == 2) {
        at += used;
        hash = mix(mix(hash, key), value);
        double real;
        long long whole;
        if (strcmp(key, "scale") == 0 || strcmp(key, "ratio") == 0) {
            if (sscanf(value, "%lf", &real) == 1)
                hash = mixDouble(hash, real);
        } else if (sscanf(value, "%lld", &whole) == 1) {
            hash += (unsigned long long)whole;
        }
    }
    size = (int)strlen(line);
    text[0] = (char)size;
    memcpy(text + 1, line, (size_t)size);
    *count = (long long)(hash >> 1);
    return (long long)hash;
}
