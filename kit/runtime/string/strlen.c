/* strlen of <string.h>. */
#include "../names.h"

#include <string.h>

/* Counts the bytes before the terminating zero: "abc" gives 3. */
size_t strlen(const char *text)
{
    const char *end = text;
    while (*end)
        ++end;
    return (size_t)(end - text);
}
