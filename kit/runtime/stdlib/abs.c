/* abs, labs and llabs of <stdlib.h>. The most negative value has no positive counterpart:
   it comes back unchanged, as the two's-complement negation gives it, where C leaves it
   undefined. */
#include "../names.h"

#include <stdlib.h>

int abs(int value)
{
    return value < 0 ? (int)(0u - (unsigned)value) : value;
}

long labs(long value)
{
    return value < 0 ? (long)(0ul - (unsigned long)value) : value;
}

long long llabs(long long value)
{
    return value < 0 ? (long long)(0ull - (unsigned long long)value) : value;
}
