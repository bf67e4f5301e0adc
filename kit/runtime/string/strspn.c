/* strspn, strcspn and strpbrk of <string.h>: a character's place in the set is found by
   strchr, whose search stops at the set's zero (which is excluded by hand). */
#include "../names.h"

#include <string.h>

static int in_set(const char *set, char character)
{
    return character && strchr(set, character);
}

size_t strspn(const char *text, const char *accepted)
{
    size_t length = 0;
    while (in_set(accepted, text[length]))
        ++length;
    return length;
}

size_t strcspn(const char *text, const char *rejected)
{
    size_t length = 0;
    while (text[length] && !in_set(rejected, text[length]))
        ++length;
    return length;
}

char *strpbrk(const char *text, const char *wanted)
{
    text += strcspn(text, wanted);
    return *text ? (char *)text : NULL;
}
