/*
 * What the math samplers share: each result's bits go into a running mix (a NaN counts as the
 * one NaN, whatever its bits), and the arguments come from random words.
 */
#ifndef MATH_SAMPLER_H
#define MATH_SAMPLER_H

#include <math.h>
#include <stdint.h>
#include <string.h>

static inline uint64_t bitsOf(double x)
{
    uint64_t bits;
    if (x != x)
        return 0x7FF8000000000000u;
    memcpy(&bits, &x, sizeof bits);
    return bits;
}

static inline uint64_t bitsOfFloat(float x)
{
    uint32_t bits;
    if (x != x)
        return 0x7FC00000u;
    memcpy(&bits, &x, sizeof bits);
    return bits;
}

static inline uint64_t mix(uint64_t hash, uint64_t bits)
{
    hash ^= bits;
    hash *= 0x100000001B3u;
    return hash ^ (hash >> 29);
}

/* An argument from a random word: a 32-bit integer scaled by 2^-(16 + 0..31), so mostly within
   +-2^15 and often near 0. */
static inline double argumentOf(long long value)
{
    int32_t whole = (int32_t)(uint32_t)value;
    int shift = 16 + (int)((uint64_t)value >> 40 & 31);
    return ldexp((double)whole, -shift);
}


/* The sampler's main: for up to 8 pairs of arguments from values[i] and values[i + 8], the mix
   of results into values[i]. */
#define MATH_SAMPLER_MAIN(sample)                                                                  \
    long long main(long long *values, long long *count, char *text)                               \
    {                                                                                              \
        (void)text;                                                                                \
        int n = (int)(*count & 7) + 1;                                                             \
        uint64_t total = 0;                                                                        \
        for (int i = 0; i < n; i++) {                                                              \
            double x = argumentOf(values[i]);                                                      \
            double y = argumentOf(values[i + 8] ^ (values[i] >> 17));                              \
            uint64_t h = sample(x, y);                                                             \
            values[i] = (long long)h;                                                              \
            total += h;                                                                            \
        }                                                                                          \
        *count = (long long)total;                                                                 \
        return (long long)(total >> 3);                                                            \
    }

#endif
