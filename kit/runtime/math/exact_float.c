/* The exact functions of <math.h> for float (see exact_format.h). */
#include "../names.h"

#include <math.h>

#include "math_bits.h"

#define MF(name) name##f
#define MH(name) m32_##name
#define MF_BUILTIN(name) __builtin_##name##f
#define mf_float float
#define mf_bits uint32_t
#define mf_signed int32_t
#define MF_MANTISSA 23
#define MF_BIAS 127
#define MF_FIELD_MAX 0xFF
#define mf_bits_of m32_bits
#define mf_value_of m32_value


#include "exact_format.h"
