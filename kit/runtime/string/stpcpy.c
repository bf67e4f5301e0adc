/* stpcpy: strcpy that gives the end of the copy (its terminating zero), for chains of copies. */
#include "../names.h"

#include <string.h>

char *stpcpy(char *__restrict destination, const char *__restrict source)
{
    while ((*destination = *source++) != 0)
        ++destination;
    return destination;
}
