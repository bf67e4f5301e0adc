/*
 * What the number parsers of <stdlib.h> and sscanf share: the readers of an integer and of a
 * floating-point number from at most limit characters of a text (sscanf's field width), the
 * exact binary integers the decimal reading works with, and the rounding of an exact binary
 * value to a float or a double. Internal to the runtime: every name begins with __elf2bas_.
 */
#ifndef ELF2BAS_RUNTIME_PARSE_H
#define ELF2BAS_RUNTIME_PARSE_H

#include <stddef.h>
#include <stdint.h>

/* An integer in base (0: by its prefix, 0x or 0) after an optional sign, no leading white
   space; its magnitude, whether it overflowed 64 bits, and where it ends (the text itself when
   there is no number). Scanned, it is read as sscanf reads it: 0x without a digit after it is
   read, as a zero. */
struct __elf2bas_integer_text {
    uintmax_t magnitude;
    int negative;
    int overflow;
    size_t length; /* characters read, 0 when there is no number */
};
void __elf2bas_parse_integer(struct __elf2bas_integer_text *integer, const char *text, size_t limit, int base,
                             int scanned);

/* The formats a floating-point text is read into; FLOAT_SCANNED added, it is read as sscanf
   reads it: without the (chars) of nan(chars), and 0x without a digit is no number. */
enum { FLOAT_SINGLE = 0, FLOAT_DOUBLE = 1, FLOAT_SCANNED = 2 };

/* A floating-point number (decimal, hexadecimal, inf, infinity, nan, nan(...)) after an
   optional sign, no leading white space, correctly rounded into the format: its bits, and the
   characters read (0 when there is no number). */
uint64_t __elf2bas_parse_float(const char *text, size_t limit, int format, size_t *length);

/* The value mantissa * 2^exponent2 (and a little more, when sticky) rounded to nearest, ties
   to even, into the format: its bits, without a sign. */
uint64_t __elf2bas_round_binary(uint64_t mantissa, int exponent2, int sticky, int format);

/* Binary integers as long as the exact reading of a decimal text needs: up to 800 significant
   digits over a power of five of up to 1124, shifted by 64 bits. */
#define BIG_LIMBS 86

struct __elf2bas_big {
    uint32_t limb[BIG_LIMBS]; /* least significant first */
    int count;                /* limbs in use, no zero limb on top */
};

void __elf2bas_big_set(struct __elf2bas_big *big, uint32_t value);
void __elf2bas_big_multiply_add(struct __elf2bas_big *big, uint32_t factor, uint32_t addend);
void __elf2bas_big_multiply_power_of_five(struct __elf2bas_big *big, int power);
void __elf2bas_big_shift_left(struct __elf2bas_big *big, int bits);
void __elf2bas_big_shift_right_one(struct __elf2bas_big *big);
int __elf2bas_big_compare(const struct __elf2bas_big *left, const struct __elf2bas_big *right);
void __elf2bas_big_subtract(struct __elf2bas_big *big, const struct __elf2bas_big *smaller);
int __elf2bas_big_bit_length(const struct __elf2bas_big *big);
/* The 64 bits from the top bit down (the bits below it shifted in as zeros when fewer), and
   whether any bit below them is set. */
uint64_t __elf2bas_big_top_bits(const struct __elf2bas_big *big, int *sticky);

#endif
