/* ffs of <strings.h>: the place of the lowest set bit, counted from 1; 0 for 0. */
#include "../names.h"

#include <strings.h>

int ffs(int value)
{
    return __builtin_ffs(value);
}
