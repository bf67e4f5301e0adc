/*
 * A sampler of <math.h>'s exact functions (fma, fmod, remainder, the roundings, splitting and
 * scaling), double and float, at arguments spread over many exponents.
 */
#include "math_sampler.h"

static uint64_t sample(double x, double y)
{
    uint64_t h = 0;
    double a = fabs(x);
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
    h = mix(h, bitsOf(ldexp(x, (int)y * 40)) ^ bitsOf(nextafter(x, y)) ^ bitsOf(copysign(a, y)));
    h = mix(h, bitsOf(fmin(x, y) - fmax(x, y) + fdim(x, y)) + (uint64_t)ilogb(y) + bitsOf(logb(x)));
    float xf = (float)x, yf = (float)(y / 16);
    h = mix(h, bitsOfFloat(fmaf(xf, yf, -xf * yf)));
    h = mix(h, bitsOfFloat(floorf(xf) + roundf(yf) + rintf(xf * 3) + fmodf(xf, yf)));
    return h;
}

MATH_SAMPLER_MAIN(sample)
