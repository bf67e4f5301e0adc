/* imaxabs and imaxdiv of <inttypes.h>: intmax_t is long long on both targets, and the most
   negative value comes back unchanged, as llabs gives it. */
#include "../names.h"

#include <inttypes.h>

intmax_t imaxabs(intmax_t value)
{
    return value < 0 ? (intmax_t)(0u - (uintmax_t)value) : value;
}

imaxdiv_t imaxdiv(intmax_t numerator, intmax_t denominator)
{
    imaxdiv_t result = {numerator / denominator, numerator % denominator};
    return result;
}
