/*
 * The conversions between 64-bit integers and float or double that the CMM2's FPU has no
 * instruction for, under the ARM run-time ABI's names. The ABI passes these helpers' floats
 * and doubles in core registers (r0, r0:r1) even for hard-float code, as an integer of the same
 * width would be: so they take and give the bit patterns as integers and use no FPU register.
 * Rounding and the out-of-range results are soft_float.c's: toward zero into integers, a NaN
 * gives 0, a number out of range the nearest end of the range; to nearest from integers.
 */
#include "names.h"

#include "soft_float.h"

int64_t __aeabi_f2lz(uint32_t a);
uint64_t __aeabi_f2ulz(uint32_t a);
int64_t __aeabi_d2lz(uint64_t a);
uint64_t __aeabi_d2ulz(uint64_t a);
uint32_t __aeabi_l2f(int64_t a);
uint32_t __aeabi_ul2f(uint64_t a);
uint64_t __aeabi_l2d(int64_t a);
uint64_t __aeabi_ul2d(uint64_t a);

int64_t __aeabi_f2lz(uint32_t a) { return (int64_t)f32_to_integer(a, INT64_MAX, 1); }
uint64_t __aeabi_f2ulz(uint32_t a) { return f32_to_integer(a, UINT64_MAX, 0); }
int64_t __aeabi_d2lz(uint64_t a) { return (int64_t)f64_to_integer(a, INT64_MAX, 1); }
uint64_t __aeabi_d2ulz(uint64_t a) { return f64_to_integer(a, UINT64_MAX, 0); }
uint32_t __aeabi_l2f(int64_t a) { return f32_from_integer(a < 0 ? F32_SIGN : 0, integer_magnitude(a)); }
uint32_t __aeabi_ul2f(uint64_t a) { return f32_from_integer(0, a); }
uint64_t __aeabi_l2d(int64_t a) { return f64_from_integer(a < 0 ? F64_SIGN : 0, integer_magnitude(a)); }
uint64_t __aeabi_ul2d(uint64_t a) { return f64_from_integer(0, a); }
