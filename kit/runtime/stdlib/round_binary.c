/*
 * An exact binary value rounded into a float or a double, to nearest with ties to even: the
 * normal numbers with their full precision, the subnormals with what is left of it, and
 * infinity past the largest. Integer arithmetic only, so that it is exact and quick on the
 * MM+, whose floating point is in software.
 */
#include "../names.h"

#include "parse.h"

struct binary_format {
    int mantissa_bits; /* with the leading one */
    int minimum_exponent;
    int bias;
    int exponent_field; /* of infinity */
};

uint64_t __elf2bas_round_binary(uint64_t mantissa, int exponent2, int sticky, int format)
{
    const struct binary_format single = {24, -126, 127, 255}, twice = {53, -1022, 1023, 2047};
    const struct binary_format *binary = format == FLOAT_DOUBLE ? &twice : &single;
    if (mantissa == 0)
        return 0;
    while (!(mantissa >> 63)) {
        mantissa <<= 1;
        --exponent2;
    }
    /* The value is 1.xxx times 2^exponent; past the range rounding cannot bring it back. */
    long exponent = (long)exponent2 + 63;
    uint64_t infinity = (uint64_t)binary->exponent_field << (binary->mantissa_bits - 1);
    if (exponent > binary->bias)
        return infinity;
    long kept = binary->mantissa_bits;
    if (exponent < binary->minimum_exponent)
        kept -= binary->minimum_exponent - exponent;
    if (kept < 0)
        return 0;
    uint64_t quotient;
    if (kept == 0) {
        /* Half the smallest subnormal and more: only above the exact half does it round up. */
        quotient = (mantissa << 1) != 0 || sticky;
    } else {
        int dropped = 64 - (int)kept;
        uint64_t rest = mantissa & ((1ull << dropped) - 1), half = 1ull << (dropped - 1);
        quotient = mantissa >> dropped;
        if (rest > half || (rest == half && (sticky || (quotient & 1))))
            ++quotient;
    }
    /* A carry out of the mantissa moves into the exponent field by itself, a subnormal's into
       the smallest normal's. */
    uint64_t bits = exponent < binary->minimum_exponent
                        ? quotient
                        : ((uint64_t)(exponent + binary->bias - 1) << (binary->mantissa_bits - 1)) + quotient;
    return bits >= infinity ? infinity : bits;
}
