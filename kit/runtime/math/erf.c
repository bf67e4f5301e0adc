/*
 * erf and erfc, double and float (the float forms in double, rounded once).
 *
 * Below 1/2, erf(x) = 2x/sqrt(pi) + x^3 P(x^2) (a Chebyshev fit of degree 9, off by below 2^-70) and
 * erfc = 1 - erf. From 1/2 on, erfc(x) = exp(-x^2) R(x), with R(x) = erfc(x) exp(x^2) smooth:
 * below 4 a polynomial of degree 12 in x - c on each quarter, beyond x R(x) as a polynomial
 * of degree 16 in 1/x^2. exp(-x^2) is formed to about 2^-60 from x^2's exact two parts and a
 * table of 2^(j/32); erf = 1 - erfc there. Each leading part is added last, so that only the
 * final rounding reaches the result's scale.
 */
#include "../names.h"

#include <math.h>

#include "trig_kernels.h"

/* (erf(x)/x - 2/sqrt(pi)) / x^2 in z = x^2 on [0, 1/4]. */
static const double erf_small[] = {-0x1.812746b0379e7p-2, 0x1.ce2f21a042be2p-4, -0x1.b82ce31288b13p-6, 0x1.565bcd0e673a9p-8, -0x1.c02db3fdbb36ap-11, 0x1.f9a325cbd9dbep-14, -0x1.f4d20634eb78bp-17, 0x1.b9d7955cc6883p-20, -0x1.5dd2e82a475c2p-23, 0x1.cac74fc75b2e8p-27};
/* R(x) on [1/2 + i/4, 3/4 + i/4]: R(c) as hi, lo, then the coefficients of (x - c)^1 ... ^12,
 * c the quarter's centre. */
