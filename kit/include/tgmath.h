/*
 * <tgmath.h> for blocks: each real function of <math.h> under its double name for any argument
 * type. A float argument calls the float function, a long double the long double one, any other
 * (double, or an integer) the double one; with several arguments the widest of them decides, an
 * integer counting as double. There are no complex types.
 */
#ifndef ELF2BAS_TGMATH_H
#define ELF2BAS_TGMATH_H

#include <math.h>

/* A zero of the type an argument stands for: float, long double, or double for anything else.
   The sum of such zeros has the type of the widest argument. */
#define ELF2BAS_TG(x) _Generic((x), float: 0.0f, long double: 0.0L, default: 0.0)

#undef acos
/* The pattern of every macro below: ELF2BAS_TG turns the argument into a zero of the deciding
   type, and _Generic picks the branch by that type. acos(0.5f) gives 0.0f and calls acosf; acos(1)
   gives 0.0 and calls the double function. Only the chosen branch is evaluated, so an argument
   with side effects runs once, but the other branches must still compile. The parentheses in
   (acos)(x) name the function itself and never a function-like macro. The #undef before each
   definition clears a macro that math.h may have made of the name. */
#define acos(x) \
    _Generic(ELF2BAS_TG(x), float: acosf(x), long double: acosl(x), default: (acos)(x))
#undef acosh
#define acosh(x) \
    _Generic(ELF2BAS_TG(x), float: acoshf(x), long double: acoshl(x), default: (acosh)(x))
#undef asin
#define asin(x) \
    _Generic(ELF2BAS_TG(x), float: asinf(x), long double: asinl(x), default: (asin)(x))
#undef asinh
#define asinh(x) \
    _Generic(ELF2BAS_TG(x), float: asinhf(x), long double: asinhl(x), default: (asinh)(x))
#undef atan
#define atan(x) \
    _Generic(ELF2BAS_TG(x), float: atanf(x), long double: atanl(x), default: (atan)(x))
#undef atanh
#define atanh(x) \
    _Generic(ELF2BAS_TG(x), float: atanhf(x), long double: atanhl(x), default: (atanh)(x))
#undef cbrt
#define cbrt(x) \
    _Generic(ELF2BAS_TG(x), float: cbrtf(x), long double: cbrtl(x), default: (cbrt)(x))
#undef ceil
/* The default branch uses gcc's builtin, which the compiler can fold for a constant or turn into
   an instruction. Where it does neither, it calls the ordinary ceil, so that function is still
   needed. */
#define ceil(x) \
    _Generic(ELF2BAS_TG(x), float: ceilf(x), long double: ceill(x), default: __builtin_ceil(x))
#undef cos
#define cos(x) \
    _Generic(ELF2BAS_TG(x), float: cosf(x), long double: cosl(x), default: (cos)(x))
#undef cosh
#define cosh(x) \
    _Generic(ELF2BAS_TG(x), float: coshf(x), long double: coshl(x), default: (cosh)(x))
#undef erf
#define erf(x) \
    _Generic(ELF2BAS_TG(x), float: erff(x), long double: erfl(x), default: (erf)(x))
#undef erfc
#define erfc(x) \
    _Generic(ELF2BAS_TG(x), float: erfcf(x), long double: erfcl(x), default: (erfc)(x))
#undef exp
#define exp(x) \
    _Generic(ELF2BAS_TG(x), float: expf(x), long double: expl(x), default: (exp)(x))
#undef exp2
#define exp2(x) \
    _Generic(ELF2BAS_TG(x), float: exp2f(x), long double: exp2l(x), default: (exp2)(x))
#undef expm1
/* Choosing the float function keeps what this function is for: near zero, expf(x) - 1 loses the
   small digits that expm1f(x) keeps. */
#define expm1(x) \
    _Generic(ELF2BAS_TG(x), float: expm1f(x), long double: expm1l(x), default: (expm1)(x))
#undef fabs
/* An integer argument gives a double: fabs(-3) is 3.0, not the int 3. */
#define fabs(x) \
    _Generic(ELF2BAS_TG(x), float: fabsf(x), long double: fabsl(x), default: __builtin_fabs(x))
#undef floor
#define floor(x) \
    _Generic(ELF2BAS_TG(x), float: floorf(x), long double: floorl(x), default: __builtin_floor(x))
#undef ilogb
/* The argument's type selects the function but not the result's type, which is int in all three
   branches: ilogb(8.0f) is 3. logb below returns the same exponent as a floating value. */
