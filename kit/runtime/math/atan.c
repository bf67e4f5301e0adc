/*
 * atan and atanf. Beyond 1, atan(x) = pi/2 - atan(1/x), with 1/x carried as hi + lo so that
 * its rounding does not reach the result. atanf computes in double and rounds once.
 */
#include "../names.h"

#include <math.h>

#include "trig_kernels.h"

double atan(double x)
{
    uint32_t high = elf2bas_high_word(x), magnitude = high & 0x7fffffffu;
    if (magnitude < 0x3e300000u) /* below 2^-28, atan(x) rounds to x */
        return x;
    if (magnitude >= 0x43b00000u) { /* from 2^60 on, to pi/2 */
        if (magnitude > 0x7ff00000u || (magnitude == 0x7ff00000u && elf2bas_low_word(x) != 0))
            return x + x;
        return high >> 31 ? -ELF2BAS_PIO2_HIGH : ELF2BAS_PIO2_HIGH;
    }
    double t = high >> 31 ? -x : x, result, low;
    if (magnitude < 0x3ff00000u) {
        result = __elf2bas_atan_kernel(t, 0.0, &low);
        result += low;
    } else {
        double inverse = 1.0 / t;
        double product = inverse * t;
        double inverse_low = ((1.0 - product) - dd_product_error(inverse, t, product)) * inverse;
        double angle = __elf2bas_atan_kernel(inverse, inverse_low, &low);
        double difference = ELF2BAS_PIO2_HIGH - angle;
        result = difference + (((ELF2BAS_PIO2_HIGH - difference) - angle) + (ELF2BAS_PIO2_LOW - low));
    }
    return high >> 31 ? -result : result;
}

float atanf(float x)
{
    return (float)atan(x);
}