static const double erfc_middle[14][14] = {
    {0x1.1d16b5809eaf6p-1, 0x1.043e5f49b4044p-55, -0x1.babd0e4f1a24dp-2, 0x1.2577420fcd07dp-2, -0x1.59c35c06f804ap-3, 0x1.72d46a9b3f12cp-4, -0x1.6fce5df094652p-5, 0x1.552fe6ffedafbp-6, -0x1.2a7f50388d6bdp-7, 0x1.efd03cd76154ep-9, -0x1.88edecf239117p-10, 0x1.2a699555c1959p-11, -0x1.b691b1ab171c6p-13, 0x1.34d6d09e38bf1p-14},
    {0x1.db747ee409ac5p-2, -0x1.55a083acba9f3p-56, -0x1.4369f60195edcp-2, 0x1.80ef8f454cf88p-3, -0x1.9d5868de0b5b2p-4, 0x1.9831c2c85005ep-5, -0x1.779dd2a3c1c8ep-6, 0x1.452648d61c17fp-7, -0x1.0ab3837eeb25cp-8, 0x1.a0ef7f4f2d63cp-10, -0x1.37fd5bb2742dep-11, 0x1.c0b21f02bdd71p-13, -0x1.38c46014bd508p-14, 0x1.a300d764fc573p-16},
    {0x1.9531e09b149b5p-2, -0x1.aa513235e9c37p-58, -0x1.e78b356770fbbp-3, 0x1.05e72521ca1b8p-3, -0x1.01343a2c92275p-4, 0x1.d4e711a2df991p-6, -0x1.910a5d7bf9dfcp-7, 0x1.446c5166c2fc7p-8, -0x1.f38c6d7670a36p-10, 0x1.6fd9a5bef90f5p-11, -0x1.041d7c54b100cp-12, 0x1.62735929a42a0p-14, -0x1.d50c768f4bb46p-16, 0x1.2b01c9c37b806p-17},
    {0x1.5f88f52f3c76bp-2, -0x1.b7eb97a02d0e7p-57, -0x1.797a639d8129dp-3, 0x1.701342cbcea7bp-4, -0x1.4bcdb9d9083cep-5, 0x1.17eba60d31fd1p-6, -0x1.bdf24bcca08c2p-8, 0x1.51ab9ffce07aep-9, -0x1.e8ae690514fefp-11, 0x1.535f582c85634p-12, -0x1.c5f95dce7f276p-14, 0x1.254e37211f205p-15, -0x1.70b3b5aeed81cp-17, 0x1.bfa5282df02d6p-19},
    {0x1.3583f6644327bp-2, -0x1.88eb8ebfdccaep-56, -0x1.2b11e6959934cp-3, 0x1.0a15ac2adab35p-4, -0x1.ba018e642810cp-6, 0x1.5a142948a9b34p-7, -0x1.014eae282bdecp-8, 0x1.6d609f6aac5e9p-10, -0x1.f1b43d773c606p-12, 0x1.465ecd36ef7f3p-13, -0x1.9d615eed814b0p-15, 0x1.fafbb206873abp-17, -0x1.2ef4d3820d378p-18, 0x1.5e8460941f171p-20},
    {0x1.13e5743b60480p-2, 0x1.ca1dfca5d5331p-56, -0x1.e36580c7f734ap-4, 0x1.8a6efeed233adp-5, -0x1.2ef92f6f1079ap-6, 0x1.b99589d40f240p-8, -0x1.33237c3ee75b8p-9, 0x1.99b60e42d9b94p-11, -0x1.070e0ccd7f065p-12, 0x1.4631c4c98642ap-14, -0x1.87a58137d8d55p-16, 0x1.c858a2df21759p-18, -0x1.0380cec38b809p-19, 0x1.1e56ce2348105p-21},
    {0x1.f0fd28fdc20abp-3, 0x1.46db6c427dad1p-57, -0x1.8d6f73d5aa121p-4, 0x1.2adaf7aaf55e1p-5, -0x1.aa2443aac74b4p-7, 0x1.21decee0edf8ep-8, -0x1.7a181925b83b0p-10, 0x1.dab55d6f606dap-12, -0x1.1fc8913d9a0dcp-13, 0x1.51e08677f61dcp-15, -0x1.810414e27d2acp-17, 0x1.aaac97840ecb6p-19, -0x1.ce3c1012fb22cp-21, 0x1.e6d397443838ep-23},
    {0x1.c3987d04d0b98p-3, -0x1.f0a1b80de2477p-57, -0x1.4baeac94dc8b2p-4, 0x1.cdc880a056a24p-6, -0x1.32a8abc8db399p-7, 0x1.8680d28749380p-9, -0x1.deb45e9cfc09ep-11, 0x1.1b649b9ad9f6fp-12, -0x1.44f8e8d2b879ap-14, 0x1.69c345ad0f9c7p-16, -0x1.87bbe7883d3afp-18, 0x1.9d577233a7048p-20, -0x1.aafb53f51ddabp-22, 0x1.ad9de9d87ff3ap-24},
    {0x1.9d7738e1f4db7p-3, 0x1.e59221b625876p-59, -0x1.18737afe106cep-4, 0x1.6afd3ba3fa642p-6, -0x1.c28dd3c4d6776p-8, 0x1.0d40a2ab36977p-9, -0x1.36e9940d2e5f0p-11, 0x1.5bd1dd62fc455p-13, -0x1.79dac38f337e6p-15, 0x1.8f69346661dd6p-17, -0x1.9b85c237d6a68p-19, 0x1.9de9d8cdbaa9bp-21, -0x1.9822b1eda142ep-23, 0x1.88ae42b8e6ef9p-25},
    {0x1.7d0a5e9dd5710p-3, 0x1.1e8a33dae4580p-57, -0x1.dfc0205709b2cp-5, 0x1.21c23afa33c47p-6, -0x1.512f92fca6d78p-8, 0x1.7b404aa4decc7p-10, -0x1.9d6f22275d2d1p-12, 0x1.b5d78b2dbaa7dp-14, -0x1.c35c652a8a319p-16, 0x1.c5b48a0ceb933p-18, -0x1.bd5e5c1e7d455p-20, 0x1.ab813c028edafp-22, -0x1.92cf622075a30p-24, 0x1.72f2c87353065p-26},
    {0x1.612a8125451bdp-3, 0x1.67da41e67691cp-57, -0x1.9e8803e177224p-5, 0x1.d503e1d20090ep-7, -0x1.009a927223b07p-8, 0x1.104973fea3350p-10, -0x1.18d46547b3efep-12, 0x1.1a12c4a34bd56p-14, -0x1.146359e203899p-16, 0x1.089499c2c0dfep-18, -0x1.ef88a03037c81p-21, 0x1.c67a08c65ebbep-23, -0x1.99a5b6b64733cp-25, 0x1.696df88dbd26bp-27},
    {0x1.48f8f10299b71p-3, 0x1.635e7b3452b79p-59, -0x1.696d353f008b5p-5, 0x1.804cc15714188p-7, -0x1.8c84c13afb9c4p-9, 0x1.8de5f26a7e651p-11, -0x1.8511846d9f5a3p-13, 0x1.7350e39ffd714p-15, -0x1.5a613891ce6bfp-17, 0x1.3c3b6fac18752p-19, -0x1.1ae01ac6d9569p-21, 0x1.f05ac52870127p-24, -0x1.ac7485870d742p-26, 0x1.6a88166e00cadp-28},
    {0x1.33cb19179d7f6p-3, -0x1.43da3d6b81707p-63, -0x1.3dacc8d85f6c4p-5, 0x1.3e68313870541p-7, -0x1.36992d37bc012p-9, 0x1.276b01ef6f988p-11, -0x1.1267afc4c55cep-13, 0x1.f28b1c36857f9p-16, -0x1.bb73ad989cdfbp-18, 0x1.82a91baa1e7a9p-20, -0x1.4acf94aad4fb5p-22, 0x1.15f5d02bb69eap-24, -0x1.cc0f4a396d1c6p-27, 0x1.75b010822527ap-29},
    {0x1.211c625924e34p-3, -0x1.ce6e1f2e51f40p-57, -0x1.193eb7b9bf564p-5, 0x1.0a7a05d3387a8p-7, -0x1.ecb581c2b7f7ep-10, 0x1.bd21af8e75e66p-12, -0x1.8985979e249adp-14, 0x1.54d6c39c0bbfcp-16, -0x1.218709b513739p-18, 0x1.e2df91c000019p-21, -0x1.8ba19a09ed587p-23, 0x1.3ebc45d80da69p-25, -0x1.fa4ff6ca71105p-28, 0x1.8b2d8bf6ba9b7p-30},
};
/* x R(x) in v = 1/x^2 on [0, 1/16]: the constant as hi, lo, then v^1 ... v^16. */
static const double erfc_large[] = {0x1.20dd750429b6dp-1, 0x1.19fc261415053p-57, -0x1.20dd750429b69p-2, 0x1.b14c2f863d06fp-2, -0x1.0ecf9db2f953cp+0, 0x1.d9eb53634a606p+1, -0x1.0a94507aba87bp+4, 0x1.6e8a192f2225ap+6, -0x1.29bb6fa52b3d3p+9, 0x1.1676585065497p+12, -0x1.23e545e6ed64cp+15, 0x1.48e0a36280f0dp+18, -0x1.74556a1ed9047p+21, 0x1.83b3332f63d9ap+24, -0x1.50cc2f28cea31p+27, 0x1.b6b7ee003694dp+29, -0x1.72a4fd3d0b52bp+31, 0x1.2bd2dd95909bep+32};
/* 2^(j/32) as hi, lo. */
static const double two_to_j_32[32][2] = {
    {0x1.0000000000000p+0, 0x0.0p+0},
    {0x1.059b0d3158574p+0, 0x1.d73e2a475b465p-55},
    {0x1.0b5586cf9890fp+0, 0x1.8a62e4adc610bp-54},
    {0x1.11301d0125b51p+0, -0x1.6c51039449b3ap-54},
    {0x1.172b83c7d517bp+0, -0x1.19041b9d78a76p-55},
    {0x1.1d4873168b9aap+0, 0x1.e016e00a2643cp-54},
    {0x1.2387a6e756238p+0, 0x1.9b07eb6c70573p-54},
    {0x1.29e9df51fdee1p+0, 0x1.612e8afad1255p-55},
    {0x1.306fe0a31b715p+0, 0x1.6f46ad23182e4p-55},
    {0x1.371a7373aa9cbp+0, -0x1.63aeabf42eae2p-54},
    {0x1.3dea64c123422p+0, 0x1.ada0911f09ebcp-55},
    {0x1.44e086061892dp+0, 0x1.89b7a04ef80d0p-59},
    {0x1.4bfdad5362a27p+0, 0x1.d4397afec42e2p-56},
    {0x1.5342b569d4f82p+0, -0x1.07abe1db13cadp-55},
    {0x1.5ab07dd485429p+0, 0x1.6324c054647adp-54},
    {0x1.6247eb03a5585p+0, -0x1.383c17e40b497p-54},
    {0x1.6a09e667f3bcdp+0, -0x1.bdd3413b26456p-54},
    {0x1.71f75e8ec5f74p+0, -0x1.16e4786887a99p-55},
    {0x1.7a11473eb0187p+0, -0x1.41577ee04992fp-55},
    {0x1.82589994cce13p+0, -0x1.d4c1dd41532d8p-54},
    {0x1.8ace5422aa0dbp+0, 0x1.6e9f156864b27p-54},
    {0x1.93737b0cdc5e5p+0, -0x1.75fc781b57ebcp-57},
    {0x1.9c49182a3f090p+0, 0x1.c7c46b071f2bep-56},
    {0x1.a5503b23e255dp+0, -0x1.d2f6edb8d41e1p-54},
    {0x1.ae89f995ad3adp+0, 0x1.7a1cd345dcc81p-54},
    {0x1.b7f76f2fb5e47p+0, -0x1.5584f7e54ac3bp-56},
    {0x1.c199bdd85529cp+0, 0x1.11065895048ddp-55},
    {0x1.cb720dcef9069p+0, 0x1.503cbd1e949dbp-56},
    {0x1.d5818dcfba487p+0, 0x1.2ed02d75b3707p-55},
    {0x1.dfc97337b9b5fp+0, -0x1.1a5cd4f184b5cp-54},
    {0x1.ea4afa2a490dap+0, -0x1.e9c23179c2893p-54},
    {0x1.f50765b6e4540p+0, 0x1.9d3e12dd8a18bp-54},
};

