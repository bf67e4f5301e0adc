/* strnlen of <string.h>: reads no further than count bytes, so it serves a buffer that may
   lack its terminating zero. */
#include "../names.h"

#include <string.h>

size_t strnlen(const char *text, size_t count)
{
    size_t length = 0;
    while (length < count && text[length])
        ++length;
    return length;
}
