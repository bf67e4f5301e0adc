/*
 * starter.c - a BASIC extension to begin from, for CMM2 (ARM) and MM+ (MIPS) alike.
 *
 * BASIC calls it with two integer variables, passed as pointers:
 *   Starter total%, n%
 * and it adds 1 + 2 + ... + n% to total%.
 *
 * The block starts with main. Every other function is global, and noinline keeps it a call of
 * its own. No C library is linked: everything the code needs is in this file. The code has no
 * constant data (tables, string literals) and no global or static variables, so the block
 * runs the same wherever the interpreter loads it.
 */

__attribute__((noinline)) long long sumUpTo(long long n)
{
    long long sum = 0;
    for (long long i = 1; i <= n; i++)
        sum += i;
    return sum;
}

void main(long long *total, long long *n)
{
    *total += sumUpTo(*n);
}
