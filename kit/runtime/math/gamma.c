/*
 * tgamma, lgamma and lgamma_r, double and float (the float forms in double, rounded once).
 *
 * Every case goes through lgamma as a sum hi + lo of two doubles, to about 2^-60 of it:
 *   - on [15/16, 47/16) a Taylor polynomial of degree 16 around the nearest 1 + k/8, whose
 *     value and slope there are carried in two parts; the cells around the zeros 1 and 2 are
 *     centred on them, so that lgamma near them has its full relative precision;
 *   - below, lgamma(x) = lgamma(1 + x) - log x, with 1 + x never formed: the cell takes x itself;
 *   - up to 8, lgamma(x) = lgamma(x - n) + log((x - 1) ... (x - n)), the product in two parts;
 *   - from 8 on, Stirling's series: (x - 1/2) log x - x + log(2 pi)/2 and eleven of the terms
 *     B_2k / (2k (2k - 1) x^(2k - 1)), below 2^-64 beyond them;
 *   - for negative x the reflection lgamma(x) = log pi - log|x sin(pi x)| - lgamma(-x), with
 *     sin(pi x) from the exact remainder of x against the nearest integer.
 * tgamma is e^lgamma with the sign of gamma: the exponential of the two parts, rounded once.
 * A block has no writable data, so lgamma cannot set signgam: lgamma_r gives the sign.
 */
#include "../names.h"

#include <math.h>

#include "math_dd.h"
#include "sincos_kernel.h"

double __elf2bas_log_kernel(double x, double *lo);
double __elf2bas_exp_kernel(double x, double tail, double *lo);

/* lgamma(c + s) around c = 1 + k/8: the value at c as hi, lo (0 at the zeros 1 and 2), the
   slope as hi, lo, then the coefficients of s^2 ... s^16. */