/* ln 2 / 32 is split in two. For |y| < 746, |k| stays below 34441, which needs 16 bits, and 16 +
   37 bits fit a double's 53. A longer high part would make k * LN2_32_HIGH round, and that error
   would land directly in r. */
#define LN2_32_HIGH 0x1.62e42fefa0000p-6 /* 37 bits: k times it is exact */
#define LN2_32_LOW 0x1.cf79abc9e3b3ap-45
#define INVERSE_LN2_32 0x1.71547652b82fep+5
#define TWO_OVER_SQRT_PI 0x1.20dd750429b6dp+0
#define TWO_OVER_SQRT_PI_LOW 0x1.1ae3a914fed80p-56

/* exp(y_hi + y_lo), -746 < y < 0, as (*high + *low) * 2^*scale. */
static void exp_parts(double y_high, double y_low, double *high, double *low, int *scale)
{
    /* Adding the shifter rounds y_high * 32 / ln 2 to an integer, which is then read twice: as an
       int from the low word, and as a double by subtracting the shifter again. The two operations
       must stay separate; folding them together algebraically would remove the rounding. */
    double shifted = y_high * INVERSE_LN2_32 + ELF2BAS_ROUNDING_SHIFTER;
    int n = (int)elf2bas_low_word(shifted);
    double k = shifted - ELF2BAS_ROUNDING_SHIFTER;
    /* The order matters: the high product is exact and cancels most of y_high first, and only then
       are the two small corrections added. */
    double r = ((y_high - k * LN2_32_HIGH) - k * LN2_32_LOW) + y_low; /* |r| <= ln 2 / 64 */
    /* p is e^r - 1, the Taylor series up to r^7 / 5040. Leaving out the 1 keeps p's own low bits,
       which 1 + p would round away. */
    double p = r + r * r *
                       (0.5 + r * (0x1.5555555555555p-3 +
                                   r * (0x1.5555555555555p-5 + r * (0x1.1111111111111p-7 +
                                                                    r * (0x1.6c16c16c16c17p-10 + r * 0x1.a01a01a01a01ap-13)))));
    /* For negative n the mask still gives 0 to 31, and n minus it is a multiple of 32, so the
       division is exact. With y = -4, n = -185: the index is 7, the scale (-185 - 7) / 32 = -6, r
       about 0.00726, and 2^-6 * 2^(7/32) * e^r is about 0.0183 = e^-4. */
    const double *t = two_to_j_32[n & 31];
    *high = t[0];
    *low = t[0] * p + t[1] * (1.0 + p);
    *scale = (n - (n & 31)) / 32;
}

