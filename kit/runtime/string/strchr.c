/* strchr of <string.h>. */
#include "../names.h"

#include <string.h>

/* The terminating zero is part of the string: strchr(s, 0) finds it. */
char *strchr(const char *text, int character)
{
    const char wanted = (char)character;
    for (;; ++text) {
        if (*text == wanted)
            return (char *)text;
        if (!*text)
            return NULL;
    }
}
