/*
 * The text of a floating-point number to its correctly rounded float or double, for every
 * text: decimal and hexadecimal, with huge exponents and digit strings of any length.
 *
 * A decimal text is read exactly: its significant digits as a binary integer D (the first
 * 800; no halfway point between doubles has more than 767 significant digits, so a further
 * nonzero digit only counts as one more 1 digit), the value D * 10^E. With E >= 0 that is the
 * integer D * 5^E times 2^E; with E < 0 it is D / 5^-E times 2^E, whose first 64 bits a long
 * division by shifting and subtracting gives, with whether anything remains. Either is
 * rounded once (round_binary.c). Integer arithmetic only: exact and quick with soft float.
 */
#include "../names.h"

#include "parse.h"

#define MAX_DIGITS 800
/* Beyond these a decimal exponent gives infinity or zero whatever the digits. */
#define LARGEST_DECIMAL_EXPONENT 310
#define SMALLEST_DECIMAL_EXPONENT (-324)
#define EXPONENT_LIMIT 100000

struct cursor {
    const char *text;
    size_t limit;
    size_t at;
    int scanned; /* read as sscanf reads: an exponent letter and sign without digits are taken */
};

static int peek(const struct cursor *cursor, size_t ahead)
{
    return cursor->at + ahead < cursor->limit ? (unsigned char)cursor->text[cursor->at + ahead] : 0;
}

static int lower(int c)
{
    return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
}

