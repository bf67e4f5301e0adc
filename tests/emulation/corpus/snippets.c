/*
 * What a user writes in ten minutes, each of which a kit once refused: a short constant
 * array used by main, a string literal given to ELF2BAS_RUNTIME (still accepted, no longer
 * needed), an assert, a 64-bit division of two BASIC integers, a float constant 0.0f.
 */
#include <assert.h>
#include <elf2bas/position.h>
#include <limits.h>

static const char s[3] = "ab";

/* Characters that a text tool may take for its own. */
static const char awkward[] = "a;b[c]d\\;\"[%lo(s)";

/* A float constant 0.0f, which the compiler may keep as a literal word 0: the link address of
   .text on CMM2, and no address at all. */
__attribute__((noinline)) float floatZero(float x) { return x > 1000.0f ? x : 0.0f; }

long long main(long long *values, long long *count, char *text)
{
    assert(values != 0);
    const char *hi = ELF2BAS_RUNTIME("Hi");
    text[0] = 4 + sizeof awkward - 1;
    text[1] = hi[0];
    text[2] = hi[1];
    text[3] = s[*count & 1];
    text[4] = s[1];
    for (unsigned i = 0; i < sizeof awkward - 1; i++)
        text[5 + i] = awkward[i];
    float zero = floatZero((float)(values[3] & 0x7FF)), scaled = (float)(values[2] & 0xFFFF) * 0.5f;
    values[2] = scaled > zero ? (long long)scaled : INT_MIN;
    if (values[1] == 0 || (values[0] == LLONG_MIN && values[1] == -1))
        return 0;
    return values[0] / values[1];
}
