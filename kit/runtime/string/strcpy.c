/* strcpy of <string.h>. */
#include "../names.h"

#include <string.h>

/* Copies through the terminating zero, so destination needs strlen(source) + 1 bytes. */
char *strcpy(char *destination, const char *source)
{
    char *to = destination;
    while ((*to++ = *source++) != 0) {
    }
    return destination;
}
