/* strcoll and strxfrm of <string.h>: in the C locale, the only one a block has, collation is
   the order of strcmp and the transformed string is the string itself. */
#include "../names.h"

#include <string.h>

int strcoll(const char *left, const char *right)
{
    return strcmp(left, right);
}

/* Copies the whole string when it fits in count bytes with its zero, and otherwise leaves the
   destination's contents undefined, as C allows; the length tells the caller which. */
size_t strxfrm(char *__restrict destination, const char *__restrict source, size_t count)
{
    size_t length = strlen(source);
    if (length < count)
        memcpy(destination, source, length + 1);
    return length;
}