/* (a_hi + a_lo) * (b0 + b0_lo + b_tail) == result + *low, to about 2^-60 of it. */
static double product_parts(double a_high, double a_low, double b0, double b0_low, double b_tail, double *low)
{
    /* The rounding error of the leading product goes into *low along with the cross terms; a_low *
       b0_low is left out as negligible. b_tail can be several percent of b0, so *low is more than
       a rounding correction, and the result means little until it is added. */
    double product = a_high * b0;
    *low = dd_product_error(a_high, b0, product) + a_high * (b0_low + b_tail) + a_low * (b0 + b_tail);
    return product;
}

/* erfc(x) for 1/2 <= x < 27.3 as (result + *low) * 2^*scale. */
static double erfc_parts(double x, double *low, int *scale)
{
    /* The rounding error of x * x has to go to exp_parts too. Near x = 27 the square is about 729
       and can be off by 2^-44, which would become a relative error of that size in the
       exponential, hundreds of units in the last place. */
    double square = x * x;
    double e_high, e_low;
    exp_parts(-square, -dd_product_error(x, x, square), &e_high, &e_low, scale);
    if (x < 4.0) {
        /* Picks the row whose centre is nearest to x: x = 1.3 gives 2.7, so i = 3, the centre is
           1.375 and t = -0.075. The bounds 1/2 <= x < 4 keep the index within the 14 rows and |t|
           within 1/8. */
        double shifted = (x - 0.625) * 4.0 + ELF2BAS_ROUNDING_SHIFTER;
        int i = (int)elf2bas_low_word(shifted);
        double t = x - (0.625 + 0.25 * (shifted - ELF2BAS_ROUNDING_SHIFTER)); /* exact */
        const double *c = erfc_middle[i];
        /* The sum starts at the linear term. The constant R(c) is passed separately as c[0] and
           c[1], so its low part is not lost in the rounding of the tail. */
        double tail = t * (c[2] + t * (c[3] + t * (c[4] + t * (c[5] + t * (c[6] + t * (c[7] + t * (c[8] +
                      t * (c[9] + t * (c[10] + t * (c[11] + t * (c[12] + t * c[13])))))))))));
        return product_parts(e_high, e_low, c[0], c[1], tail, low);
    }
    const double *g = erfc_large;
    double u = 1.0 / x, back = u * x;
    /* 1 - u x, computed with the product's rounding error included, is the relative error of the
       quotient u; times u it is the correction that makes u + u_low a closer 1/x. */
    double u_low = ((1.0 - back) - dd_product_error(u, x, back)) * u;
    /* v comes from u alone. Its small error only reaches the tail, which is a few percent of the
       constant term, since v <= 1/16 here. */
    double v = u * u;
    double tail = v * (g[2] + v * (g[3] + v * (g[4] + v * (g[5] + v * (g[6] + v * (g[7] + v * (g[8] + v * (g[9] +
                  v * (g[10] + v * (g[11] + v * (g[12] + v * (g[13] + v * (g[14] + v * (g[15] + v * (g[16] +
                  v * g[17])))))))))))))));
    /* The polynomial gives x R(x), so the exponential is first multiplied by 1/x, with both parts
       carried through, and then by the polynomial. */
    double eu_low, eu = product_parts(e_high, e_low, u, u_low, 0.0, &eu_low);
    return product_parts(eu, eu_low, g[0], g[1], tail, low);
}

