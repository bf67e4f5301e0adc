/*
 * cos and cosf. Below 2^-27 (a float: 2^-12) cos(x) rounds to 1; beyond pi/4 the remainder
 * modulo pi/2 picks cos or sin by its quadrant. cosf computes in double with shorter kernels and
 * rounds once.
 */
#include "../names.h"

#include <math.h>

#include "sincos_kernel.h"

static double cosine_of_quadrant(int quadrant, double high, double low)
{
    double value = quadrant & 1 ? elf2bas_sin_kernel(high, low) : elf2bas_cos_kernel(high, low);
    return (quadrant + 1) & 2 ? -value : value;
}

double cos(double x)
{
    uint32_t magnitude = elf2bas_high_word(x) & 0x7fffffffu;
    if (magnitude < 0x3fe921fbu) { /* below pi/4 */
        if (magnitude < 0x3e400000u) /* below 2^-27, and zeros and subnormals */
            return 1.0;
        return elf2bas_cos_kernel(x, 0.0);
    }
    double remainder[2];
    int quadrant;
    if (magnitude < ELF2BAS_REDUCTION_LIMIT_HIGH)
        quadrant = elf2bas_reduce_pio2(x, remainder);
    else if (magnitude < 0x7ff00000u)
        quadrant = __elf2bas_reduce_pio2_huge(x, remainder);
    else /* NaN stays NaN, an infinity makes one */
        return x - x;
    return cosine_of_quadrant(quadrant, remainder[0], remainder[1]);
}

float cosf(float x)
{
    uint32_t magnitude = m32_bits(x) & 0x7fffffffu;
    if (magnitude < 0x39800000u)
        return 1.0f;
    if (magnitude >= 0x7f800000u)
        return x - x;
    double remainder;
    int quadrant = elf2bas_reduce_pio2_float(x, &remainder);
    double value = quadrant & 1 ? elf2bas_sin_float_kernel(remainder) : elf2bas_cos_float_kernel(remainder);
    return (float)((quadrant + 1) & 2 ? -value : value);
}
