/* memmove of <string.h>: memcpy that copies from the end when the destination overlaps the
   source's end. */
#include "../names.h"

#include <stdint.h>
#include <string.h>

void *memmove(void *destination, const void *source, size_t count)
{
    unsigned char *to = (unsigned char *)destination;
    const unsigned char *from = (const unsigned char *)source;
    /* Forward unless the destination starts inside the source (the difference wraps round
       when it lies before it). */
    if ((uintptr_t)to - (uintptr_t)from >= count) {
        while (count--)
            *to++ = *from++;
    } else {
        /* The destination overlaps the source's end: copy from the end, so that no byte is
           overwritten before it is read. */
        while (count--)
            to[count] = from[count];
    }
    return destination;
}
