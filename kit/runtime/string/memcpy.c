/* memcpy of <string.h>, byte by byte: a block's copies are short, and code that never reads past
   an object's end or through an unaligned word needs no care about where the object lies.
   Built with -fno-tree-loop-distribute-patterns and -fno-builtin (runtime.cmake insists),
   without which gcc makes memcpy's own loop a call of memcpy. */
#include "../names.h"

#include <string.h>

void *memcpy(void *destination, const void *source, size_t count)
{
    unsigned char *to = (unsigned char *)destination;
    const unsigned char *from = (const unsigned char *)source;
    while (count--)
        *to++ = *from++;
    return destination;
}
