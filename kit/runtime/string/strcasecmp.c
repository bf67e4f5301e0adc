/* strcasecmp and strncasecmp of <strings.h>: ASCII letters compare without their case (the C
   locale's), as their lower case letters, and other bytes as unsigned chars. */
#include "../names.h"

#include <strings.h>

static int lower(unsigned char c)
{
    return (unsigned)c - 'A' < 26u ? c + ('a' - 'A') : c;
}

int strncasecmp(const char *left, const char *right, size_t count)
{
    const unsigned char *l = (const unsigned char *)left;
    const unsigned char *r = (const unsigned char *)right;
    for (; count; --count, ++l, ++r) {
        int difference = lower(*l) - lower(*r);
        if (difference || !*l)
            return difference;
    }
    return 0;
}

int strcasecmp(const char *left, const char *right)
{
    return strncasecmp(left, right, (size_t)-1);
}
