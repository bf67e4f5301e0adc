/*
 * starter.c - a BASIC extension to begin from, for CMM2 (ARM) and MM+ (MIPS) alike.
 *
 * BASIC calls it with two integer variables, passed as pointers:
 *   Starter total%, n%
 * and it adds the square of n% (n% from 0 to 7, read from a table) to total%.
 *
 * The block starts with main. Every other function is global, and noinline keeps it a call of
 * its own. No C library is linked: everything the code needs is in this file. Constant data
 * (tables, string literals) follows the code in the block; ELF2BAS_RUNTIME reaches it relative
 * to where the block runs, so the block works wherever the interpreter loads it. There are no
 * global or static variables: a block holds code and constants only.
 */

#include <elf2bas/position.h>

static const long long squares[8] = { 0, 1, 4, 9, 16, 25, 36, 49 };

__attribute__((noinline)) long long squareOf(long long n)
{
    return ELF2BAS_RUNTIME(squares)[n & 7];
}

void main(long long *total, long long *n)
{
    *total += squareOf(*n);
}