static const double lgamma_cells[16][19] = {
    {0x0.0p+0, 0x0.0p+0, -0x1.2788cfc6fb619p-1, 0x1.6cb90701fbfabp-58, 0x1.a51a6625307d3p-1, -0x1.9a4d55beab2d7p-2, 0x1.151322ac7d848p-2, -0x1.a8b9c17aa6149p-3, 0x1.5b40cb100c306p-3, -0x1.2703a1dcea3aep-3, 0x1.010b36af86397p-3, -0x1.c806706d57db4p-4, 0x1.9a01e385d5f8fp-4, -0x1.748c33114c6d6p-4, 0x1.556ad63243bc4p-4, -0x1.3b1d971fc5985p-4, 0x1.2496df8320c5fp-4, -0x1.11133476e7fe0p-4, 0x1.00010064cdeb2p-4},
    {-0x1.ebb5bd9a570d1p-5, -0x1.4b288c85b4683p-60, -0x1.8dd1054e5dd5ep-2, -0x1.a24eee9e153a4p-57, 0x1.635cb6a4b519bp-1, -0x1.2b3c82e2d0b72p-2, 0x1.61925ede8bef2p-3, -0x1.dd5e8fb5419edp-4, 0x1.5915f3060867ap-4, -0x1.03caf0e7b9ebdp-4, 0x1.91b050513d59fp-5, -0x1.3c66f53819157p-5, 0x1.f96e6d4063992p-6, -0x1.9816542fc1bc9p-6, 0x1.4c5e9127be713p-6, -0x1.10a67ad10c219p-6, 0x1.c208d8710fb51p-7, -0x1.755685e4d2c92p-7, 0x1.371aba895e482p-7},
    {-0x1.92857d38caf41p-4, -0x1.d1f2d031dc189p-58, -0x1.d1d32879af85dp-3, 0x1.dc8e13c13fe24p-57, 0x1.328429d927c67p-1, -0x1.c533afa1c090bp-3, 0x1.dad1b9fd7bfc9p-4, -0x1.1de1433c297c1p-4, 0x1.71ef365f26954p-5, -0x1.f39b6d9e5e340p-6, 0x1.5ae76b3cdadf2p-6, -0x1.eb3c295bcc743p-7, 0x1.60db24cf5a9f1p-7, -0x1.004ab83b2293ep-7, 0x1.77a0e4fa9a41fp-8, -0x1.1547622ba34f5p-8, 0x1.9bde41c3fa371p-9, -0x1.337dd262d73b2p-9, 0x1.cd34e942683eep-10},
    {-0x1.e25359cc3ba24p-4, 0x1.68ee5a8978af8p-59, -0x1.65b6a3ea07644p-4, 0x1.739a3a6c48aa5p-58, 0x1.0cf87b2d7d936p-1, -0x1.61afe371b0cb4p-3, 0x1.4c3c14d6270ecp-4, -0x1.68805ee7558e4p-5, 0x1.a5b515333deacp-6, -0x1.01f3095c38427p-6, 0x1.44e8de92b8367p-7, -0x1.a1a936401a725p-8, 0x1.107ca1db0950ap-8, -0x1.67a508c59192fp-9, 0x1.df046d3fdce73p-10, -0x1.4161d26ccf968p-10, 0x1.b1ec1efde6dc8p-11, -0x1.267b500fd4f18p-11, 0x1.9184e2c651138p-12},
    {-0x1.eeb95b094c191p-4, -0x1.346863f58b075p-58, 0x1.2aed059bd608ap-5, 0x1.cd3d2ca77b63ap-63, 0x1.de9e64df22ef3p-2, -0x1.1ae55b180726cp-3, 0x1.e0f840dad61dap-5, -0x1.da59d5374a543p-6, 0x1.f9ca39daa929cp-7, -0x1.1a8ba4f0ea597p-7, 0x1.456f1ad666a3bp-8, -0x1.7edb812f6426ep-9, 0x1.c9735ae9db2c1p-10, -0x1.148a319eec639p-10, 0x1.517c5a1579f10p-11, -0x1.9eff1d1c8bdc2p-12, 0x1.00c41c13e4c1cp-12, -0x1.3f6dff22ac1c2p-13, 0x1.8f3619541742cp-14},
    {-0x1.bf2d6060df805p-4, -0x1.fc586783f4180p-59, 0x1.2da706f90c756p-3, 0x1.df76ba8568222p-57, 0x1.aeaf8f944ee16p-2, -0x1.cde12aa3e3891p-4, 0x1.6627edfcc97cfp-5, -0x1.436a59904b241p-6, 0x1.3c8eb7cd30eb8p-7, -0x1.453aa59575d8bp-8, 0x1.58e3c97d067bbp-9, -0x1.75e17b6318248p-10, 0x1.9be04908fc723p-11, -0x1.cb4f1db3f1019p-12, 0x1.02927cd0e9338p-12, -0x1.2565d76833ac8p-13, 0x1.4f0e5bb344d7cp-14, -0x1.80b44aebf2fc7p-15, 0x1.bbc2d60a7f4a8p-16},
    {-0x1.59b4fd6875a6ep-4, -0x1.8611cf72ebf19p-59, 0x1.fad2d675283d3p-3, -0x1.d2a10e7fb96c4p-57, 0x1.87385c3c034c4p-2, -0x1.7f95d3d17c5a9p-4, 0x1.112f9cdb80001p-5, -0x1.c69a305c523afp-7, 0x1.9aef3265ad3bap-8, -0x1.8689d06703a1fp-9, 0x1.7f89d0ae7b841p-10, -0x1.815ca05ec2476p-11, 0x1.89b15e2032e26p-12, -0x1.974f608c4cee3p-13, 0x1.a994c51d9dceep-14, -0x1.c0387313908e9p-15, 0x1.db2a482ca867dp-16, -0x1.fa81f90aac7d0p-17, 0x1.0f3ad2a30cbddp-17},
    {-0x1.8688de1676deap-5, 0x1.c8a215fee2a5bp-63, 0x1.5af8e44364bf0p-2, -0x1.e9a47fdf64f45p-57, 0x1.663465af31633p-2, -0x1.4342673511899p-4, 0x1.a96aeb1de4cb1p-6, -0x1.47f370e2e45e7p-7, 0x1.13392e114b172p-8, -0x1.e664b25b5be38p-10, 0x1.bc9d360200e93p-11, -0x1.a0226ccb7efbep-12, 0x1.8c3d76a49b86bp-13, -0x1.7e3de2349539dp-14, 0x1.74818945a2d43p-15, -0x1.6dfda08ecf326p-16, 0x1.6a011a744ea67p-17, -0x1.6812b0ca33f75p-18, 0x1.67dd332161771p-19},
    {0x0.0p+0, 0x0.0p+0, 0x1.b0ee6072093cep-2, 0x1.6cb90701fbfabp-58, 0x1.4a34cc4a60fa6p-2, -0x1.13e001a557607p-4, 0x1.51322ac7d8483p-6, -0x1.e404fc218f5f2p-8, 0x1.7add6eadb6c30p-9, -0x1.38ac5c2bf8e08p-10, 0x1.0b36af86396e9p-11, -0x1.d3fd4c76d2fc8p-13, 0x1.a127b0f17d65ap-14, -0x1.78de5bd7c81efp-15, 0x1.580dcee66eb02p-16, -0x1.3cbc963ce2243p-17, 0x1.2597a39f34aacp-18, -0x1.11b2eb7679541p-19, 0x1.0064cdeb22f0fp-20},
    {0x1.d92b302b074fbp-5, -0x1.56400643ca3f2p-59, 0x1.0033ef1fed86dp-1, 0x1.5e88b61f97233p-55, 0x1.322e5d7bfb956p-2, -0x1.dc0e76d6d8212p-5, 0x1.0f76214a22aecp-6, -0x1.6c5862ae72b2fp-8, 0x1.0b179192bfe0bp-9, -0x1.9d63b34fda3cbp-11, 0x1.4b96198a490ccp-12, -0x1.10b913a05e42ap-13, 0x1.c8e6d8de81a7fp-15, -0x1.840f5ce96300bp-16, 0x1.4d282c481b84cp-17, -0x1.207d5cc998d72p-18, 0x1.f7236e4027b92p-20, -0x1.b950b1615e104p-21, 0x1.8501299d34476p-22},
    {0x1.ff797bba88502p-4, -0x1.c3103ce9106b2p-60, 0x1.2524cf7b2db82p-1, 0x1.dd89eb56b65efp-55, 0x1.1d5a3f376e453p-2, -0x1.9eb4cd8bc9996p-5, 0x1.bb1c5a5dbe4e6p-7, -0x1.171c930caa33fp-8, 0x1.80a7c9ffae851p-10, -0x1.181e9b4111495p-11, 0x1.a73e8ce90dc1bp-13, -0x1.4816011331d69p-14, 0x1.0326b7c455be6p-15, -0x1.9f4390a691809p-17, 0x1.5068db1b02160p-18, -0x1.12f1467fdc88ep-19, 0x1.c4a6f528763ecp-21, -0x1.76d73a2fbebc2p-22, 0x1.37f89bf46387cp-23},
    {0x1.9b07cb5d6e073p-3, 0x1.0a5dc17fe03dep-59, 0x1.47a642c89087dp-1, 0x1.7444bbaaa05b2p-55, 0x1.0b219f9c915dcp-2, -0x1.6c55832240217p-5, 0x1.6e108f78d4ba0p-7, -0x1.b25980905e292p-9, 0x1.1a42425c612e2p-10, -0x1.8417c951d4606p-12, 0x1.15017bed06c29p-13, -0x1.95ff8fe131d04p-15, 0x1.2f53e1cb05d2ep-16, -0x1.cbe85b6b5dfdfp-18, 0x1.60a3956f6e827p-19, -0x1.10d89550a5633p-20, 0x1.a9555539c3481p-22, -0x1.4d8c3276ada62p-23, 0x1.06ea392fed5fcp-24},
    {0x1.2383e809a67e8p-2, -0x1.823fe323a5c09p-56, 0x1.680425af12b5ep-1, -0x1.46eb6bf0197a4p-58, 0x1.f62057f7296c9p-3, -0x1.427f4cc53f5f0p-5, 0x1.31b4c4359dfe5p-7, -0x1.56b48947b3c37p-9, 0x1.a54d1cabdc3cbp-11, -0x1.123653d59f542p-12, 0x1.72e00847c2976p-14, -0x1.01a8f9b0dc4c5p-15, 0x1.6d28afc05c362p-17, -0x1.06a7f5bd53c7ap-18, 0x1.7e47380f10b93p-20, -0x1.18c7d311ca707p-21, 0x1.9f9496545387ep-23, -0x1.3578545be1e7ap-24, 0x1.cf535ee7ae586p-26},
    {0x1.815d9de2b88ebp-2, 0x1.8de701d3cdf0dp-56, 0x1.867d72f956ce9p-1, 0x1.3cc9fd6646575p-55, 0x1.d995a77d71d4fp-3, -0x1.1f64070e0f647p-5, 0x1.01ca3b39d2da9p-7, -0x1.11cde6a71fd38p-9, 0x1.3f3d568e15e51p-11, -0x1.8a778c22d57a6p-13, 0x1.fac7474f619d2p-15, -0x1.4e9d1a793145cp-16, 0x1.c2e594130050ap-18, -0x1.347c589b63452p-19, 0x1.ab2bc6211dc07p-21, -0x1.2a947761579c8p-22, 0x1.a4a04abc808edp-24, -0x1.2a2c162293a2ap-25, 0x1.a900051104bb3p-27},
    {0x1.e69eac73eab05p-2, -0x1.057db2faf97ffp-58, 0x1.a346fec1dc587p-1, -0x1.4057e9ed7047bp-57, 0x1.c012ae051644fp-3, -0x1.01a88b861cc80p-5, 0x1.b696cf9da0419p-8, -0x1.ba7d3b200ea5ep-10, 0x1.ea8360b790b08p-12, -0x1.20595481ee00bp-13, 0x1.60b2b1f2d8450p-15, -0x1.bbab5d0cd2621p-17, 0x1.1cde8d902e2cdp-18, -0x1.7396f7d7363ccp-20, 0x1.eaa8798a09fddp-22, -0x1.4719c8ef0ad35p-23, 0x1.b7942367b8171p-25, -0x1.294b757169597p-26, 0x1.94549d2c93d67p-28},
    {0x1.297070a2ffbd0p-1, -0x1.d948d5bc5f3a0p-56, 0x1.be8d8332c3709p-1, -0x1.b126dd9ca7c67p-58, 0x1.a92363d4b6f87p-3, -0x1.d08876525d762p-6, 0x1.78103ba7b878dp-8, -0x1.693ce8b0fc357p-10, 0x1.7d9555b46c91ap-12, -0x1.abcbfaf71462ap-14, 0x1.f341e7ed46869p-16, -0x1.2bc078e4a602ep-17, 0x1.6f96606d7d8d3p-19, -0x1.ca09c38dbbb38p-21, 0x1.20f381352d329p-22, -0x1.7033fdda8b2a6p-24, 0x1.d8fc51ff5bde9p-26, -0x1.31d1a24c664d8p-27, 0x1.8daca14ecb911p-29},
};
/* B_2k / (2k (2k - 1)), k = 1 ... 11 */
static const double stirling_terms[11] = {0x1.5555555555555p-4, -0x1.6c16c16c16c17p-9, 0x1.a01a01a01a01ap-11, -0x1.3813813813814p-11, 0x1.b951e2b18ff23p-11, -0x1.f6ab0d9993c7dp-10, 0x1.a41a41a41a41ap-8, -0x1.e4286cb0f5398p-6, 0x1.6fe96381e0680p-3, -0x1.6476701181f3ap+0, 0x1.ace44322ce006p+3};

