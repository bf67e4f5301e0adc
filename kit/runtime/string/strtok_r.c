/* strtok_r: strtok with the place it has reached in the string kept by the caller, which is
   what a block can have (strtok keeps it in static storage). Consecutive separators make no
   empty token; the separator after a token becomes its zero. */
#include "../names.h"

#include <string.h>

char *strtok_r(char *__restrict text, const char *__restrict separators, char **__restrict place)
{
    char *token = text ? text : *place;
    token += strspn(token, separators);
    if (!*token) {
        *place = token;
        return NULL;
    }
    char *end = token + strcspn(token, separators);
    if (*end)
        *end++ = 0;
    *place = end;
    return token;
}
