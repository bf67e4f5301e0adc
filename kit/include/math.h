/*
 * <math.h> for blocks: C17's functions and macros for double, float and long double. Long
 * double is double on both targets (ARM EABI and MIPS o32 give it 64 bits), so each long double
 * function is a small inline function that calls the double one.
 *
 * Accuracy: correctly rounded for sqrt, fma, fmod, remainder, remquo and every rounding,
 * splitting and scaling function; within 1 ulp for the others. Special values follow C's
 * Annex F. Rounding is always to nearest, ties to even: a block has no floating-point
 * environment, so rint and nearbyint round to nearest even, and no function raises a
 * floating-point exception or sets errno.
 *
 * The functions that the CMM2's FPU does in one instruction (fabs, copysign, sqrt, fma, fmin,
 * fmax and the roundings: vabs, vsqrt, vfma, vminnm, vmaxnm, vrint*, vcvta) are routed to gcc's
 * builtins here, since the kit compiles blocks with -fno-builtin; with the toolchain's
 * -fno-math-errno gcc then inlines the instruction. On MM+ the same builtins become calls of
 * the runtime's functions (fabs and copysign only clear and copy a bit, inline). Each routing
 * is a function-like macro: (fabs)(x) and &fabs still reach the function itself.
 */
#ifndef ELF2BAS_MATH_H
#define ELF2BAS_MATH_H

