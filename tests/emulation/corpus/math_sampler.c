/*
 * A sampler of <math.h>: the exponential, logarithmic, power and hyperbolic functions, cbrt,
 * hypot, fma and the exact ones, double and float, at arguments spread over many exponents.
 * Each result's bits go into a running mix (a NaN counts as the one NaN, whatever its bits).
 */
#include <math.h>
#include <stdint.h>
#include <string.h>

/* Infinities, subnormals and both zeros keep their own patterns, so 0.0 and -0.0 give different
   words. */
static uint64_t bitsOf(double x)
{
    uint64_t bits;
    /* Only a NaN is unequal to itself; its sign and payload may differ between libraries, so they
       are left out. */
    if (x != x)
        return 0x7FF8000000000000u;
    memcpy(&bits, &x, sizeof bits);
    return bits;
}

static uint64_t bitsOfFloat(float x)
{
    uint32_t bits;
    if (x != x)
        return 0x7FC00000u;
    memcpy(&bits, &x, sizeof bits);
    return bits;
}

/* The order of calls matters: each result is xored in before the multiplication, which wraps
   modulo 2^64, and the shift then folds high bits down into the low ones. */
static uint64_t mix(uint64_t hash, uint64_t bits)
{
    hash ^= bits;
    hash *= 0x100000001B3u;
    return hash ^ (hash >> 29);
}

/* An argument from a random word: a 32-bit integer scaled by 2^-(16 + 0..31), so mostly within
   +-2^15 and often near 0. */
static double argumentOf(long long value)
{
    /* The low 32 bits are read as signed and bits 40 to 44 choose the scale. For
       0x0000010000010000 whole is 65536 and shift is 17, which gives 0.5. */
    int32_t whole = (int32_t)(uint32_t)value;
    int shift = 16 + (int)((uint64_t)value >> 40 & 31);
    return ldexp((double)whole, -shift);
}

static uint64_t doubles(double x, double y)
{
    uint64_t h = 0;
    double a = fabs(x);
    h = mix(h, bitsOf(exp(x)));
    h = mix(h, bitsOf(exp2(x * 8)));
    h = mix(h, bitsOf(expm1(x)));
    /* Logarithms take the magnitude, as a negative x would only give NaN; a zero gives minus
       infinity. */
    h = mix(h, bitsOf(log(a)));
    h = mix(h, bitsOf(log2(a)));
    h = mix(h, bitsOf(log10(a)));
    h = mix(h, bitsOf(log1p(x)));
    h = mix(h, bitsOf(pow(a, y)));
    /* A whole exponent keeps the power of a negative x real, where a fractional one would give
       NaN. */
    h = mix(h, bitsOf(pow(x, floor(y))));
    h = mix(h, bitsOf(sinh(x)));
    h = mix(h, bitsOf(cosh(x)));
    h = mix(h, bitsOf(tanh(x)));
    h = mix(h, bitsOf(asinh(x * 1e6)));
    /* The arguments are fitted to the domains: 1 + a is at least 1 for acosh, and x / (1 + a)
       stays between -1 and 1 for atanh. */
    h = mix(h, bitsOf(acosh(1 + a)));
    h = mix(h, bitsOf(atanh(x / (1 + a))));
    h = mix(h, bitsOf(cbrt(x * 1e30)));
    h = mix(h, bitsOf(hypot(x, y)));
    /* The exact product minus the rounded one leaves the rounding error, which a version that
       rounds the product first would lose. */
    h = mix(h, bitsOf(fma(x, y, -x * y)));
    h = mix(h, bitsOf(fmod(x * 1e10, y)));
    h = mix(h, bitsOf(remainder(x, y)));
    int quotient = 0, exponent = 0;
    h = mix(h, bitsOf(remquo(x, y, &quotient)) + (uint64_t)(quotient & 7));
    h = mix(h, bitsOf(floor(x) + ceil(y) + trunc(x * 3) + round(y * 5) + rint(x * 7) + nearbyint(y / 3)));
    h = mix(h, (uint64_t)lround(x) + (uint64_t)llrint(y * 1e6));
    h = mix(h, bitsOf(frexp(x, &exponent)) + (uint64_t)exponent);
    double whole;
    h = mix(h, bitsOf(modf(y, &whole)) ^ bitsOf(whole));
    /* The cast binds before the multiplication, so y = 1.9 scales by 2^40; a larger y reaches
       overflow to infinity or underflow to zero. */
    h = mix(h, bitsOf(ldexp(x, (int)y * 40)) ^ bitsOf(nextafter(x, y)) ^ bitsOf(copysign(a, y)));
    h = mix(h, bitsOf(fmin(x, y) - fmax(x, y) + fdim(x, y)) + (uint64_t)ilogb(y) + bitsOf(logb(x)));
    return h;
}

static uint64_t floats(float x, float y)
{
    uint64_t h = 0;
    float a = fabsf(x);
    h = mix(h, bitsOfFloat(expf(x)));
    h = mix(h, bitsOfFloat(logf(a)));
    h = mix(h, bitsOfFloat(powf(a, y)));
    h = mix(h, bitsOfFloat(sinhf(x)));
    h = mix(h, bitsOfFloat(tanhf(x)));
    h = mix(h, bitsOfFloat(cbrtf(x)));
    h = mix(h, bitsOfFloat(hypotf(x, y)));
    h = mix(h, bitsOfFloat(fmaf(x, y, -x * y)));
    h = mix(h, bitsOfFloat(floorf(x) + roundf(y) + rintf(x * 3)));
    h = mix(h, bitsOfFloat(log1pf(a) + expm1f(y / 64)));
    return h;
}

long long main(long long *values, long long *count, char *text)
{
    (void)text;
    /* The mask gives 1 to 8 pairs for a negative count too: -1 gives 8. */
    int n = (int)(*count & 7) + 1;
    uint64_t total = 0;
    for (int i = 0; i < n; i++) {
        double x = argumentOf(values[i]);
        /* Both arguments depend on values[i], so they are read before the hash overwrites it; the
           words from index 8 up are never written. */
        double y = argumentOf(values[i + 8] ^ (values[i] >> 17));
        uint64_t h = doubles(x, y) ^ floats((float)x, (float)(y / 16));
        values[i] = (long long)h;
        total += h;
    }
    *count = (long long)total;
    return (long long)(total >> 3);
}
