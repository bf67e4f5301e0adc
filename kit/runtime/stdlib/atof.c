/* atof: strtod without the end. */
#include "../names.h"

#include <stdlib.h>

double atof(const char *text)
{
    return strtod(text, (char **)0);
}