/* erf(x) == result + *low for |x| < 1/2: 2x/sqrt(pi) exactly as two parts, and the rest. */
static double erf_small_parts(double x, double *low)
{
    const double *c = erf_small;
    double z = x * x;
    double p = c[0] + z * (c[1] + z * (c[2] + z * (c[3] + z * (c[4] + z * (c[5] + z * (c[6] + z * (c[7] +
               z * (c[8] + z * c[9]))))))));
    /* The leading product uses only the high part of 2/sqrt(pi). *low collects its rounding error,
       the constant's low part and the cubic remainder. All terms are odd in x, so negative x needs
       no special treatment. */
    double leading = x * TWO_OVER_SQRT_PI;
    *low = (dd_product_error(x, TWO_OVER_SQRT_PI, leading) + x * TWO_OVER_SQRT_PI_LOW) + x * z * p;
    return leading;
}

/* base - erfc(a) for 1/2 <= a < 6, base 1 or 2, rounded once. */
static double complement(double base, double a)
{
    /* Scaling by the power of two is exact, so high and low can be brought to base's scale before
       the subtraction without losing bits. */
    int scale;
    double low, high = erfc_parts(a, &low, &scale);
    double factor = elf2bas_from_words((uint32_t)(scale + 1023) << 20, 0); /* scale >= -53 */
    high *= factor;
    low *= factor;
    /* base is larger than high, so (base - difference) - high is exactly what the subtraction
       rounded off. Adding it together with low leaves one rounding at the end. For base 1 and a =
       1, 1 - 0.1573 gives 0.8427. */
    double difference = base - high;
    return difference + (((base - difference) - high) - low);
}

