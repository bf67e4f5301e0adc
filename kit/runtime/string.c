/*
 * The memory and string functions of <string.h>, byte by byte: a block's copies are short,
 * and code that never reads past an object's end or through an unaligned word needs no care
 * about where the object lies. Built with -fno-tree-loop-distribute-patterns and -fno-builtin
 * (runtime.cmake insists), without which gcc makes memcpy's own loop a call of memcpy.
 */
#include "names.h"

#include <stdint.h>
#include <string.h>

void *memcpy(void *destination, const void *source, size_t count)
{
    unsigned char *to = (unsigned char *)destination;
    const unsigned char *from = (const unsigned char *)source;
    while (count--)
        *to++ = *from++;
    return destination;
}

void *memmove(void *destination, const void *source, size_t count)
{
    unsigned char *to = (unsigned char *)destination;
    const unsigned char *from = (const unsigned char *)source;
    /* Forward unless the destination starts inside the source (the difference wraps round
       when it lies before it). */
    if ((uintptr_t)to - (uintptr_t)from >= count) {
        while (count--)
            *to++ = *from++;
    } else {
        /* The destination overlaps the source's end: copy from the end, so that no byte is
           overwritten before it is read. */
        while (count--)
            to[count] = from[count];
    }
    return destination;
}

void *memset(void *destination, int byte, size_t count)
{
    unsigned char *to = (unsigned char *)destination;
    while (count--)
        *to++ = (unsigned char)byte;
    return destination;
}

int memcmp(const void *left, const void *right, size_t count)
{
    const unsigned char *l = (const unsigned char *)left;
    const unsigned char *r = (const unsigned char *)right;
    for (; count; --count, ++l, ++r) {
        if (*l != *r)
            return *l - *r;
    }
    return 0;
}

void *memchr(const void *memory, int byte, size_t count)
{
    const unsigned char *at = (const unsigned char *)memory;
    for (; count; --count, ++at) {
        if (*at == (unsigned char)byte)
            return (void *)at;
    }
    return NULL;
}

size_t strlen(const char *text)
{
    const char *end = text;
    while (*end)
        ++end;
    return (size_t)(end - text);
}

/* The C library compares strings as unsigned chars, whatever the signedness of char. */
int strcmp(const char *left, const char *right)
{
    const unsigned char *l = (const unsigned char *)left;
    const unsigned char *r = (const unsigned char *)right;
    while (*l && *l == *r) {
        ++l;
        ++r;
    }
    return *l - *r;
}

int strncmp(const char *left, const char *right, size_t count)
{
    const unsigned char *l = (const unsigned char *)left;
    const unsigned char *r = (const unsigned char *)right;
    for (; count; --count, ++l, ++r) {
        if (*l != *r || !*l)
            return *l - *r;
    }
    return 0;
}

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

char *strcpy(char *destination, const char *source)
{
    char *to = destination;
    while ((*to++ = *source++) != 0) {
    }
    return destination;
}

/* Copies at most count characters and fills the rest of the count with zeros; no terminating
   zero when the source is count characters or longer. */
char *strncpy(char *destination, const char *source, size_t count)
{
    char *to = destination;
    for (; count && *source; --count)
        *to++ = *source++;
    for (; count; --count)
        *to++ = 0;
    return destination;
}

char *strcat(char *destination, const char *source)
{
    char *to = destination;
    while (*to)
        ++to;
    while ((*to++ = *source++) != 0) {
    }
    return destination;
}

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
