/*
 * Single-precision math with float constants: a sine by its series after range reduction,
 * a fast inverse square root refined by Newton steps, conversions to and from integers.
 */
#include <stdint.h>
#include <string.h>

float sineOf(float x)
{
    const float pi = 3.14159265f, twoPi = 6.28318531f;
    while (x > pi)
        x -= twoPi;
    while (x < -pi)
        x += twoPi;
    float x2 = x * x;
    return x * (1.0f - x2 / 6.0f * (1.0f - x2 / 20.0f * (1.0f - x2 / 42.0f * (1.0f - x2 / 72.0f))));
}

float inverseRoot(float x)
{
    uint32_t bits;
    memcpy(&bits, &x, sizeof bits);
    bits = 0x5F3759DFu - (bits >> 1);
    float y;
    memcpy(&y, &bits, sizeof y);
    for (int i = 0; i < 3; i++)
        y = y * (1.5f - 0.5f * x * y * y);
    return y;
}

long long main(long long *values, long long *count, char *text)
{
    (void)text;
    int n = (int)(*count & 15) + 1;
    float total = 0.0f;
    for (int i = 0; i < n; i++) {
        float x = (float)(int32_t)(values[i] % 100000) / 1000.0f;
        float s = sineOf(x);
        float r = inverseRoot(x < 0 ? -x + 0.25f : x + 0.25f);
        uint32_t sBits, rBits;
        memcpy(&sBits, &s, sizeof sBits);
        memcpy(&rBits, &r, sizeof rBits);
        values[i] = (long long)sBits << 32 | rBits;
        total += s * r;
    }
    *count = (long long)(total * 1000.0f);
    return (int32_t)(total * 65536.0f);
}
