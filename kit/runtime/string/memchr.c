/* memchr of <string.h>. */
#include "../names.h"

#include <string.h>

/* Scans forward and stops at the first match, or gives NULL after count bytes. */
void *memchr(const void *memory, int byte, size_t count)
{
    const unsigned char *at = (const unsigned char *)memory;
    for (; count; --count, ++at) {
        /* The cast lets -1 match a 0xFF byte. */
        if (*at == (unsigned char)byte)
            return (void *)at;
    }
    return NULL;
}
