/* strncat of <string.h>: appends at most count characters, and always a terminating zero. */
#include "../names.h"

#include <string.h>

char *strncat(char *__restrict destination, const char *__restrict source, size_t count)
{
    char *to = destination + strlen(destination);
    for (; count && *source; --count)
        *to++ = *source++;
    *to = 0;
    return destination;
}
