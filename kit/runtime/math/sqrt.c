/*
 * sqrt and sqrtf, correctly rounded (to nearest, ties to even) for every argument: a NaN gives
 * the quiet NaN, -0 stays -0, a negative number gives the NaN, +inf stays +inf.
 * The CMM2's FPU has the instruction. Elsewhere (the MM+, which has no FPU, and the host tests)
 * the root is taken on the integer bits: an estimate of 1 / sqrt from Newton steps on the 32-bit
 * multiplier gives the root's first 32 bits and, through the remainder, the next ones; the
 * remainder of the square, exact modulo 2^64 because it is small, puts the last bit right and
 * tells whether anything is left over for the rounding.
 */
#include "../names.h"

#include "../soft_float.h"

double sqrt(double x);
float sqrtf(float x);

#if defined(__arm__) && defined(__ARM_FP) && (__ARM_FP & 8)

/* The FPU's own root, which rounds as IEEE 754 asks; a call of sqrt where gcc does not inline
   the instruction itself (without -fno-math-errno) comes here. */
double sqrt(double x)
{
    double root;
    __asm__("vsqrt.f64 %P0, %P1" : "=w"(root) : "w"(x));
    return root;
}

float sqrtf(float x)
{
    float root;
    __asm__("vsqrt.f32 %0, %1" : "=t"(root) : "t"(x));
    return root;
}

#else

/*
 * An estimate of 2^47 / sqrt(t), that is 2^31 / sqrt(t / 2^32), for t in [2^30, 2^32): never above
 * it, short of it by 6 at most (checked for every t). A straight line through 1 / sqrt(x) on
 * each of [1/4, 1/2) and [1/2, 1) (within 2.3 %), and three Newton steps y' = y (3 - x y^2) / 2,
 * which land below 1 / sqrt(x) from either side; the steps' 3 is lowered by three units of its
 * last place so that rounding the products down never lifts them above it.
 */
static inline uint32_t reciprocal_root(uint32_t t)
{
    uint32_t y = t >> 31 ? 0xE4D4A1DDu - (uint32_t)(((uint64_t)t * 0x67AE147Bu) >> 32)
                         : 0x439D26ACu - (uint32_t)(((uint64_t)(t << 1) * 0x929FBE77u) >> 32);
    for (int step = 0; step < 3; ++step) {
        uint32_t root = (uint32_t)(((uint64_t)t * y) >> 32);
        uint32_t square = (uint32_t)(((uint64_t)root * y) >> 32);
        y = (uint32_t)(((uint64_t)y * (0xBFFFFFFDu - square)) >> 31);
    }
    return y;
}

/* The exponent halved; the significand, with its leading one at bit mantissa, doubled when the
   exponent (unbiased) is odd, so that it halves exactly. */
static inline int halved_exponent(int exponent, int bias, uint64_t *significand)
{
    int power = exponent - bias;
    if (power & 1) {
        *significand <<= 1;
        --power;
    }
    return power / 2 + bias;
}

/* The root's special values, returned; past them x is a positive finite number, not zero. A
   positive normal number (the usual argument) passes with one test. */
#define ELF2BAS_ROOT_SPECIALS(x, sign, infinity, nan, smallest_normal)                               \
    do {                                                                                           \
        if (__builtin_expect((x) - (smallest_normal) < (infinity) - (smallest_normal), 1))          \
            break;                                                                                 \
        if (((x) & ~(sign)) > (infinity))                                                          \
            return (nan);                                                                          \
        if (((x) & ~(sign)) == 0)                                                                  \
            return (x);                                                                            \
        if ((x) & (sign))                                                                          \
            return (nan);                                                                          \
        if ((x) == (infinity))                                                                     \
            return (x);                                                                            \
    } while (0)

static uint64_t f64_root(uint64_t x)
{
    ELF2BAS_ROOT_SPECIALS(x, F64_SIGN, 0x7FF0000000000000u, 0x7FF8000000000000u, 0x0010000000000000u);
    int exponent;
    uint64_t m = f64_normalised(x, &exponent);
    exponent = halved_exponent(exponent, 1023, &m);
    /* m in [2^52, 2^54): the root of m * 2^58 has its leading one at bit 55, where f64_pack
       wants it. Its first 32 bits, the root of m * 2^10 (never above it), then 24 more from the
       remainder over twice the root, which 1 / sqrt gives as well. */
    uint32_t t = (uint32_t)(m >> 22);
    uint32_t y = reciprocal_root(t);
    uint32_t high = (uint32_t)(((uint64_t)t * y) >> 31);
    uint64_t remainder = (m << 10) - (uint64_t)high * high;
    uint32_t low = (uint32_t)(((uint64_t)(uint32_t)(remainder >> 6) * y) >> 34);
    uint64_t root = ((uint64_t)high << 24) + low;
    /* Within a few units of the root: the remainder of m * 2^58 is small and signed. */
    int64_t rest = (int64_t)((m << 58) - root * root);
    while (rest < 0) {
        --root;
        rest += (int64_t)(2 * root + 1);
    }
    while ((uint64_t)rest > 2 * root) {
        rest -= (int64_t)(2 * root + 1);
        ++root;
    }
    return f64_pack(0, exponent, root | (rest != 0));
}

static uint32_t f32_root(uint32_t x)
{
    ELF2BAS_ROOT_SPECIALS(x, F32_SIGN, 0x7F800000u, 0x7FC00000u, 0x00800000u);
    int exponent;
    uint64_t m = f32_normalised(x, &exponent);
    exponent = halved_exponent(exponent, 127, &m);
    /* m in [2^23, 2^25): the root of m * 2^29 has its leading one at bit 26, f32_pack's place;
       the root of m * 2^39 from 1 / sqrt is 32 times that, short by one unit of it at most. */
    uint32_t t = (uint32_t)m << 7;
    uint64_t root = (uint32_t)(((uint64_t)t * reciprocal_root(t)) >> 31) >> 5;
    uint64_t rest = (m << 29) - root * root;
    while (rest > 2 * root) {
        rest -= 2 * root + 1;
        ++root;
    }
    return f32_pack(0, exponent, (uint32_t)root | (rest != 0));
}

double sqrt(double x) { return f64_value(f64_root(f64_bits(x))); }
float sqrtf(float x) { return f32_value(f32_root(f32_bits(x))); }

#endif
