/*
 * demo.c - one CFUNCTION for the single-block (MERGE) layout on the MIPS interpreter.
 *
 * BASIC calls main with three arguments, passed as pointers, and gets an integer back:
 *   r% = Demo(n%, values!(), text$)
 * main writes a banner into text$, copies values(0) into values(1) to values(n%), negated
 * when n% is odd, and returns 10 to the power n% (n% from 0 to 7) from a constant table.
 * The banner and the table are constant data: they end up in .rodata, after the code, and
 * the code reaches them through ELF2BAS_RUNTIME, relative to where the block runs (a plain
 * reference would be the link address 0x9D00xxxx, which is wrong wherever else it is loaded).
 * Built without a floating-point unit, so the code only moves MMFLOAT values around.
 */

#include <elf2bas/position.h>

typedef double MMFLOAT;

static const long long powersOfTen[8] = {
    1, 10, 100, 1000, 10000, 100000, 1000000, 10000000
};
static const char banner[] = "Made by elf2bas";

/* A BASIC string starts with its length byte. */
__attribute__((noinline)) void putText(char *dest, const char *text)
{
    int length = 0;
    while (text[length] != 0) {
        dest[length + 1] = text[length];
        length++;
    }
    dest[0] = (char)length;
}

__attribute__((noinline)) void spread(MMFLOAT *values, long long n)
{
    MMFLOAT first = (n & 1) ? -values[0] : values[0];
    for (long long i = 1; i <= n; i++)
        values[i] = first;
}

__attribute__((noinline)) long long powerOfTen(long long n)
{
    return ELF2BAS_RUNTIME(powersOfTen)[n & 7];
}

long long main(long long *count, MMFLOAT *values, char *text)
{
    putText(text, ELF2BAS_RUNTIME(banner));
    spread(values, *count);
    return powerOfTen(*count);
}
