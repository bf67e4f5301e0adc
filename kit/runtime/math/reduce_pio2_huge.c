/*
 * Payne and Hanek's reduction: x * 2/pi modulo 4 in integer arithmetic, from the bits of 2/pi
 * that matter for x's exponent, so that even sin(1e300) keeps every bit of its remainder.
 * x = m * 2^e with m an integer of 53 bits; the bits of 2/pi whose product with m is a
 * multiple of 4 are left out, and 224 bits after them are enough: the nearest that a double
 * comes to a multiple of pi/2 is about 2^-61 of it, and the bits left out weigh below 2^-138.
 */
#include "../names.h"

#include "trig_kernels.h"

/* The bits of 2/pi after the binary point, 32 at a time: 1280 of them, for exponents to 1023. */
static const uint32_t two_over_pi[] = {
    0xA2F9836E, 0x4E441529, 0xFC2757D1, 0xF534DDC0, 0xDB629599, 0x3C439041, 0xFE5163AB, 0xDEBBC561,
    0xB7246E3A, 0x424DD2E0, 0x06492EEA, 0x09D1921C, 0xFE1DEB1C, 0xB129A73E, 0xE88235F5, 0x2EBB4484,
    0xE99C7026, 0xB45F7E41, 0x3991D639, 0x835339F4, 0x9C845F8B, 0xBDF9283B, 0x1FF897FF, 0xDE05980F,
    0xEF2F118B, 0x5A0A6D1F, 0x6D367ECF, 0x27CB09B7, 0x4F463F66, 0x9E5FEA2D, 0x7527BAC7, 0xEBE5F17B,
    0x3D0739F7, 0x8A5292EA, 0x6BFB5FB1, 0x1F8D5D08, 0x56033046, 0xFC7B6BAB, 0xF0CFBC20, 0x9AF4361D,
};

/* pi/2 * 2^63, rounded down: a fraction times it gives the remainder in radians. */
#define PIO2_FIXED_HIGH 0xC90FDAA2u
#define PIO2_FIXED_LOW 0x2168C234u

enum { WINDOW = 7, PRODUCT = WINDOW + 2 };

/* The 32 bits of the product from bit position on (bits past its top are 0). */
static uint32_t bits_at(const uint32_t product[PRODUCT], int position)
{
    int limb = position >> 5, shift = position & 31;
    uint32_t low = limb < PRODUCT ? product[limb] : 0;
    uint32_t high = limb + 1 < PRODUCT ? product[limb + 1] : 0;
    return shift ? (low >> shift) | (high << (32 - shift)) : low;
}

/* 2^exponent for a normal result. */
static double power_of_two(int exponent)
{
    return elf2bas_from_words((uint32_t)(exponent + 1023) << 20, 0);
}

int __elf2bas_reduce_pio2_huge(double x, double remainder[2])
{
    uint32_t high = elf2bas_high_word(x), low = elf2bas_low_word(x);
    int negative = (int)(high >> 31);
    int lsb_exponent = (int)((high >> 20) & 0x7ff) - 1023 - 52;
    uint32_t m_high = (high & 0xfffffu) | 0x100000u, m_low = low;

    /* Words before `first` give multiples of 4: left out. */
    int first = lsb_exponent >= 34 ? (lsb_exponent - 2) >> 5 : 0;
    uint32_t product[PRODUCT];
    product[0] = product[1] = 0; /* the loop sets each further limb before it adds to it */
    for (int i = 0; i < WINDOW; i++) {
        uint32_t w = two_over_pi[first + WINDOW - 1 - i];
        uint64_t a = (uint64_t)m_low * w, b = (uint64_t)m_high * w;
        uint64_t sum = (uint64_t)product[i] + (uint32_t)a;
        product[i] = (uint32_t)sum;
        sum = (sum >> 32) + (a >> 32) + product[i + 1] + (uint32_t)b;
        product[i + 1] = (uint32_t)sum;
        product[i + 2] = (uint32_t)((sum >> 32) + (b >> 32));
    }
    /* The binary point of the product lies at bit `point`. */
    int point = 32 * (first + WINDOW) - lsb_exponent;
    int quadrant = (int)(bits_at(product, point) & 3);
    uint32_t f[4] = {bits_at(product, point - 128), bits_at(product, point - 96), bits_at(product, point - 64),
                     bits_at(product, point - 32)};
    /* A fraction of a half or more belongs to the next quadrant: the remainder is negative. */
    int below = (int)(f[3] >> 31);
    if (below) {
        quadrant++;
        uint32_t carry = 1;
        for (int i = 0; i < 4; i++) {
            f[i] = ~f[i] + carry;
            carry = carry && f[i] == 0;
        }
    }
    /* Normalise: the fraction's first 1 to the top of 64 bits. */
    int shift = 0;
    while (f[3] == 0 && shift < 96) {
        f[3] = f[2], f[2] = f[1], f[1] = f[0], f[0] = 0;
        shift += 32;
    }
    int bits = __builtin_clz(f[3]); /* f[3] != 0: the remainder is never near 2^-96 of pi/2 */
    if (bits) {
        f[3] = f[3] << bits | f[2] >> (32 - bits);
        f[2] = f[2] << bits | f[1] >> (32 - bits);
    }
    shift += bits;

    /* (f[3]:f[2]) * 2^-64 times pi/2 * 2^63 is the 128 bits p3:p2:p1:(p0, left out), times 2^-127. */
    uint64_t hh = (uint64_t)f[3] * PIO2_FIXED_HIGH, hl = (uint64_t)f[3] * PIO2_FIXED_LOW;
    uint64_t lh = (uint64_t)f[2] * PIO2_FIXED_HIGH, ll = (uint64_t)f[2] * PIO2_FIXED_LOW;
    uint64_t middle = (ll >> 32) + (uint32_t)hl + (uint32_t)lh;
    uint32_t p1 = (uint32_t)middle;
    uint64_t top = hh + (hl >> 32) + (lh >> 32) + (middle >> 32);
    uint32_t p3 = (uint32_t)(top >> 32), p2 = (uint32_t)top;

    /* The top 53 bits make hi exactly, the next ones lo. */
    double scale = power_of_two(-127 - shift);
    double r_high = ((double)p3 * 0x1p32 + (double)(p2 & 0xfffff800u)) * (scale * 0x1p64);
    double r_low = ((double)(p2 & 0x7ffu) * 0x1p32 + (double)p1) * (scale * 0x1p32);
    double sum = r_high + r_low;
    r_low -= sum - r_high;
    if (below != negative) {
        sum = -sum;
        r_low = -r_low;
    }
    remainder[0] = sum;
    remainder[1] = r_low;
    return (negative ? -quadrant : quadrant) & 3;
}
