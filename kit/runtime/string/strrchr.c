/* strrchr of <string.h>: the last place of the character; the terminating zero counts. */
#include "../names.h"

#include <string.h>

char *strrchr(const char *text, int character)
{
    const char wanted = (char)character;
    const char *last = NULL;
    for (;; ++text) {
        if (*text == wanted)
            last = text;
        if (!*text)
            return (char *)last;
    }
}
