/*
 * A sampler of <math.h>'s exponentials, logarithms and powers, double, at arguments spread over
 * many exponents.
 */
#include "math_sampler.h"

static uint64_t sample(double x, double y)
{
    uint64_t h = 0;
    double a = fabs(x);
    h = mix(h, bitsOf(exp(x)));
    h = mix(h, bitsOf(exp2(x * 8)));
    h = mix(h, bitsOf(expm1(x)));
    h = mix(h, bitsOf(log(a)));
    h = mix(h, bitsOf(log2(a)));
    h = mix(h, bitsOf(log10(a)));
    h = mix(h, bitsOf(log1p(x)));
    h = mix(h, bitsOf(pow(a, y)));
    h = mix(h, bitsOf(pow(x, floor(y))));
    return h;
}

MATH_SAMPLER_MAIN(sample)
