/*
 * A sampler of <math.h>'s float exponentials, logarithms, powers, hyperbolic functions, cbrtf
 * and hypotf, at arguments spread over many exponents.
 */
#include "math_sampler.h"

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
    h = mix(h, bitsOfFloat(log1pf(a) + expm1f(y / 64)));
    return h;
}

static uint64_t sample(double x, double y) { return floats((float)x, (float)(y / 16)); }

MATH_SAMPLER_MAIN(sample)
