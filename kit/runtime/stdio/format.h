/*
 * What the formatting functions of <stdio.h> share: the text they write into, the conversion
 * being written, and the exact decimal expansion of a double that %e, %f and %g round.
 * Internal to the runtime: every name here begins with __elf2bas_.
 */
#ifndef ELF2BAS_RUNTIME_FORMAT_H
#define ELF2BAS_RUNTIME_FORMAT_H

#include <stddef.h>
#include <stdint.h>

/* The caller's buffer: every character is counted, the ones that fit before the last byte are
   stored. A size of 0 stores nothing, which also serves to measure a text before writing it. */
struct __elf2bas_sink {
    char *buffer;
    size_t size;
    size_t length;
};

void __elf2bas_put(struct __elf2bas_sink *sink, char c);
void __elf2bas_put_repeated(struct __elf2bas_sink *sink, char c, int count);

/* The length modifier of a conversion, read by both printf's and scanf's engines. */
enum __elf2bas_length { LENGTH_NONE, LENGTH_HH, LENGTH_H, LENGTH_L, LENGTH_LL, LENGTH_J, LENGTH_Z, LENGTH_T, LENGTH_BIG_L };
/* The modifier at at (LENGTH_NONE when there is none), and the text after it. */
const char *__elf2bas_read_length(const char *at, enum __elf2bas_length *length);

enum {
    FORMAT_LEFT = 1,    /* - */
    FORMAT_PLUS = 2,    /* + */
    FORMAT_SPACE = 4,   /* space */
    FORMAT_ALTERNATE = 8, /* # */
    FORMAT_ZERO = 16,   /* 0 */
};

struct __elf2bas_conversion {
    unsigned flags;
    int width;
    int precision; /* -1 when none was given */
    char letter;   /* f F e E g G a A */
};

/* The sign before a number: -, or + and space as the flags ask; 0 for none. */
char __elf2bas_sign_of(int negative, unsigned flags);

/* Writes one double of a floating-point conversion, with its sign, padding and all. */
void __elf2bas_format_float(struct __elf2bas_sink *sink, const struct __elf2bas_conversion *conversion,
                            uint64_t bits);
void __elf2bas_format_hex_float(struct __elf2bas_sink *sink, const struct __elf2bas_conversion *conversion,
                                uint64_t bits);
/* A field of width around a number: the spaces before it (right-justified), its prefix (the
   sign, 0x), the zeros of the 0 flag when zeros may pad it, then the caller writes the body of
   body_length characters and ends the field with the spaces after it (left-justified). */
int __elf2bas_field_start(struct __elf2bas_sink *sink, unsigned flags, int width, const char *prefix,
                          size_t body_length, int zeros_allowed);
void __elf2bas_field_end(struct __elf2bas_sink *sink, int trailing_spaces);

/* A positive double's exact value as a decimal integer times a power of ten, in limbs of
   eight decimal digits, least significant first. The largest (2^1024) has 309 digits; the
   longest, the smallest subnormal's 5^1074 times a 53-bit mantissa, 767. */
#define DECIMAL_LIMB_BASE 100000000u
#define DECIMAL_LIMB_DIGITS 8
#define DECIMAL_LIMBS 97

struct __elf2bas_decimal {
    uint32_t limb[DECIMAL_LIMBS];
    int count;    /* limbs in use */
    int digits;   /* decimal digits of the integer */
    int exponent; /* the value is the integer times 10^exponent */
};

/* mantissa * 2^exponent2, mantissa nonzero and below 2^53. */
void __elf2bas_decimal_of_binary(struct __elf2bas_decimal *decimal, uint64_t mantissa, int exponent2);
/* The digit at index (0 the most significant), 0 past the last. */
int __elf2bas_decimal_digit(const struct __elf2bas_decimal *decimal, int index);
/* Whether a digit after index is nonzero. */
int __elf2bas_decimal_nonzero_after(const struct __elf2bas_decimal *decimal, int index);

/* The decimal rounded to keep digits from the top, ties to even: its digits (rounded_digit)
   and the power of ten of its first. */
struct __elf2bas_rounded {
    const struct __elf2bas_decimal *decimal;
    int keep;      /* digits taken from the decimal; past them zeros */
    int carry_at;  /* rounded up: the index of the digit that grows by one, zeros after it */
    int rounded_up;
    int one;       /* rounded up out of all its digits: a single 1 */
    int zero;      /* rounded down to nothing */
    int exponent;  /* the power of ten of digit 0 */
};

void __elf2bas_round_decimal(struct __elf2bas_rounded *rounded, const struct __elf2bas_decimal *decimal, int keep);
int __elf2bas_rounded_digit(const struct __elf2bas_rounded *rounded, int index);
/* The index of the last nonzero digit among the first count, or -1. */
int __elf2bas_rounded_last_nonzero(const struct __elf2bas_rounded *rounded, int count);

#endif
