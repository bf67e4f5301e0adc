/*
 * gcc's soft-float helpers for float and double, which MIPS code built with -msoft-float calls
 * for every floating-point operation: the MM+ has no FPU. Names and calling conventions are
 * libgcc's; the arithmetic is soft_float.h's. Each helper is its own function section, so that
 * a block gets only those it calls.
 *
 * Comparisons return what libgcc documents: __eq and __ne zero exactly when a == b; __lt
 * negative when a < b; __le not positive when a <= b; __gt positive when a > b; __ge not
 * negative when a >= b; each false (as the caller tests it) when a or b is a NaN; __unord
 * nonzero when a or b is a NaN.
 * Conversions to integers round toward zero; a NaN gives 0 and a number out of range the
 * nearest end of the range (C leaves both undefined). Conversions from integers round to
 * nearest, ties to even.
 */
#include "names.h"

#include "soft_float.h"

float __addsf3(float a, float b);
float __subsf3(float a, float b);
float __mulsf3(float a, float b);
float __divsf3(float a, float b);
float __negsf2(float a);
double __adddf3(double a, double b);
double __subdf3(double a, double b);
double __muldf3(double a, double b);
double __divdf3(double a, double b);
double __negdf2(double a);
int __eqsf2(float a, float b);
int __nesf2(float a, float b);
int __ltsf2(float a, float b);
int __lesf2(float a, float b);
int __gtsf2(float a, float b);
int __gesf2(float a, float b);
int __unordsf2(float a, float b);
int __eqdf2(double a, double b);
int __nedf2(double a, double b);
int __ltdf2(double a, double b);
int __ledf2(double a, double b);
int __gtdf2(double a, double b);
int __gedf2(double a, double b);
int __unorddf2(double a, double b);
int32_t __fixsfsi(float a);
int32_t __fixdfsi(double a);
int64_t __fixsfdi(float a);
int64_t __fixdfdi(double a);
uint32_t __fixunssfsi(float a);
uint32_t __fixunsdfsi(double a);
uint64_t __fixunssfdi(float a);
uint64_t __fixunsdfdi(double a);
float __floatsisf(int32_t a);
double __floatsidf(int32_t a);
float __floatdisf(int64_t a);
double __floatdidf(int64_t a);
float __floatunsisf(uint32_t a);
double __floatunsidf(uint32_t a);
float __floatundisf(uint64_t a);
double __floatundidf(uint64_t a);
double __extendsfdf2(float a);
float __truncdfsf2(double a);

/* Arithmetic. Subtraction is addition of the negated second operand, rather than a copy of
   addition: a block that subtracts nearly always adds too. On MIPS it flips the sign and
   branches into addition (a relative branch, which C cannot write: a tail call from C is an
   absolute j, and a call costs a frame). */

#if defined(__mips__)
#define ELF2BAS_SUBTRACT_BY_ADDING(subtract, add, high_word_of_b)                                  \
    __asm__(".section .text." #subtract ",\"ax\",@progbits\n\t"                                   \
            ".align 2\n\t"                                                                        \
            ".globl " #subtract "\n\t"                                                            \
            ".type " #subtract ", @function\n\t"                                                  \
            ".set push\n\t"                                                                       \
            ".set noreorder\n"                                                                    \
            #subtract ":\n\t"                                                                     \
            "lui $t0, 0x8000\n\t"                                                                 \
            "b " #add "\n\t"                                                                      \
            "xor " high_word_of_b ", " high_word_of_b ", $t0\n\t"                                 \
            ".set pop\n\t"                                                                        \
            ".size " #subtract ", . - " #subtract "\n\t"                                          \
            ".previous")
ELF2BAS_SUBTRACT_BY_ADDING(__subsf3, __addsf3, "$a1");
ELF2BAS_SUBTRACT_BY_ADDING(__subdf3, __adddf3, "$a3");
#endif

__attribute__((noinline)) float __addsf3(float a, float b) { return f32_value(f32_add(f32_bits(a), f32_bits(b))); }
#if !defined(__mips__)
float __subsf3(float a, float b) { return __addsf3(a, __negsf2(b)); }
#endif
float __mulsf3(float a, float b) { return f32_value(f32_multiply(f32_bits(a), f32_bits(b))); }
float __divsf3(float a, float b) { return f32_value(f32_divide(f32_bits(a), f32_bits(b))); }
float __negsf2(float a) { return f32_value(f32_bits(a) ^ F32_SIGN); }

