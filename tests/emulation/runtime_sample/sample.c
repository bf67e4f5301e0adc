/*
 * Floating-point and 64-bit integer operations written as plain C operators: on MM+ each
 * floating-point one is a call of a soft-float helper, on CMM2 an FPU instruction but for the
 * conversions between double or float and 64-bit integers; 64-bit division is a helper call on
 * both. One call applies the operation values[0] to *count pairs of 64-bit patterns (values[1]
 * and values[2], values[3] and values[4], ...) and leaves each result in the first of its pair:
 * a float in the low 32 bits, a 32-bit integer sign-extended.
 */
#include <stdint.h>

typedef union {
    double value;
    uint64_t bits;
} double_bits;

typedef union {
    float value;
    uint32_t bits;
} float_bits;

static double d(uint64_t bits)
{
    double_bits u;
    u.bits = bits;
    return u.value;
}

static uint64_t db(double value)
{
    double_bits u;
    u.value = value;
    return u.bits;
}

static float f(uint64_t bits)
{
    float_bits u;
    u.bits = (uint32_t)bits;
    return u.value;
}

static uint64_t fb(float value)
{
    float_bits u;
    u.value = value;
    return u.bits;
}

/* Each comparison's truth in a bit: ==, !=, <, <=, >, >=, unordered. */
#define COMPARISONS(a, b)                                                                         \
    ((uint64_t)((a) == (b)) | (uint64_t)((a) != (b)) << 1 | (uint64_t)((a) < (b)) << 2 |           \
     (uint64_t)((a) <= (b)) << 3 | (uint64_t)((a) > (b)) << 4 | (uint64_t)((a) >= (b)) << 5 |      \
     (uint64_t)__builtin_isunordered(a, b) << 6)

static uint64_t apply(int operation, uint64_t a, uint64_t b)
{
    switch (operation) {
    case 0: return db(d(a) + d(b));
    case 1: return db(d(a) - d(b));
    case 2: return db(d(a) * d(b));
    case 3: return db(d(a) / d(b));
    case 4: return fb(f(a) + f(b));
    case 5: return fb(f(a) - f(b));
    case 6: return fb(f(a) * f(b));
    case 7: return fb(f(a) / f(b));
    case 8: return COMPARISONS(d(a), d(b));
    case 9: return COMPARISONS(f(a), f(b));
    case 10: return (uint64_t)(int64_t)d(a);
    case 11: return (uint64_t)d(a);
    case 12: return (uint64_t)(int64_t)(int32_t)d(a);
    case 13: return (uint32_t)d(a);
    case 14: return (uint64_t)(int64_t)f(a);
    case 15: return (uint64_t)f(a);
    case 16: return (uint64_t)(int64_t)(int32_t)f(a);
    case 17: return (uint32_t)f(a);
    case 18: return db((double)(int64_t)a);
    case 19: return db((double)a);
    case 20: return db((double)(int32_t)a);
    case 21: return db((double)(uint32_t)a);
    case 22: return fb((float)(int64_t)a);
    case 23: return fb((float)a);
    case 24: return fb((float)(int32_t)a);
    case 25: return fb((float)(uint32_t)a);
    case 26: return db((double)f(a));
    case 27: return fb((float)d(a));
    case 28: return (uint64_t)((int64_t)a / (int64_t)b);
    case 29: return (uint64_t)((int64_t)a % (int64_t)b);
    case 30: return a / b;
    case 31: return a % b;
    case 32: return db(-d(a));
    default: return 0;
    }
}

long long main(long long *values, long long *count)
{
    int operation = (int)values[0];
    uint64_t *pairs = (uint64_t *)(values + 1);
    for (long long i = 0; i < *count; ++i)
        pairs[2 * i] = apply(operation, pairs[2 * i], pairs[2 * i + 1]);
    return *count;
}