#define HALF_LOG_2PI 0x1.d67f1c864beb5p-1
#define HALF_LOG_2PI_LOW -0x1.65b5a1b7ff5dfp-55
#define LOG_PI 0x1.250d048e7a1bdp+0
#define LOG_PI_LOW 0x1.7abf2ad8d5088p-57
#define PI_HIGH 0x1.921fb54442d18p+1
#define PI_LOW 0x1.1a62633145c07p-53
#define TWO_TO_52 0x1p52
/* Where e^x overflows, is below half the smallest subnormal, and is normal. */
#define EXP_OVERFLOW 0x1.62e42fefa39efp+9
#define EXP_UNDERFLOW -0x1.74910d52d3052p+9
#define EXP_NORMAL -708.0

/* (a + b) + (c + d) in two parts, |a| the larger of the leading ones or not. */
static inline double dd_add(double a, double b, double c, double d, double *lo)
{
    double hi, err;
    dd_two_sum(a, c, &hi, &err);
    double h;
    dd_fast_two_sum(hi, err + (b + d), &h, lo);
    return h;
}

/* lgamma(1 + k/8 + s) for |s| <= 1/16. */
static double lgamma_cell(int k, double s, double *lo)
{
    const double *c = lgamma_cells[k];
    double p = c[18];
    for (int i = 17; i >= 4; --i)
        p = p * s + c[i];
    double slope, slope_error, hi, err;
    dd_two_product(s, c[2], &slope, &slope_error);
    dd_two_sum(c[0], slope, &hi, &err);
    double h;
    dd_fast_two_sum(hi, err + (slope_error + c[1] + s * c[3] + s * s * p), &h, lo);
    return h;
}