#ifdef __cplusplus
extern "C" {
#endif

/* No excess precision on either target (FLT_EVAL_METHOD 0). */
typedef float float_t;
typedef double double_t;

#define HUGE_VAL (__builtin_huge_val())
#define HUGE_VALF (__builtin_huge_valf())
#define HUGE_VALL (__builtin_huge_vall())
#define INFINITY (__builtin_inff())
#define NAN (__builtin_nanf(""))

#define FP_NAN 0
#define FP_INFINITE 1
#define FP_ZERO 2
#define FP_SUBNORMAL 3
#define FP_NORMAL 4

/* ilogb(0) and ilogb(NaN); ilogb(±inf) is INT_MAX. */
#define FP_ILOGB0 (-2147483647 - 1)
#define FP_ILOGBNAN 2147483647

/* The CMM2's FPU has a fused multiply-add for both widths (vfma.f64, vfma.f32). */
#if defined(__ARM_FEATURE_FMA) && defined(__ARM_FP) && (__ARM_FP & 8)
#define FP_FAST_FMA 1
#define FP_FAST_FMAF 1
#define FP_FAST_FMAL 1
#endif

/*
 * No error is reported either way: a block has no errno, and no floating-point status flags
 * that a program could read. math_errhandling is therefore 0, neither MATH_ERRNO nor
 * MATH_ERREXCEPT; errors show only in the results (NaN, ±HUGE_VAL, ±0), as Annex F gives them.
 */
#define MATH_ERRNO 1
#define MATH_ERREXCEPT 2
#define math_errhandling 0

/* Classification, for any real floating type. */
#define fpclassify(x) __builtin_fpclassify(FP_NAN, FP_INFINITE, FP_NORMAL, FP_SUBNORMAL, FP_ZERO, (x))
#define isfinite(x) __builtin_isfinite(x)
#define isinf(x) __builtin_isinf(x)
#define isnan(x) __builtin_isnan(x)
#define isnormal(x) __builtin_isnormal(x)
#define signbit(x) __builtin_signbit(x)
#define isgreater(x, y) __builtin_isgreater((x), (y))
#define isgreaterequal(x, y) __builtin_isgreaterequal((x), (y))
#define isless(x, y) __builtin_isless((x), (y))
#define islessequal(x, y) __builtin_islessequal((x), (y))
#define islessgreater(x, y) __builtin_islessgreater((x), (y))
#define isunordered(x, y) __builtin_isunordered((x), (y))

/* The constants that POSIX adds, to double precision. */
#define M_E 2.718281828459045235360287471352662498
#define M_LOG2E 1.442695040888963407359924681001892137
#define M_LOG10E 0.434294481903251827651128918916605082
#define M_LN2 0.693147180559945309417232121458176568
#define M_LN10 2.302585092994045684017360457219813102
#define M_PI 3.141592653589793238462643383279502884
#define M_PI_2 1.570796326794896619231321691639751442
#define M_PI_4 0.785398163397448309615660845819875721
#define M_1_PI 0.318309886183790671537767526745028724
#define M_2_PI 0.636619772367581343075535053490057448
#define M_2_SQRTPI 1.128379167095512573896158903121545172
#define M_SQRT2 1.414213562373095048801688724209698079
#define M_SQRT1_2 0.707106781186547524400844362104849039

/* double */
double acos(double x);
double acosh(double x);
double asin(double x);
double asinh(double x);
double atan(double x);
double atan2(double x, double y);
double atanh(double x);
double cbrt(double x);
double ceil(double x);
double copysign(double x, double y);
double cos(double x);
double cosh(double x);
double erf(double x);
double erfc(double x);
double exp(double x);
double exp2(double x);
double expm1(double x);
double fabs(double x);
double fdim(double x, double y);
double floor(double x);
double fma(double x, double y, double z);
double fmax(double x, double y);
double fmin(double x, double y);
double fmod(double x, double y);
double frexp(double x, int *exponent);
double hypot(double x, double y);
int ilogb(double x);
double ldexp(double x, int exponent);
double lgamma(double x);
/* lgamma with the sign of gamma(x) in *sign (a block cannot hold signgam). */
double lgamma_r(double x, int *sign);
long long llrint(double x);
long long llround(double x);
double log(double x);
double log10(double x);
double log1p(double x);
double log2(double x);
double logb(double x);
long lrint(double x);
long lround(double x);
double modf(double x, double *integral);
double nan(const char *payload);
double nearbyint(double x);
double nextafter(double x, double y);
double nexttoward(double x, long double y);
double pow(double x, double y);
double remainder(double x, double y);
double remquo(double x, double y, int *quotient);
double rint(double x);
double round(double x);
double scalbln(double x, long exponent);
double scalbn(double x, int exponent);
double sin(double x);
double sinh(double x);
double sqrt(double x);
double tan(double x);
double tanh(double x);
double tgamma(double x);
double trunc(double x);
/* float */
float acosf(float x);
float acoshf(float x);
float asinf(float x);
float asinhf(float x);
float atanf(float x);
float atan2f(float x, float y);
float atanhf(float x);
float cbrtf(float x);
float ceilf(float x);
float copysignf(float x, float y);
float cosf(float x);
float coshf(float x);
float erff(float x);
float erfcf(float x);
float expf(float x);
float exp2f(float x);
float expm1f(float x);
float fabsf(float x);
float fdimf(float x, float y);
float floorf(float x);
float fmaf(float x, float y, float z);
float fmaxf(float x, float y);
float fminf(float x, float y);
float fmodf(float x, float y);
float frexpf(float x, int *exponent);
float hypotf(float x, float y);
int ilogbf(float x);
float ldexpf(float x, int exponent);
float lgammaf(float x);
float lgammaf_r(float x, int *sign);
long long llrintf(float x);
long long llroundf(float x);
float logf(float x);
float log10f(float x);
float log1pf(float x);
float log2f(float x);
float logbf(float x);
long lrintf(float x);
long lroundf(float x);
float modff(float x, float *integral);
float nanf(const char *payload);
float nearbyintf(float x);
float nextafterf(float x, float y);
float nexttowardf(float x, long double y);
float powf(float x, float y);
float remainderf(float x, float y);
float remquof(float x, float y, int *quotient);
float rintf(float x);
float roundf(float x);
float scalblnf(float x, long exponent);
float scalbnf(float x, int exponent);
float sinf(float x);
float sinhf(float x);
float sqrtf(float x);
float tanf(float x);
float tanhf(float x);
float tgammaf(float x);
float truncf(float x);

/*
 * The routings to the builtins (see the top). The runtime's host tests build these functions
 * for the host under other names (ELF2BAS_RUNTIME_HOST_NAMES), where a builtin would call the
 * host's own library: there the calls stay calls of the runtime's functions.
 */
#ifndef ELF2BAS_RUNTIME_HOST_NAMES
#define fabs(x) __builtin_fabs(x)
#define fabsf(x) __builtin_fabsf(x)
#define copysign(x, y) __builtin_copysign((x), (y))
#define copysignf(x, y) __builtin_copysignf((x), (y))
#define sqrt(x) __builtin_sqrt(x)
#define sqrtf(x) __builtin_sqrtf(x)
#define fma(x, y, z) __builtin_fma((x), (y), (z))
#define fmaf(x, y, z) __builtin_fmaf((x), (y), (z))
#define fmin(x, y) __builtin_fmin((x), (y))
#define fminf(x, y) __builtin_fminf((x), (y))
#define fmax(x, y) __builtin_fmax((x), (y))
#define fmaxf(x, y) __builtin_fmaxf((x), (y))
#define floor(x) __builtin_floor(x)
#define floorf(x) __builtin_floorf(x)
#define ceil(x) __builtin_ceil(x)
#define ceilf(x) __builtin_ceilf(x)
#define trunc(x) __builtin_trunc(x)
#define truncf(x) __builtin_truncf(x)
#define round(x) __builtin_round(x)
#define roundf(x) __builtin_roundf(x)
#define rint(x) __builtin_rint(x)
#define rintf(x) __builtin_rintf(x)
#define nearbyint(x) __builtin_nearbyint(x)
#define nearbyintf(x) __builtin_nearbyintf(x)
#define lround(x) __builtin_lround(x)
#define lroundf(x) __builtin_lroundf(x)
#endif

/* long double: the double functions. */
static __inline__ long double acosl(long double x) { return acos(x); }
static __inline__ long double acoshl(long double x) { return acosh(x); }
static __inline__ long double asinl(long double x) { return asin(x); }
static __inline__ long double asinhl(long double x) { return asinh(x); }
static __inline__ long double atanl(long double x) { return atan(x); }
static __inline__ long double atan2l(long double x, long double y) { return atan2(x, y); }
static __inline__ long double atanhl(long double x) { return atanh(x); }
static __inline__ long double cbrtl(long double x) { return cbrt(x); }
static __inline__ long double ceill(long double x) { return ceil(x); }
static __inline__ long double copysignl(long double x, long double y) { return copysign(x, y); }
static __inline__ long double cosl(long double x) { return cos(x); }
static __inline__ long double coshl(long double x) { return cosh(x); }
static __inline__ long double erfl(long double x) { return erf(x); }
static __inline__ long double erfcl(long double x) { return erfc(x); }
static __inline__ long double expl(long double x) { return exp(x); }
static __inline__ long double exp2l(long double x) { return exp2(x); }
static __inline__ long double expm1l(long double x) { return expm1(x); }
static __inline__ long double fabsl(long double x) { return fabs((double)x); }
static __inline__ long double fdiml(long double x, long double y) { return fdim(x, y); }
static __inline__ long double floorl(long double x) { return floor(x); }
static __inline__ long double fmal(long double x, long double y, long double z) { return fma(x, y, z); }
static __inline__ long double fmaxl(long double x, long double y) { return fmax(x, y); }
static __inline__ long double fminl(long double x, long double y) { return fmin(x, y); }
static __inline__ long double fmodl(long double x, long double y) { return fmod(x, y); }
static __inline__ long double frexpl(long double x, int *exponent) { return frexp(x, exponent); }
static __inline__ long double hypotl(long double x, long double y) { return hypot(x, y); }
static __inline__ int ilogbl(long double x) { return ilogb(x); }
static __inline__ long double ldexpl(long double x, int exponent) { return ldexp(x, exponent); }
static __inline__ long double lgammal(long double x) { return lgamma(x); }
static __inline__ long long llrintl(long double x) { return llrint(x); }
static __inline__ long long llroundl(long double x) { return llround(x); }
static __inline__ long double logl(long double x) { return log(x); }
static __inline__ long double log10l(long double x) { return log10(x); }
static __inline__ long double log1pl(long double x) { return log1p(x); }
static __inline__ long double log2l(long double x) { return log2(x); }
static __inline__ long double logbl(long double x) { return logb(x); }
static __inline__ long lrintl(long double x) { return lrint(x); }
static __inline__ long lroundl(long double x) { return lround(x); }
static __inline__ long double modfl(long double x, long double *integral) { double whole; double fraction = modf(x, &whole); *integral = whole; return fraction; }
static __inline__ long double nanl(const char *payload) { return nan(payload); }
static __inline__ long double nearbyintl(long double x) { return nearbyint(x); }
static __inline__ long double nextafterl(long double x, long double y) { return nextafter(x, y); }
static __inline__ long double nexttowardl(long double x, long double y) { return nextafter(x, y); }
static __inline__ long double powl(long double x, long double y) { return pow(x, y); }
static __inline__ long double remainderl(long double x, long double y) { return remainder(x, y); }
static __inline__ long double remquol(long double x, long double y, int *quotient) { return remquo(x, y, quotient); }
static __inline__ long double rintl(long double x) { return rint(x); }
static __inline__ long double roundl(long double x) { return round(x); }
static __inline__ long double scalblnl(long double x, long exponent) { return scalbln(x, exponent); }
static __inline__ long double scalbnl(long double x, int exponent) { return scalbn(x, exponent); }
static __inline__ long double sinl(long double x) { return sin(x); }
static __inline__ long double sinhl(long double x) { return sinh(x); }
static __inline__ long double sqrtl(long double x) { return sqrt(x); }
static __inline__ long double tanl(long double x) { return tan(x); }
static __inline__ long double tanhl(long double x) { return tanh(x); }
static __inline__ long double tgammal(long double x) { return tgamma(x); }
static __inline__ long double truncl(long double x) { return trunc(x); }

#ifdef __cplusplus
}
#endif

#endif
