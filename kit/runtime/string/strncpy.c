/* strncpy of <string.h>. */
#include "../names.h"

#include <string.h>

/* Copies at most count characters and fills the rest of the count with zeros; no terminating
   zero when the source is count characters or longer. */
char *strncpy(char *destination, const char *source, size_t count)
{
    char *to = destination;
    for (; count && *source; --count)
        *to++ = *source++;
    for (; count; --count)
        *to++ = 0;
    return destination;
}