/* Stirling's series for 8 <= x < 2^60. */
static double lgamma_stirling(double x, double *lo)
{
    double log_lo;
    double log_hi = __elf2bas_log_kernel(x, &log_lo);
    double p, p_error;
    dd_two_product(x, log_hi - 1.0, &p, &p_error); /* log_hi - 1 is exact */
    double h, err, h2, err2;
    dd_two_sum(p, -0.5 * log_hi, &h, &err);
    dd_two_sum(h, HALF_LOG_2PI, &h2, &err2);
    double v = 1.0 / x, v2 = v * v;
    double series = stirling_terms[10];
    for (int i = 9; i >= 0; --i)
        series = series * v2 + stirling_terms[i];
    double tail = err + err2 + p_error + (x - 0.5) * log_lo + HALF_LOG_2PI_LOW + v * series;
    double r;
    dd_fast_two_sum(h2, tail, &r, lo);
    return r;
}

/* log(hi + lo) for hi + lo positive. */
static inline double log_dd(double hi, double lo, double *out_lo)
{
    double log_lo;
    double log_hi = __elf2bas_log_kernel(hi, &log_lo);
    double r;
    dd_fast_two_sum(log_hi, log_lo + lo / hi, &r, out_lo);
    return r;
}

/* lgamma of a positive finite x as hi + *lo. */
static double lgamma_positive(double x, double *lo)
{
    if (x >= 0x1p60) {
        /* x (log x - 1): the rest is below 2^-56 of it. Scaled down, so that the exact product
           cannot overflow on its way. */
        double log_lo;
        double log_hi = __elf2bas_log_kernel(x, &log_lo);
        double m, m_lo, p, p_error;
        dd_fast_two_sum(log_hi - 1.0, log_lo, &m, &m_lo);
        double scaled = x * 0x1p-64;
        dd_two_product(scaled, m, &p, &p_error);
        *lo = 0;
        return (p + (p_error + scaled * m_lo)) * 0x1p64;
    }
    if (x >= 8.0)
        return lgamma_stirling(x, lo);
    if (x >= 47.0 / 16) {
        /* Down to [31/16, 47/16): every x - j is exact. */
        double z = x - 1.0;
        double prod = z, prod_lo = 0;
        while (z >= 47.0 / 16) {
            z -= 1.0;
            double p, p_error;
            dd_two_product(prod, z, &p, &p_error);
            dd_fast_two_sum(p, p_error + prod_lo * z, &prod, &prod_lo);
        }
        int k = (int)((z - 1.0) * 8.0 + 0.5);
        double cell_lo, log_lo;
        double cell = lgamma_cell(k, z - (1.0 + k * 0.125), &cell_lo);
        double log_hi = log_dd(prod, prod_lo, &log_lo);
        return dd_add(log_hi, log_lo, cell, cell_lo, lo);
    }
    if (x >= 15.0 / 16) {
        int k = (int)((x - 1.0) * 8.0 + 0.5);
        return lgamma_cell(k, x - (1.0 + k * 0.125), lo);
    }
    /* lgamma(1 + x) - log x; x - k/8 is exact. */
    int k = (int)(x * 8.0 + 0.5);
    double cell_lo, log_lo;
    double cell = lgamma_cell(k, x - k * 0.125, &cell_lo);
    double log_hi = __elf2bas_log_kernel(x, &log_lo);
    return dd_add(cell, cell_lo, -log_hi, -log_lo, lo);
}

