/*
 * Fixed-point (Q16.16) and double-precision math side by side: a square root by Newton's
 * method in both, a polynomial, conversions between double and 64-bit integers.
 */
#include <stdint.h>

typedef double MMFLOAT;
typedef int32_t fixed;

/* The product is formed in 64 bits before the shift: 1.5 times 2.0 is 98304 * 131072 >> 16 =
   196608, which is 3.0. */
fixed fixedMultiply(fixed a, fixed b) { return (fixed)(((int64_t)a * b) >> 16); }

fixed fixedDivide(fixed a, fixed b) { return b == 0 ? 0 : (fixed)(((int64_t)a * 65536) / b); }

fixed fixedSqrt(fixed x)
{
    if (x <= 0)
        return 0;
    /* The start is never 0. For 4.0 (262144) it is 131072, already the root 2.0, and further steps
       leave it there. */
    fixed guess = x > 65536 ? x / 2 : 65536;
    for (int i = 0; i < 20; i++)
        guess = (fixed)(((uint32_t)guess + (uint32_t)fixedDivide(x, guess)) / 2);
    return guess;
}

MMFLOAT doubleSqrt(MMFLOAT x)
{
    /* Written as a negation so that NaN gives 0 as well. */
    if (!(x > 0))
        return 0;
    MMFLOAT guess = x > 1 ? x / 2 : 1;
    for (int i = 0; i < 16; i++)
        guess = 0.5 * (guess + x / guess);
    return guess;
}

MMFLOAT polynomial(MMFLOAT x)
{
    return ((0.0833333333333 * x - 0.5) * x + 1.25) * x - 3.141592653589793;
}

long long main(long long *values, long long *count, char *text)
{
    (void)text;
    /* At most 16 rounds: fixed-point input starts at values[0], double input at values[16] and
       double results at values[32], so 48 slots can be touched. */
    int n = (int)(*count & 15) + 1;
    MMFLOAT *reals = (MMFLOAT *)(values + 32);
    long long sum = 0;
    for (int i = 0; i < n; i++) {
        /* Keeping 31 bits makes x non-negative. */
        fixed x = (fixed)(values[i] & 0x7FFFFFFF);
        /* 3 << 15 is 1.5 in Q16.16. */
        values[i] = (long long)fixedSqrt(x) + fixedMultiply(x, 3 << 15);
        /* The remainder keeps the magnitude below 97656.25. */
        MMFLOAT real = (MMFLOAT)(values[i + 16] % 100000000) / 1024.0;
        reals[i] = doubleSqrt(real < 0 ? -real : real) + polynomial(real / 1e6);
        long long whole = (long long)(reals[i] * 1000.0);
        sum += whole;
    }
    *count = (long long)((MMFLOAT)sum * 0.001);
    return sum;
}
