/* The formatting functions' output: counted always, stored while it fits, and the padding of
   a field around it. */
#include "../names.h"

#include "format.h"

/* Counts characters into a sink and stores those that fit: with size 4, indexes 0 to 2, the last
   byte being left free. A field is opened with its padding and prefix, which yields the spaces
   still owed; the caller writes the body and hands that number to the field's end. */
void __elf2bas_put(struct __elf2bas_sink *sink, char c)
{
    if (sink->length + 1 < sink->size)
        sink->buffer[sink->length] = c;
    ++sink->length;
}

void __elf2bas_put_repeated(struct __elf2bas_sink *sink, char c, int count)
{
    for (; count > 0; --count)
        __elf2bas_put(sink, c);
}

static size_t length_of(const char *text)
{
    size_t length = 0;
    while (text[length])
        ++length;
    return length;
}

int __elf2bas_field_start(struct __elf2bas_sink *sink, unsigned flags, int width, const char *prefix,
                          size_t body_length, int zeros_allowed)
{
    size_t length = length_of(prefix) + body_length;
    /* Width must not be negative, as the cast would make it huge. Width 6, prefix - and a body of
       2 give 3. */
    int padding = (size_t)width > length ? (int)((size_t)width - length) : 0;
    int zeros = zeros_allowed && (flags & FORMAT_ZERO) && !(flags & FORMAT_LEFT);
    if (!(flags & FORMAT_LEFT) && !zeros) {
        __elf2bas_put_repeated(sink, ' ', padding);
        padding = 0;
    }
    while (*prefix)
        __elf2bas_put(sink, *prefix++);
    /* Zeros go after the prefix: -42 in width 6 is -00042. */
    if (zeros) {
        __elf2bas_put_repeated(sink, '0', padding);
        padding = 0;
    }
    return padding;
}

void __elf2bas_field_end(struct __elf2bas_sink *sink, int trailing_spaces)
{
    __elf2bas_put_repeated(sink, ' ', trailing_spaces);
}
