/*
 * tan and tanf: the remainder modulo pi/2 gives tan in even quadrants and -1/tan in odd ones,
 * both by the kernel's quotient of sine and cosine. tanf divides the float kernels' sine and
 * cosine in double and rounds once.
 */
#include "../names.h"

#include <math.h>

#include "sincos_kernel.h"

double tan(double x)
{
    uint32_t magnitude = elf2bas_high_word(x) & 0x7fffffffu;
    if (magnitude < 0x3fe921fbu) { /* below pi/4 */
        if (magnitude < 0x3e400000u) /* below 2^-27, and zeros and subnormals */
            return x;
        return elf2bas_tan_kernel(x, 0.0, 0);
    }
    double remainder[2];
    int quadrant;
    if (magnitude < ELF2BAS_REDUCTION_LIMIT_HIGH)
        quadrant = elf2bas_reduce_pio2(x, remainder);
    else if (magnitude < 0x7ff00000u)
        quadrant = __elf2bas_reduce_pio2_huge(x, remainder);
    else /* NaN stays NaN, an infinity makes one */
        return x - x;
    return elf2bas_tan_kernel(remainder[0], remainder[1], quadrant & 1);
}

float tanf(float x)
{
    uint32_t magnitude = m32_bits(x) & 0x7fffffffu;
    if (magnitude < 0x39800000u)
        return x;
    if (magnitude >= 0x7f800000u)
        return x - x;
    double remainder;
    int quadrant = elf2bas_reduce_pio2_float(x, &remainder);
    double sine = elf2bas_sin_float_kernel(remainder), cosine = elf2bas_cos_float_kernel(remainder);
    return (float)(quadrant & 1 ? -cosine / sine : sine / cosine);
}
