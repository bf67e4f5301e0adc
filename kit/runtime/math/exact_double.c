/* The exact functions of <math.h> for double (see exact_format.h). */
#include "../names.h"

#include <math.h>

#include "math_bits.h"

#define MF(name) name
#define MH(name) m64_##name
#define MF_BUILTIN(name) __builtin_##name
#define mf_float double
#define mf_bits uint64_t
#define mf_signed int64_t
#define MF_MANTISSA 52
#define MF_BIAS 1023
#define MF_FIELD_MAX 0x7FF
#define mf_bits_of m64_bits
#define mf_value_of m64_value


#include "exact_format.h"
