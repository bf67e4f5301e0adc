/* strncmp of <string.h>. */
#include "../names.h"

#include <string.h>

int strncmp(const char *left, const char *right, size_t count)
{
    /* Unsigned, so that byte 0x80 ranks above 0x7F even where char is signed. */
    const unsigned char *l = (const unsigned char *)left;
    const unsigned char *r = (const unsigned char *)right;
    for (; count; --count, ++l, ++r) {
        /* A zero in both gives 0. */
        if (*l != *r || !*l)
            return *l - *r;
    }
    return 0;
}
