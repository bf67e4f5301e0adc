/* strtoimax and strtoumax of <inttypes.h>: intmax_t is long long on both targets, so they are
   strtoll and strtoull. */
#include "../names.h"

#include <inttypes.h>
#include <stdlib.h>

intmax_t strtoimax(const char *__restrict text, char **__restrict end, int base)
{
    return strtoll(text, end, base);
}

uintmax_t strtoumax(const char *__restrict text, char **__restrict end, int base)
{
    return strtoull(text, end, base);
}