#define ilogb(x) \
    _Generic(ELF2BAS_TG(x), float: ilogbf(x), long double: ilogbl(x), default: (ilogb)(x))
#undef lgamma
#define lgamma(x) \
    _Generic(ELF2BAS_TG(x), float: lgammaf(x), long double: lgammal(x), default: (lgamma)(x))
#undef llrint
/* The result is long long whichever branch is taken. Rounding follows the current mode, so under
   the default one 2.5 becomes 2. */
#define llrint(x) \
    _Generic(ELF2BAS_TG(x), float: llrintf(x), long double: llrintl(x), default: (llrint)(x))
#undef llround
/* Halves go away from zero whatever the rounding mode: 2.5 becomes 3 and -2.5 becomes -3. */
#define llround(x) \
    _Generic(ELF2BAS_TG(x), float: llroundf(x), long double: llroundl(x), default: (llround)(x))
#undef log
#define log(x) \
    _Generic(ELF2BAS_TG(x), float: logf(x), long double: logl(x), default: (log)(x))
#undef log10
#define log10(x) \
    _Generic(ELF2BAS_TG(x), float: log10f(x), long double: log10l(x), default: (log10)(x))
#undef log1p
#define log1p(x) \
    _Generic(ELF2BAS_TG(x), float: log1pf(x), long double: log1pl(x), default: (log1p)(x))
#undef log2
#define log2(x) \
    _Generic(ELF2BAS_TG(x), float: log2f(x), long double: log2l(x), default: (log2)(x))
#undef logb
#define logb(x) \
    _Generic(ELF2BAS_TG(x), float: logbf(x), long double: logbl(x), default: (logb)(x))
#undef lrint
#define lrint(x) \
    _Generic(ELF2BAS_TG(x), float: lrintf(x), long double: lrintl(x), default: (lrint)(x))
#undef lround
#define lround(x) \
    _Generic(ELF2BAS_TG(x), float: lroundf(x), long double: lroundl(x), default: __builtin_lround(x))
#undef nearbyint
#define nearbyint(x) \
    _Generic(ELF2BAS_TG(x), float: nearbyintf(x), long double: nearbyintl(x), default: __builtin_nearbyint(x))
#undef rint
#define rint(x) \
    _Generic(ELF2BAS_TG(x), float: rintf(x), long double: rintl(x), default: __builtin_rint(x))
#undef round
/* Differs from rint on halves: round(2.5) is 3.0, while rint(2.5) is 2.0 in the default mode. */
#define round(x) \
    _Generic(ELF2BAS_TG(x), float: roundf(x), long double: roundl(x), default: __builtin_round(x))
#undef sin
#define sin(x) \
    _Generic(ELF2BAS_TG(x), float: sinf(x), long double: sinl(x), default: (sin)(x))
#undef sinh
#define sinh(x) \
    _Generic(ELF2BAS_TG(x), float: sinhf(x), long double: sinhl(x), default: (sinh)(x))
#undef sqrt
#define sqrt(x) \
    _Generic(ELF2BAS_TG(x), float: sqrtf(x), long double: sqrtl(x), default: __builtin_sqrt(x))
#undef tan
#define tan(x) \
    _Generic(ELF2BAS_TG(x), float: tanf(x), long double: tanl(x), default: (tan)(x))
#undef tanh
#define tanh(x) \
    _Generic(ELF2BAS_TG(x), float: tanhf(x), long double: tanhl(x), default: (tanh)(x))
#undef tgamma
#define tgamma(x) \
    _Generic(ELF2BAS_TG(x), float: tgammaf(x), long double: tgammal(x), default: (tgamma)(x))
#undef trunc
/* Drops the fraction towards zero: trunc(-1.7) is -1.0, where floor gives -2.0. */
#define trunc(x) \
    _Generic(ELF2BAS_TG(x), float: truncf(x), long double: truncl(x), default: __builtin_trunc(x))
#undef atan2
/* With two arguments the zeros are added and the sum's type decides. Adding x and y themselves
   would be wrong for an int with a float, since C makes that sum a float; here the int stands as
   0.0, so the sum is a double. The arguments are passed on in the order given, and the first is
   the ordinate: atan2(1.0, 0.0) is half of pi. */
#define atan2(x, y) \
    _Generic(ELF2BAS_TG(x) + ELF2BAS_TG(y), float: atan2f(x, y), long double: atan2l(x, y), default: (atan2)(x, y))
#undef copysign
#define copysign(x, y) \
    _Generic(ELF2BAS_TG(x) + ELF2BAS_TG(y), float: copysignf(x, y), long double: copysignl(x, y), default: __builtin_copysign(x, y))
