/* The 64-bit helpers that gcc calls on MIPS (libgcc's names and calling conventions): long long
   division and remainder, and shifts by a variable count when optimising for size. */
#include "names.h"

#include "int64.h"

int64_t __divdi3(int64_t dividend, int64_t divisor);
int64_t __moddi3(int64_t dividend, int64_t divisor);
uint64_t __udivdi3(uint64_t dividend, uint64_t divisor);
uint64_t __umoddi3(uint64_t dividend, uint64_t divisor);
int64_t __ashldi3(int64_t value, int count);
int64_t __ashrdi3(int64_t value, int count);
int64_t __lshrdi3(int64_t value, int count);

int64_t __divdi3(int64_t dividend, int64_t divisor)
{
    int64_t remainder;
    return __elf2bas_divmod(dividend, divisor, &remainder);
}

int64_t __moddi3(int64_t dividend, int64_t divisor)
{
    int64_t remainder;
    __elf2bas_divmod(dividend, divisor, &remainder);
    return remainder;
}

uint64_t __udivdi3(uint64_t dividend, uint64_t divisor)
{
    uint64_t remainder;
    return __elf2bas_udivmod(dividend, divisor, &remainder);
}

uint64_t __umoddi3(uint64_t dividend, uint64_t divisor)
{
    uint64_t remainder;
    __elf2bas_udivmod(dividend, divisor, &remainder);
    return remainder;
}

/* The count is unsigned here: a negative count is as far out of range as one of 64 or more. */
int64_t __ashldi3(int64_t value, int count)
{
    return (int64_t)elf2bas_shift_left((uint64_t)value, (unsigned)count);
}

int64_t __ashrdi3(int64_t value, int count)
{
    return elf2bas_shift_right_signed(value, (unsigned)count);
}

int64_t __lshrdi3(int64_t value, int count)
{
    return (int64_t)elf2bas_shift_right((uint64_t)value, (unsigned)count);
}
