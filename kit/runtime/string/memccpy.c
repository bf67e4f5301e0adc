/* memccpy of <string.h>: copies up to and including the first byte of the given value, and
   gives the place after it in the destination, or NULL when the count ran out first. */
#include "../names.h"

#include <string.h>

void *memccpy(void *__restrict destination, const void *__restrict source, int byte, size_t count)
{
    unsigned char *to = (unsigned char *)destination;
    const unsigned char *from = (const unsigned char *)source;
    const unsigned char stop = (unsigned char)byte;
    while (count--) {
        if ((*to++ = *from++) == stop)
            return to;
    }
    return NULL;
}
