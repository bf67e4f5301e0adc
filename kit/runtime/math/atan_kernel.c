/*
 * atan of t = hi + lo on [0, 1]: t's nearest sixteenth c = i/16 splits it as
 * atan(t) = atan(c) + atan(u), u = (t - c) / (1 + t c), |u| <= 1/32, where a short odd
 * polynomial (a Chebyshev fit of degree 4 in u^2, off by below 2^-70) is enough. u is formed
 * as hi + lo too: t - c is exact, and the rounding errors of 1 + t c and of the quotient are
 * recovered exactly, so that only the final addition to atan(c) rounds at the result's scale.
 */
#include "../names.h"

#include "trig_kernels.h"

/* atan(i/16) as hi + lo, i = 0 ... 16. */
static const double atan_of_sixteenths[17][2] = {
    {0.0, 0.0},
    {0x1.ff55bb72cfdeap-5, -0x1.c934d86d23f1dp-60},
    {0x1.fd5ba9aac2f6ep-4, -0x1.cd37686760c17p-59},
    {0x1.7b97b4bce5b02p-3, 0x1.347b0b4f881cap-58},
    {0x1.f5b75f92c80ddp-3, 0x1.8ab6e3cf7afbdp-57},
    {0x1.362773707ebccp-2, -0x1.963a544b672d8p-57},
    {0x1.6f61941e4def1p-2, -0x1.c63aae6f6e918p-56},
    {0x1.a64eec3cc23fdp-2, -0x1.24dec1b50b7ffp-56},
    {0x1.dac670561bb4fp-2, 0x1.a2b7f222f65e2p-56},
    {0x1.0657e94db30d0p-1, -0x1.d5b495f6349e6p-56},
    {0x1.1e00babdefeb4p-1, -0x1.928df287a668fp-58},
    {0x1.345f01cce37bbp-1, 0x1.1021137c71102p-55},
    {0x1.4978fa3269ee1p-1, 0x1.2419a87f2a458p-56},
    {0x1.5d58987169b18p-1, 0x1.0028e4bc5e7cap-57},
    {0x1.700a7c5784634p-1, -0x1.8c34d25aadef6p-56},
    {0x1.819d0b7158a4dp-1, -0x1.bf76229d3b917p-56},
    {0x1.921fb54442d18p-1, 0x1.1a62633145c07p-55},
};

static const double atan_coefficients[] = {-0x1.5555555555555p-2, 0x1.9999999999890p-3, -0x1.2492492288c2ep-3,
                                           0x1.c71c4508da4bbp-4, -0x1.73947dbdacbb6p-4};

double __elf2bas_atan_kernel(double high, double low, double *low_out)
{
    const double *a = atan_coefficients;
    double shifted = high * 16.0 + ELF2BAS_ROUNDING_SHIFTER;
    int i = (int)elf2bas_low_word(shifted);
    if (i == 0) {
        double z = high * high;
        *low_out = low + high * z * (a[0] + z * (a[1] + z * (a[2] + z * (a[3] + z * a[4]))));
        return high;
    }
    double c = (shifted - ELF2BAS_ROUNDING_SHIFTER) * 0.0625;
    double numerator = high - c; /* exact: c/2 <= t <= 2c */
    double product = high * c;
    double d_high = 1.0 + product;
    double d_low = ((1.0 - d_high) + product) + (dd_product_error(high, c, product) + low * c);
    double reciprocal = 1.0 / d_high;
    double u = numerator * reciprocal;
    double back = u * d_high;
    double residual = ((numerator - back) - dd_product_error(u, d_high, back)) + (low - u * d_low);
    double u_low = residual * reciprocal;
    double z = u * u;
    double tail = u_low + u * z * (a[0] + z * (a[1] + z * (a[2] + z * (a[3] + z * a[4]))));
    const double *base = atan_of_sixteenths[i];
    double sum = base[0] + u;
    *low_out = ((base[0] - sum) + u) + (base[1] + tail);
    return sum;
}