__attribute__((noinline)) double __adddf3(double a, double b) { return f64_value(f64_add(f64_bits(a), f64_bits(b))); }
#if !defined(__mips__)
double __subdf3(double a, double b) { return __adddf3(a, __negdf2(b)); }
#endif
double __muldf3(double a, double b) { return f64_value(f64_multiply(f64_bits(a), f64_bits(b))); }
double __divdf3(double a, double b) { return f64_value(f64_divide(f64_bits(a), f64_bits(b))); }
double __negdf2(double a) { return f64_value(f64_bits(a) ^ F64_SIGN); }

/* Comparisons: one function for those whose unordered result is 1, one for those whose is -1;
   the others are other names of them (aliases, no code of their own). */

#define ELF2BAS_NAME_TEXT(name) #name
#define ELF2BAS_ALIAS_OF(name) __attribute__((alias(ELF2BAS_NAME_TEXT(name))))

int __eqsf2(float a, float b) { return f32_compare(f32_bits(a), f32_bits(b), 1); }
int __nesf2(float a, float b) ELF2BAS_ALIAS_OF(__eqsf2);
int __ltsf2(float a, float b) ELF2BAS_ALIAS_OF(__eqsf2);
int __lesf2(float a, float b) ELF2BAS_ALIAS_OF(__eqsf2);
int __gtsf2(float a, float b) { return f32_compare(f32_bits(a), f32_bits(b), -1); }
int __gesf2(float a, float b) ELF2BAS_ALIAS_OF(__gtsf2);
int __unordsf2(float a, float b) { return f32_is_nan(f32_bits(a)) || f32_is_nan(f32_bits(b)); }

int __eqdf2(double a, double b) { return f64_compare(f64_bits(a), f64_bits(b), 1); }
int __nedf2(double a, double b) ELF2BAS_ALIAS_OF(__eqdf2);
int __ltdf2(double a, double b) ELF2BAS_ALIAS_OF(__eqdf2);
int __ledf2(double a, double b) ELF2BAS_ALIAS_OF(__eqdf2);
int __gtdf2(double a, double b) { return f64_compare(f64_bits(a), f64_bits(b), -1); }
int __gedf2(double a, double b) ELF2BAS_ALIAS_OF(__gtdf2);
int __unorddf2(double a, double b) { return f64_is_nan(f64_bits(a)) || f64_is_nan(f64_bits(b)); }

/* To integers */

int32_t __fixsfsi(float a) { return (int32_t)f32_to_integer(f32_bits(a), INT32_MAX, 1); }
int32_t __fixdfsi(double a) { return (int32_t)f64_to_integer(f64_bits(a), INT32_MAX, 1); }
int64_t __fixsfdi(float a) { return (int64_t)f32_to_integer(f32_bits(a), INT64_MAX, 1); }
int64_t __fixdfdi(double a) { return (int64_t)f64_to_integer(f64_bits(a), INT64_MAX, 1); }
uint32_t __fixunssfsi(float a) { return (uint32_t)f32_to_integer(f32_bits(a), UINT32_MAX, 0); }
uint32_t __fixunsdfsi(double a) { return (uint32_t)f64_to_integer(f64_bits(a), UINT32_MAX, 0); }
uint64_t __fixunssfdi(float a) { return f32_to_integer(f32_bits(a), UINT64_MAX, 0); }
uint64_t __fixunsdfdi(double a) { return f64_to_integer(f64_bits(a), UINT64_MAX, 0); }

/* From integers */

float __floatsisf(int32_t a) { return f32_value(f32_from_integer(a < 0 ? F32_SIGN : 0, integer_magnitude(a))); }
double __floatsidf(int32_t a) { return f64_value(f64_from_integer(a < 0 ? F64_SIGN : 0, integer_magnitude(a))); }
float __floatdisf(int64_t a) { return f32_value(f32_from_integer(a < 0 ? F32_SIGN : 0, integer_magnitude(a))); }
double __floatdidf(int64_t a) { return f64_value(f64_from_integer(a < 0 ? F64_SIGN : 0, integer_magnitude(a))); }
float __floatunsisf(uint32_t a) { return f32_value(f32_from_integer(0, a)); }
double __floatunsidf(uint32_t a) { return f64_value(f64_from_integer(0, a)); }
float __floatundisf(uint64_t a) { return f32_value(f32_from_integer(0, a)); }
double __floatundidf(uint64_t a) { return f64_value(f64_from_integer(0, a)); }

/* Between the widths */

double __extendsfdf2(float a) { return f64_value(f32_to_f64(f32_bits(a))); }
float __truncdfsf2(double a) { return f32_value(f64_to_f32(f64_bits(a))); }