double erf(double x)
{
    /* With the sign bit cleared, the high words of doubles order like their magnitudes, so the
       range tests are integer comparisons. */
    uint32_t high = elf2bas_high_word(x), magnitude = high & 0x7fffffffu;
    /* The cubic term is about x^2 / 3 of the leading one, below 2^-57 here. The plain product also
       keeps the sign of a zero. */
    if (magnitude < 0x3e300000u) /* below 2^-28: erf(x) = 2x/sqrt(pi), rounded once */
        return x * TWO_OVER_SQRT_PI;
    if (magnitude < 0x3fe00000u) {
        double low, leading = erf_small_parts(x, &low);
        return leading + low;
    }
    if (magnitude >= 0x7ff00000u) { /* a NaN stays one; erf(+-inf) = +-1 */
        /* A NaN may have its only fraction bits in the low word, leaving the high word equal to
           infinity's, so both words are tested. */
        if (magnitude > 0x7ff00000u || elf2bas_low_word(x) != 0)
            return x + x;
        return high >> 31 ? -1.0 : 1.0;
    }
    /* erfc(6) is about 2.2e-17, less than half the spacing of doubles just below 1. The test also
       keeps complement within its range a < 6. */
    double result = magnitude >= 0x40180000u ? 1.0 : complement(1.0, high >> 31 ? -x : x); /* 6: rounds to 1 */
    return high >> 31 ? -result : result;
}

double erfc(double x)
{
    uint32_t high = elf2bas_high_word(x), magnitude = high & 0x7fffffffu;
    if (magnitude < 0x3fe00000u) { /* 1 - erf(x) */
        /* Below 2^-57 the factor 2/sqrt(pi) cannot matter, as 1 - x rounds to 1 either way.
           erf_small_parts is skipped, so low must be set by hand. */
        double low, leading = magnitude < 0x3c600000u ? x : erf_small_parts(x, &low);
        if (magnitude < 0x3c600000u)
            low = 0.0;
        double difference = 1.0 - leading;
        /* |leading| stays below 0.57, so the rounding error of 1 - leading is recovered exactly,
           for negative x as well: x = -0.5 gives about 1.5205. */
        return difference + (((1.0 - difference) - leading) - low);
    }
    if (magnitude >= 0x7ff00000u) { /* a NaN stays one; erfc(+inf) = +0, erfc(-inf) = 2 */
        if (magnitude > 0x7ff00000u || elf2bas_low_word(x) != 0)
            return x + x;
        return high >> 31 ? 2.0 : 0.0;
    }
    /* Uses erfc(-a) = 2 - erfc(a). From 6 on, erfc(a) is too small to move the result off 2. */
    if (high >> 31)
        return magnitude >= 0x40180000u ? 2.0 : complement(2.0, -x);
    /* This limit also keeps x^2 below 746, as exp_parts requires. */
    if (magnitude >= 0x403b4ccdu) /* 27.3: below half the least subnormal */
        return 0.0;
    int scale;
    double low, result = erfc_parts(x, &low, &scale);
    /* The parts are joined before scaling, while the value is still of ordinary size and has all
       its bits. */
    result += low;
    /* A scale below -1022 has no normal exponent field, so part of it is applied beforehand,
       exactly. For x = 27, scale is -1052 and scale + 1023 would be -29; after the step it is -852
       and the field is 171. */
    if (scale < -1000) { /* the last step rounds into the subnormals, once */
        result *= 0x1p-200;
        scale += 200;
    }
    return result * elf2bas_from_words((uint32_t)(scale + 1023) << 20, 0);
}

float erff(float x)
{
    return (float)erf(x);
}

float erfcf(float x)
{
    /* The conversion can underflow where the double does not: erfc(11) is about 1.4e-54, which
       becomes 0 as a float. */
    return (float)erfc(x);
}