/* |sin(pi a)| for 0 < a <= 1/2 as hi + *lo. */
static double sin_pi(double a, double *lo)
{
    double b = a <= 0.25 ? a : 0.5 - a; /* exact */
    double h, l, hi, hl;
    dd_two_product(b, PI_HIGH, &h, &l);
    dd_fast_two_sum(h, l + b * PI_LOW, &hi, &hl);
    double z = hi * hi;
    double r;
    if (a <= 0.25) {
        double tail;
        double lead = elf2bas_sine_parts(hi, hl, z, &tail);
        dd_fast_two_sum(lead, tail, &r, lo);
    } else {
        double lead;
        double tail = elf2bas_cosine_tail(hi, hl, z, &lead);
        dd_fast_two_sum(lead, tail, &r, lo);
    }
    return r;
}

/* The sign of gamma(-y) for a non-integer y below 2^52: negative where floor(y) is even. The
   nearest integer of y is in the last bit of y + 2^52. */
static inline int gamma_negative_sign(double y)
{
    double shifted = y + TWO_TO_52;
    double r = y - (shifted - TWO_TO_52);
    int nearest_odd = (int)(m64_bits(shifted) & 1);
    int floor_odd = r > 0 ? nearest_odd : !nearest_odd;
    return floor_odd ? 1 : -1;
}

