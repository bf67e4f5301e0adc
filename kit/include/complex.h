/*
 * <complex.h> for blocks: the complex types and their constants, and the parts of a value as
 * the compiler computes them. gcc does complex addition, subtraction and multiplication by
 * a constant inline; a product or quotient of two complex variables calls __muldc3 or
 * __divdc3, which the kit does not have (the link names them), and the kit has none of the
 * complex functions (csin, cexp, ...) yet.
 */
#ifndef ELF2BAS_COMPLEX_H
#define ELF2BAS_COMPLEX_H

#define complex _Complex
#define _Complex_I (__extension__ 1.0iF)
#define I _Complex_I

#define CMPLX(x, y) __builtin_complex((double)(x), (double)(y))
#define CMPLXF(x, y) __builtin_complex((float)(x), (float)(y))
#define CMPLXL(x, y) __builtin_complex((long double)(x), (long double)(y))

static inline double creal(double _Complex z) { return __extension__ __real__ z; }
static inline double cimag(double _Complex z) { return __extension__ __imag__ z; }
static inline float crealf(float _Complex z) { return __extension__ __real__ z; }
static inline float cimagf(float _Complex z) { return __extension__ __imag__ z; }
static inline long double creall(long double _Complex z) { return __extension__ __real__ z; }
static inline long double cimagl(long double _Complex z) { return __extension__ __imag__ z; }
static inline double _Complex conj(double _Complex z) { return __extension__ __builtin_complex(__real__ z, -__imag__ z); }
static inline float _Complex conjf(float _Complex z) { return __extension__ __builtin_complex(__real__ z, -__imag__ z); }
static inline long double _Complex conjl(long double _Complex z) { return __extension__ __builtin_complex(__real__ z, -__imag__ z); }

#endif
