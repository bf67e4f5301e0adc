/*
 * rand_r: the next number of a random sequence whose whole state is the caller's seed, 0 to
 * RAND_MAX. The state steps by a full-period linear congruential generator modulo 2^32; its low
 * bits alone would repeat quickly, so the result is the state passed through an invertible
 * mix of multiplications and shifts (each bit of the state reaches every bit of the result),
 * less its lowest bit.
 */
#include "../names.h"

#include <stdlib.h>

int rand_r(unsigned int *seed)
{
    unsigned int x = *seed * 1664525u + 1013904223u;
    *seed = x;
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return (int)(x >> 1);
}
