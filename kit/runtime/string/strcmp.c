/* strcmp of <string.h>. */
#include "../names.h"

#include <string.h>

/* The C library compares strings as unsigned chars, whatever the signedness of char. */
int strcmp(const char *left, const char *right)
{
    const unsigned char *l = (const unsigned char *)left;
    const unsigned char *r = (const unsigned char *)right;
    while (*l && *l == *r) {
        ++l;
        ++r;
    }
    return *l - *r;
}
