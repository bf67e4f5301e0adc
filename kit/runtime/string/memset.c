/* memset of <string.h>, byte by byte (see memcpy.c). */
#include "../names.h"

#include <string.h>

void *memset(void *destination, int byte, size_t count)
{
    unsigned char *to = (unsigned char *)destination;
    while (count--)
        *to++ = (unsigned char)byte;
    return destination;
}
