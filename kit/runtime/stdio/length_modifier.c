/* The length modifiers of the conversions of printf and scanf: hh h l ll j z t L. */
#include "../names.h"

#include "format.h"

const char *__elf2bas_read_length(const char *at, enum __elf2bas_length *length)
{
    switch (*at) {
    case 'h':
        *length = at[1] == 'h' ? LENGTH_HH : LENGTH_H;
        return at + (at[1] == 'h' ? 2 : 1);
    case 'l':
        *length = at[1] == 'l' ? LENGTH_LL : LENGTH_L;
        return at + (at[1] == 'l' ? 2 : 1);
    case 'j': *length = LENGTH_J; return at + 1;
    case 'z': *length = LENGTH_Z; return at + 1;
    case 't': *length = LENGTH_T; return at + 1;
    case 'L': *length = LENGTH_BIG_L; return at + 1;
    default: *length = LENGTH_NONE; return at;
    }
}
