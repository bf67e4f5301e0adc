/* bzero, bcmp and bcopy of <strings.h>: the older names of memset with zero, memcmp (any
   difference is non-zero) and memmove with the source first. */
#include "../names.h"

#include <string.h>
#include <strings.h>

void bzero(void *destination, size_t count)
{
    memset(destination, 0, count);
}

int bcmp(const void *left, const void *right, size_t count)
{
    return memcmp(left, right, count);
}

void bcopy(const void *source, void *destination, size_t count)
{
    memmove(destination, source, count);
}