/* lgamma of a finite x that is not a pole, as hi + *lo, and the sign of gamma(x). */
static double lgamma_parts(double x, double *lo, int *sign)
{
    *sign = 1;
    if (x > 0)
        return lgamma_positive(x, lo);
    double y = -x;
    if (y < 0x1p-56) {
        /* -log|x|: gamma's constant term is below 2^-56 of 1/x. */
        *sign = -1;
        double log_lo;
        double log_hi = __elf2bas_log_kernel(y, &log_lo);
        *lo = -log_lo;
        return -log_hi;
    }
    *sign = gamma_negative_sign(y);
    double r = y - ((y + TWO_TO_52) - TWO_TO_52);
    double s_lo, q, q_error, log_lo, lg_lo;
    double s = sin_pi(r > 0 ? r : -r, &s_lo);
    dd_two_product(y, s, &q, &q_error);
    double q_hi, q_lo;
    dd_fast_two_sum(q, q_error + y * s_lo, &q_hi, &q_lo);
    double log_hi = log_dd(q_hi, q_lo, &log_lo);
    double lg = lgamma_positive(y, &lg_lo);
    double a_lo;
    double a = dd_add(LOG_PI, LOG_PI_LOW, -log_hi, -log_lo, &a_lo);
    return dd_add(a, a_lo, -lg, -lg_lo, lo);
}

/* A pole or a value that the parts do not take: NaN, infinities, non-positive integers. */
static inline int lgamma_is_pole(double x)
{
    if (x > 0)
        return 0;
    double y = -x;
    return y >= TWO_TO_52 || (y + TWO_TO_52) - TWO_TO_52 == y;
}

double (lgamma_r)(double x, int *sign)
{
    uint64_t bits = m64_bits(x);
    *sign = 1;
    if ((bits & M64_EXPONENT) == M64_EXPONENT) {
        if (bits & M64_FRACTION)
            return m64_value(M64_NAN);
        return INFINITY;
    }
    if (lgamma_is_pole(x)) {
        if (x == 0 && (bits & M64_SIGN))
            *sign = -1;
        return INFINITY;
    }
    double lo;
    double hi = lgamma_parts(x, &lo, sign);
    return hi + lo;
}

double (lgamma)(double x)
{
    int sign;
    return (lgamma_r)(x, &sign);
}

double (tgamma)(double x)
{
    uint64_t bits = m64_bits(x);
    if ((bits & M64_EXPONENT) == M64_EXPONENT) {
        if (bits & M64_FRACTION || (bits & M64_SIGN))
            return m64_value(M64_NAN);
        return x;
    }
    if (x == 0)
        return 1.0 / x;
    if (lgamma_is_pole(x))
        return m64_value(M64_NAN);
    if (x > 0 ? x < 0x1p-56 : x > -0x1p-56)
        return 1.0 / x; /* gamma's constant term is below 2^-56 of 1/x */
    if (x > 172.0)
        return INFINITY;
    if (x < -190.0) /* below half the smallest subnormal */
        return gamma_negative_sign(-x) < 0 ? -0.0 : 0.0;
    int sign;
    double lo;
    double hi = lgamma_parts(x, &lo, &sign);
    double y;
    if (hi > EXP_OVERFLOW)
        y = INFINITY;
    else if (hi < EXP_UNDERFLOW)
        y = 0.0;
    else if (hi < EXP_NORMAL)
        y = __elf2bas_exp_kernel(hi, lo, 0);
    else {
        double exp_lo;
        double e = __elf2bas_exp_kernel(hi, lo, &exp_lo);
        y = e + exp_lo;
    }
    return sign < 0 ? -y : y;
}

float (tgammaf)(float x) { return (float)(tgamma)((double)x); }
float (lgammaf)(float x) { return (float)(lgamma)((double)x); }
float (lgammaf_r)(float x, int *sign) { return (float)(lgamma_r)((double)x, sign); }
