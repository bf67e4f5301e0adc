/* memcmp of <string.h>: the first differing bytes, as unsigned chars, decide. */
#include "../names.h"

#include <string.h>

int memcmp(const void *left, const void *right, size_t count)
{
    const unsigned char *l = (const unsigned char *)left;
    const unsigned char *r = (const unsigned char *)right;
    for (; count; --count, ++l, ++r) {
        if (*l != *r)
            return *l - *r;
    }
    return 0;
}
