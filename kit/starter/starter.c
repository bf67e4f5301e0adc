/*
 * starter.c - a BASIC extension to begin from, for CMM2 (ARM) and MM+ (MIPS) alike.
 *
 * BASIC calls it with two integer variables, passed as pointers:
 *   Starter total%, n%
 * and it adds the square of n% (n% from 0 to 7, read from a table) to total%.
 *
 * The block starts with main. Every other function is global, and noinline keeps it a call of
 * its own. Plain C: constant tables, string literals and the functions of the kit's C headers
 * (<string.h>, <ctype.h>, <stdlib.h>, 64-bit division, on MM+ floating point) work wherever
 * the interpreter loads the block. There are no global or static variables: a block holds
 * code and constants only.
 */

static const long long squares[8] = { 0, 1, 4, 9, 16, 25, 36, 49 };

__attribute__((noinline)) long long squareOf(long long n)
{
    return squares[n & 7];
}

void main(long long *total, long long *n)
{
    *total += squareOf(*n);
}
