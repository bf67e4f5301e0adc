/* strcat of <string.h>. */
#include "../names.h"

#include <string.h>

/* Walks to destination's terminating zero, then copies source over it, zero included. */
char *strcat(char *destination, const char *source)
{
    char *to = destination;
    while (*to)
        ++to;
    while ((*to++ = *source++) != 0) {
    }
    return destination;
}
