/*
 * atan2 and atan2f. The smaller of |y| and |x| over the larger, carried as hi + lo, goes to the
 * arctangent kernel; the quadrant then adds it to or takes it from pi/2 or pi (hi + lo too),
 * rounding once. The signed zeros and the infinities follow C's table; a NaN gives a NaN.
 * atan2f computes in double and rounds once.
 */
#include "../names.h"

#include <math.h>

#include "trig_kernels.h"

/* Scaled into [2^-900, 2^900] together (powers of two: the quotient stays), where the exact
 * products of the quotient's residual neither overflow nor lose bits to underflow. */
static void scale_together(double *larger, double *smaller)
{
    uint32_t exponent = elf2bas_high_word(*larger) >> 20;
    if (exponent > 1023 + 900) {
        *larger *= 0x1p-200;
        *smaller *= 0x1p-200;
    } else if (exponent < 1023 - 900) {
        *larger *= 0x1p200;
        *smaller *= 0x1p200;
    }
}

/* a over b (0 < a <= b, finite, within [2^-900, 2^900]) as hi + lo: the angle's reference
 * part. One division, for 1/b: the residual a - t b, exact, mends t's second rounding. */
static double quotient_angle(double a, double b, double *low)
{
    if ((elf2bas_high_word(b) >> 20) - (elf2bas_high_word(a) >> 20) > 29) { /* atan(t) rounds to t */
        *low = 0.0;
        return a / b;
    }
    double reciprocal = 1.0 / b;
    double t = a * reciprocal;
    double product = t * b;
    double t_low = ((a - product) - dd_product_error(t, b, product)) * reciprocal;
    return __elf2bas_atan_kernel(t, t_low, low);
}

/* base + sign * (angle + low), rounded once: base is pi/2 or pi, larger than angle. */
static double from_base(double base_high, double base_low, double angle, double low, int add)
{
    if (!add)
        angle = -angle, low = -low;
    double sum = base_high + angle;
    return sum + (((base_high - sum) + angle) + (base_low + low));
}

/* The angle of (b, a) for a, b > 0 (b negated where x_negative): 0 < a, b finite. */
static double ordinary_angle(double a, double b, int x_negative)
{
    double low;
    if (a <= b) {
        double angle = quotient_angle(a, b, &low);
        return x_negative ? from_base(ELF2BAS_PI_HIGH, ELF2BAS_PI_LOW, angle, low, 0) : angle + low;
    }
    double angle = quotient_angle(b, a, &low);
    return from_base(ELF2BAS_PIO2_HIGH, ELF2BAS_PIO2_LOW, angle, low, x_negative);
}

static int is_nan(double x)
{
    uint32_t magnitude = elf2bas_high_word(x) & 0x7fffffffu;
    return magnitude > 0x7ff00000u || (magnitude == 0x7ff00000u && elf2bas_low_word(x) != 0);
}

static int is_infinite(double x)
{
    return (elf2bas_high_word(x) & 0x7fffffffu) == 0x7ff00000u && elf2bas_low_word(x) == 0;
}

/* The angle for y >= 0 (+0 included), x any but NaN; the sign of y is put on at the end. */
static double upper_half_angle(double a, double x)
{
    int x_negative = (int)(elf2bas_high_word(x) >> 31);
    double b = x_negative ? -x : x;
    if (a == 0.0) /* +-0 and +-anything: 0 or pi by the sign of x (of -0 too) */
        return x_negative ? ELF2BAS_PI_HIGH : 0.0;
    if (b == 0.0)
        return ELF2BAS_PIO2_HIGH;
    if (is_infinite(a)) {
        if (!is_infinite(b))
            return ELF2BAS_PIO2_HIGH;
        return x_negative ? ELF2BAS_3PIO4 : ELF2BAS_PIO4_HIGH;
    }
    if (is_infinite(b))
        return x_negative ? ELF2BAS_PI_HIGH : 0.0;
    if (a <= b)
        scale_together(&b, &a);
    else
        scale_together(&a, &b);
    return ordinary_angle(a, b, x_negative);
}

double atan2(double y, double x)
{
    uint32_t y_magnitude = elf2bas_high_word(y) & 0x7fffffffu, x_magnitude = elf2bas_high_word(x) & 0x7fffffffu;
    int y_negative = (int)(elf2bas_high_word(y) >> 31), x_negative = (int)(elf2bas_high_word(x) >> 31);
    double a = y_negative ? -y : y, angle;
    /* Both within [2^-500, 2^500): no special value and nothing to scale. */
    if (y_magnitude - 0x20b00000u < 0x3e800000u && x_magnitude - 0x20b00000u < 0x3e800000u)
        angle = ordinary_angle(a, x_negative ? -x : x, x_negative);
    else if (is_nan(x) || is_nan(y))
        return x + y;
    else
        angle = upper_half_angle(a, x);
    return y_negative ? -angle : angle;
}
float atan2f(float y, float x)
{
    return (float)atan2(y, x);
}
