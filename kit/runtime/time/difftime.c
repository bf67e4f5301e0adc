/* difftime of <time.h>: the seconds from start to end. time_t counts whole seconds. */
#include "../names.h"

#include <time.h>

double difftime(time_t end, time_t start)
{
    return (double)(end - start);
}
