/* The bit-counting helpers gcc calls for __builtin_popcount, __builtin_parity, __builtin_ctzll,
   __builtin_ffsll and the like on both targets, written without those builtins (which would
   call these very functions). clz of a 32-bit word is an instruction on both processors.
   Of zero, clz and ctz (undefined in gcc's builtins) give the width. */
#include "names.h"

#include "int64.h"

int __popcountsi2(uint32_t value);
int __popcountdi2(uint64_t value);
int __paritysi2(uint32_t value);
int __paritydi2(uint64_t value);
int __clzsi2(uint32_t value);
int __clzdi2(uint64_t value);
int __ctzsi2(uint32_t value);
int __ctzdi2(uint64_t value);
int __ffssi2(uint32_t value);
int __ffsdi2(uint64_t value);
uint32_t __bswapsi2(uint32_t value);
uint64_t __bswapdi2(uint64_t value);

/* Pairs, then nibbles, then bytes summed in place; the multiplication adds the four bytes
   into the top one. */
static inline int count_ones(uint32_t value)
{
    value -= (value >> 1) & 0x55555555u;
    value = (value & 0x33333333u) + ((value >> 2) & 0x33333333u);
    value = (value + (value >> 4)) & 0x0F0F0F0Fu;
    return (int)((value * 0x01010101u) >> 24);
}

static inline int count_trailing_zeros(uint32_t value)
{
    /* value & -value keeps the lowest one; its position is 31 less its leading zeros. */
    return value ? 31 - __builtin_clz(value & (0u - value)) : 32;
}

int __popcountsi2(uint32_t value)
{
    return count_ones(value);
}

int __popcountdi2(uint64_t value)
{
    return count_ones(elf2bas_high(value)) + count_ones(elf2bas_low(value));
}

int __paritysi2(uint32_t value)
{
    return count_ones(value) & 1;
}

int __paritydi2(uint64_t value)
{
    return count_ones(elf2bas_high(value) ^ elf2bas_low(value)) & 1;
}

int __clzsi2(uint32_t value)
{
    return value ? __builtin_clz(value) : 32;
}

int __clzdi2(uint64_t value)
{
    return value ? (int)elf2bas_leading_zeros(value) : 64;
}

int __ctzsi2(uint32_t value)
{
    return count_trailing_zeros(value);
}

int __ctzdi2(uint64_t value)
{
    uint32_t low = elf2bas_low(value);
    return low ? count_trailing_zeros(low) : 32 + count_trailing_zeros(elf2bas_high(value));
}

int __ffssi2(uint32_t value)
{
    return value ? count_trailing_zeros(value) + 1 : 0;
}

int __ffsdi2(uint64_t value)
{
    return value ? __ctzdi2(value) + 1 : 0;
}

uint32_t __bswapsi2(uint32_t value)
{
    return value << 24 | (value & 0xFF00u) << 8 | (value >> 8 & 0xFF00u) | value >> 24;
}

uint64_t __bswapdi2(uint64_t value)
{
    return elf2bas_join(__bswapsi2(elf2bas_low(value)), __bswapsi2(elf2bas_high(value)));
}
