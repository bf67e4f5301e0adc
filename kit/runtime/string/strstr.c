/* strstr of <string.h>: the plain search, which needs no table; a block's texts are short. */
#include "../names.h"

#include <string.h>

/* The first place where part begins in text; text itself for an empty part. */
char *strstr(const char *text, const char *part)
{
    for (;; ++text) {
        const char *t = text;
        const char *p = part;
        while (*p && *t == *p) {
            ++t;
            ++p;
        }
        if (!*p)
            return (char *)text;
        if (!*text)
            return NULL;
    }
}
