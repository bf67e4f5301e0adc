/* atoi, atol and atoll: strtol and strtoll without the end, in base 10. */
#include "../names.h"

#include <stdlib.h>

int atoi(const char *text)
{
    return (int)strtol(text, (char **)0, 10);
}

long atol(const char *text)
{
    return strtol(text, (char **)0, 10);
}

long long atoll(const char *text)
{
    return strtoll(text, (char **)0, 10);
}
