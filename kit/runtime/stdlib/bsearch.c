/* bsearch of <stdlib.h>: halves the sorted range until the key's element is found; NULL when
   the key is not there. */
#include "../names.h"

#include <stdlib.h>

void *bsearch(const void *key, const void *base, size_t count, size_t size,
              int (*compare)(const void *, const void *))
{
    const unsigned char *first = (const unsigned char *)base;
    while (count) {
        size_t half = count / 2;
        const unsigned char *middle = first + half * size;
        int order = compare(key, middle);
        if (order == 0)
            return (void *)middle;
        if (order > 0) {
            first = middle + size;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    return NULL;
}
