/* div, ldiv and lldiv of <stdlib.h>: the quotient truncated toward zero and the remainder with
   the numerator's sign, both from one division where the processor or the helper gives both. */
#include "../names.h"

#include <stdlib.h>

div_t div(int numerator, int denominator)
{
    div_t result = {numerator / denominator, numerator % denominator};
    return result;
}

ldiv_t ldiv(long numerator, long denominator)
{
    ldiv_t result = {numerator / denominator, numerator % denominator};
    return result;
}

lldiv_t lldiv(long long numerator, long long denominator)
{
    lldiv_t result = {numerator / denominator, numerator % denominator};
    return result;
}