static int hex_value(int c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = lower(c);
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

/* Whether the word follows, in either case; the cursor moves past it if so. */
static int take_word(struct cursor *cursor, const char *word)
{
    size_t length = 0;
    for (; word[length]; ++length) {
        if (lower(peek(cursor, length)) != word[length])
            return 0;
    }
    cursor->at += length;
    return 1;
}

/* An exponent: the letter, a sign and at least one digit, else nothing is taken. */
static long read_exponent(struct cursor *cursor, int letter)
{
    if (lower(peek(cursor, 0)) != letter)
        return 0;
    size_t ahead = 1;
    int negative = peek(cursor, ahead) == '-';
    if (negative || peek(cursor, ahead) == '+')
        ++ahead;
    if (peek(cursor, ahead) < '0' || peek(cursor, ahead) > '9') {
        /* sscanf has read them before it sees that no digit follows, and keeps them read. */
        if (cursor->scanned)
            cursor->at += ahead;
        return 0;
    }
    long value = 0;
    for (int c; (c = peek(cursor, ahead)) >= '0' && c <= '9'; ++ahead) {
        if (value < EXPONENT_LIMIT)
            value = value * 10 + (c - '0');
    }
    cursor->at += ahead;
    return negative ? -value : value;
}

static uint64_t read_hexadecimal(struct cursor *cursor, int format)
{
    uint64_t mantissa = 0;
    long exponent = 0;
    int sticky = 0, digits = 0, point = 0;
    for (;; ++cursor->at) {
        int c = peek(cursor, 0);
        if (c == '.' && !point) {
            point = 1;
            continue;
        }
        int value = hex_value(c);
        if (value < 0)
            break;
        ++digits;
        if (mantissa >> 60) {
            sticky |= value != 0;
            exponent += point ? 0 : 4;
        } else {
            mantissa = mantissa << 4 | (uint64_t)value;
            exponent -= point ? 4 : 0;
        }
    }
    /* No digit: only the 0 of 0x is a number; sscanf takes 0x. for a zero, as the host's does. */
    if (digits == 0)
        return point && cursor->scanned ? 0 : 1;
    long power = read_exponent(cursor, 'p');
    exponent += power;
    if (exponent > EXPONENT_LIMIT)
        exponent = EXPONENT_LIMIT;
    if (exponent < -EXPONENT_LIMIT)
        exponent = -EXPONENT_LIMIT;
    return __elf2bas_round_binary(mantissa, (int)exponent, sticky, format) << 1;
}

static int bit_length(uint64_t value)
{
    int bits = 0;
    for (; value; value >>= 1)
        ++bits;
    return bits;
}

/* The usual text, a few digits over a small power of ten: the same division as below in two
   64-bit words, some five times quicker. numerator < 2^64, divisor = 5^k < 2^63. */
static uint64_t small_quotient(uint64_t numerator, uint64_t divisor, int *shift, int *sticky)
{
    /* numerator * 2^shift has 63 bits more than the divisor: its high word, below the divisor,
       is where the division starts, and its low word gives the 64 bits of the quotient. */
    *shift = 63 + bit_length(divisor) - bit_length(numerator);
    uint64_t remainder = *shift >= 64 ? numerator << (*shift - 64) : numerator >> (64 - *shift);
    uint64_t low = *shift >= 64 ? 0 : numerator << *shift;
    uint64_t quotient = 0;
    for (int step = 0; step < 64; ++step) {
        remainder = remainder << 1 | low >> 63;
        low <<= 1;
        quotient <<= 1;
        if (remainder >= divisor) {
            remainder -= divisor;
            quotient |= 1;
        }
    }
    *sticky = remainder != 0;
    return quotient;
}

/* digits * 10^exponent, exactly rounded. */
static uint64_t exact_decimal(struct __elf2bas_big *digits, int exponent, int format)
{
    int sticky;
    uint64_t top;
    if (exponent >= 0) {
        __elf2bas_big_multiply_power_of_five(digits, exponent);
        top = __elf2bas_big_top_bits(digits, &sticky);
        return __elf2bas_round_binary(top, __elf2bas_big_bit_length(digits) - 64 + exponent, sticky, format);
    }
    if (digits->count <= 2 && exponent >= -27) {
        uint64_t power = 1;
        for (int k = exponent; k < 0; ++k)
            power *= 5;
        uint64_t numerator = digits->limb[0] | (digits->count == 2 ? (uint64_t)digits->limb[1] << 32 : 0);
        int shift;
        uint64_t quotient = small_quotient(numerator, power, &shift, &sticky);
        return __elf2bas_round_binary(quotient, exponent - shift, sticky, format);
    }
    struct __elf2bas_big divisor;
    __elf2bas_big_set(&divisor, 1);
    __elf2bas_big_multiply_power_of_five(&divisor, -exponent);
    /* A quotient of 63 or 64 bits: digits * 2^shift over the divisor. */
    int shift = 63 + __elf2bas_big_bit_length(&divisor) - __elf2bas_big_bit_length(digits);
    if (shift >= 0) {
        __elf2bas_big_shift_left(digits, shift);
        __elf2bas_big_shift_left(&divisor, 64);
    } else {
        __elf2bas_big_shift_left(&divisor, 64 - shift);
    }
    uint64_t quotient = 0;
    for (int bit = 63; bit >= 0; --bit) {
        __elf2bas_big_shift_right_one(&divisor);
        if (__elf2bas_big_compare(digits, &divisor) >= 0) {
            __elf2bas_big_subtract(digits, &divisor);
            quotient |= 1ull << bit;
        }
    }
    return __elf2bas_round_binary(quotient, exponent - shift, digits->count != 0, format);
}

static uint64_t read_decimal(struct cursor *cursor, int format)
{
    struct __elf2bas_big digits;
    __elf2bas_big_set(&digits, 0);
    /* Digits are gathered nine at a time; zeros wait until a nonzero digit follows them, so
       that trailing zeros cost nothing. */
    uint32_t chunk = 0, chunk_scale = 1;
    int chunk_digits = 0;
    long pending_zeros = 0, significant = 0, whole_digits = 0, sticky_zeros = 0;
    int sticky = 0, seen = 0, point = 0;
    for (;; ++cursor->at) {
        int c = peek(cursor, 0);
        if (c == '.' && !point) {
            point = 1;
            continue;
        }
        if (c < '0' || c > '9')
            break;
        seen = 1;
        if (c == '0' && significant == 0) {
            whole_digits -= point;
            continue;
        }
        whole_digits += !point;
        if (c == '0') {
            ++pending_zeros;
            continue;
        }
        if (significant + pending_zeros >= MAX_DIGITS) {
            /* The first digit past the kept ones: the zeros before it that are still among them
               come before its stand-in. */
            if (!sticky)
                sticky_zeros = MAX_DIGITS - significant < pending_zeros ? MAX_DIGITS - significant : pending_zeros;
            sticky = 1;
            continue;
        }
        for (++pending_zeros; pending_zeros > 0; --pending_zeros) {
            chunk = chunk * 10 + (pending_zeros == 1 ? (uint32_t)(c - '0') : 0);
            chunk_scale *= 10;
            ++significant;
            if (++chunk_digits == 9) {
                __elf2bas_big_multiply_add(&digits, chunk_scale, chunk);
                chunk = 0;
                chunk_scale = 1;
                chunk_digits = 0;
            }
        }
    }
    if (!seen)
        return 1;
    long exponent = read_exponent(cursor, 'e');
    if (significant == 0)
        return 0;
    __elf2bas_big_multiply_add(&digits, chunk_scale, chunk);
    if (sticky) {
        for (; sticky_zeros > 0; --sticky_zeros, ++significant)
            __elf2bas_big_multiply_add(&digits, 10, 0);
        __elf2bas_big_multiply_add(&digits, 10, 1);
        ++significant;
    }
    /* The value is 0.ddd * 10^(whole_digits + exponent). */
    long magnitude = whole_digits + exponent;
    uint64_t infinity = __elf2bas_round_binary(1, 100000, 0, format);
    if (magnitude > LARGEST_DECIMAL_EXPONENT)
        return infinity << 1;
    if (magnitude < SMALLEST_DECIMAL_EXPONENT)
        return 0;
    return exact_decimal(&digits, (int)(magnitude - significant), format) << 1;
}

uint64_t __elf2bas_parse_float(const char *text, size_t limit, int format, size_t *length)
{
    int scanned = format & FLOAT_SCANNED;
    format &= FLOAT_DOUBLE;
    struct cursor cursor = {text, limit, 0, scanned};
    int negative = peek(&cursor, 0) == '-';
    if (negative || peek(&cursor, 0) == '+')
        ++cursor.at;
    int shift = format == FLOAT_DOUBLE ? 63 : 31;
    uint64_t sign = (uint64_t)negative << shift;
    uint64_t bits;
    *length = 0;
    if (take_word(&cursor, "inf")) {
        /* sscanf has read "infin" of "infinx" before it sees that it is no infinity. */
        size_t matched = 0;
        while (matched < 5 && lower(peek(&cursor, matched)) == "inity"[matched])
            ++matched;
        if (matched == 5)
            cursor.at += matched;
        else if (matched && scanned)
            return 0;
        bits = __elf2bas_round_binary(1, 100000, 0, format);
    } else if (take_word(&cursor, "nan")) {
        /* nan(chars): the chars are letters, digits and _. */
        size_t ahead = 1;
        if (peek(&cursor, 0) == '(' && !scanned) {
            for (int c; (c = peek(&cursor, ahead)) == '_' || hex_value(c) >= 0 || (lower(c) >= 'a' && lower(c) <= 'z');)
                ++ahead;
            if (peek(&cursor, ahead) == ')')
                cursor.at += ahead + 1;
        }
        bits = format == FLOAT_DOUBLE ? 0x7FF8000000000000ull : 0x7FC00000u;
    } else {
        size_t start = cursor.at;
        int hexadecimal = peek(&cursor, 0) == '0' && lower(peek(&cursor, 1)) == 'x';
        if (hexadecimal)
            cursor.at += 2;
        /* The readers return their bits shifted by one, 1 when the text holds no digit. */
        uint64_t read = hexadecimal ? read_hexadecimal(&cursor, format) : read_decimal(&cursor, format);
        if (read == 1) {
            if (!hexadecimal || scanned)
                return 0;
            cursor.at = start + 1; /* 0x without a digit: the 0 */
            read = 0;
        }
        bits = read >> 1;
    }
    *length = cursor.at;
    return sign | bits;
}