#undef fdim
#define fdim(x, y) \
    _Generic(ELF2BAS_TG(x) + ELF2BAS_TG(y), float: fdimf(x, y), long double: fdiml(x, y), default: (fdim)(x, y))
#undef fmax
#define fmax(x, y) \
    _Generic(ELF2BAS_TG(x) + ELF2BAS_TG(y), float: fmaxf(x, y), long double: fmaxl(x, y), default: __builtin_fmax(x, y))
#undef fmin
#define fmin(x, y) \
    _Generic(ELF2BAS_TG(x) + ELF2BAS_TG(y), float: fminf(x, y), long double: fminl(x, y), default: __builtin_fmin(x, y))
#undef fmod
/* fmod(5.5f, 2) takes the double branch because of the integer, and gives 1.5. */
#define fmod(x, y) \
    _Generic(ELF2BAS_TG(x) + ELF2BAS_TG(y), float: fmodf(x, y), long double: fmodl(x, y), default: (fmod)(x, y))
#undef hypot
#define hypot(x, y) \
    _Generic(ELF2BAS_TG(x) + ELF2BAS_TG(y), float: hypotf(x, y), long double: hypotl(x, y), default: (hypot)(x, y))
#undef nextafter
#define nextafter(x, y) \
    _Generic(ELF2BAS_TG(x) + ELF2BAS_TG(y), float: nextafterf(x, y), long double: nextafterl(x, y), default: (nextafter)(x, y))
#undef pow
/* pow(2.0f, 0.5f) calls powf, but pow(2, 0.5f) calls the double pow. */
#define pow(x, y) \
    _Generic(ELF2BAS_TG(x) + ELF2BAS_TG(y), float: powf(x, y), long double: powl(x, y), default: (pow)(x, y))
#undef remainder
/* The quotient is rounded to the nearest integer, so the result can be negative: remainder(5.0,
   3.0) is 5 - 2 * 3 = -1.0, where fmod gives 2.0. */
#define remainder(x, y) \
    _Generic(ELF2BAS_TG(x) + ELF2BAS_TG(y), float: remainderf(x, y), long double: remainderl(x, y), default: (remainder)(x, y))
#undef frexp
/* Only x decides, because y is the pointer that receives the exponent. Counted in, a pointer would
   stand as 0.0 and push a float x to the double function. frexp(8.0f, &e) returns 0.5f and sets e
   to 4. */
#define frexp(x, y) \
    _Generic(ELF2BAS_TG(x), float: frexpf(x, y), long double: frexpl(x, y), default: (frexp)(x, y))
#undef ldexp
/* The exponent y is an int and is left out of the choice; counted as a double, it would rule out
   the float branch. ldexp(0.5f, 4) is 8.0f. */
#define ldexp(x, y) \
    _Generic(ELF2BAS_TG(x), float: ldexpf(x, y), long double: ldexpl(x, y), default: (ldexp)(x, y))
#undef nexttoward
/* y is a long double in all three functions, so it must not take part: it would select the long
   double branch every time. */
#define nexttoward(x, y) \
    _Generic(ELF2BAS_TG(x), float: nexttowardf(x, y), long double: nexttowardl(x, y), default: (nexttoward)(x, y))
#undef scalbln
/* Takes a long exponent, where scalbn takes an int; in both, x alone decides. */
#define scalbln(x, y) \
    _Generic(ELF2BAS_TG(x), float: scalblnf(x, y), long double: scalblnl(x, y), default: (scalbln)(x, y))
#undef scalbn
#define scalbn(x, y) \
    _Generic(ELF2BAS_TG(x), float: scalbnf(x, y), long double: scalbnl(x, y), default: (scalbn)(x, y))
#undef remquo
/* x and y decide together, and the pointer that receives the quotient's low bits stays out of the
   sum. */
#define remquo(x, y, quotient) \
    _Generic(ELF2BAS_TG(x) + ELF2BAS_TG(y), float: remquof(x, y, quotient), long double: remquol(x, y, quotient), default: (remquo)(x, y, quotient))
#undef fma
/* All three arguments decide, so one integer among floats gives a double: fma(2.0f, 3.0f, 1) is
   7.0. The product is not rounded before the addition. */
#define fma(x, y, z) \
    _Generic(ELF2BAS_TG(x) + ELF2BAS_TG(y) + ELF2BAS_TG(z), float: fmaf(x, y, z), long double: fmal(x, y, z), default: __builtin_fma(x, y, z))

#endif
