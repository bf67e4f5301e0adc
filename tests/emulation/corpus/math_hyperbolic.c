/*
 * A sampler of <math.h>'s hyperbolic functions and their inverses, cbrt and hypot, double, at
 * arguments spread over many exponents.
 */
#include "math_sampler.h"

static uint64_t sample(double x, double y)
{
    uint64_t h = 0;
    double a = fabs(x);
    h = mix(h, bitsOf(sinh(x)));
    h = mix(h, bitsOf(cosh(x)));
    h = mix(h, bitsOf(tanh(x)));
    h = mix(h, bitsOf(asinh(x * 1e6)));
    h = mix(h, bitsOf(acosh(1 + a)));
    h = mix(h, bitsOf(atanh(x / (1 + a))));
    h = mix(h, bitsOf(cbrt(x * 1e30)));
    h = mix(h, bitsOf(hypot(x, y)));
    return h;
}

MATH_SAMPLER_MAIN(sample)
