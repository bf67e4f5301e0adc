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

/* The declared logarithm returns hi and stores a much smaller rest in *lo, and the code here
   passes that pair on unrounded. lgamma_parts chooses the method for x and returns lgamma as such
   a pair plus a sign. lgamma_r adds the pair once, while tgamma hands both halves to the
   exponential, because an absolute error in the logarithm becomes a relative error of the same
   size in e^lgamma: at lgamma near 700 one rounded double would already cost dozens of ulps. NaN,
   infinities and poles must be sorted out before lgamma_parts is called. */
double __elf2bas_log_kernel(double x, double *lo);
/* tail is the low half of the exponent. A null lo asks for one rounded result and is the form to
   use for subnormal results; a pointer asks for the result in two parts. */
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
/* lgamma around its zeros in (-18, -2), two in each (-n - 1, -n): the zero z as hi, lo, the
   half-width of the window where the series serves (1/16 of the way to the nearest pole, and
   where |lgamma| stays below about 1/16), the slope as hi, lo, then the coefficients of
   (x - z)^2 ... (x - z)^16. Beyond the windows the reflection's error, a small part of the
   logarithms that cancel, is far below an ulp of the result. */
static const double lgamma_zeros[32][21] = {
    {-0x1.5fb410a1bd901p+1, 0x1.a19a96d2e6f85p-54, 0x1.025f7af2137fap-6, -0x1.ea12da904b18cp+0, -0x1.220130f99b2cfp-54, 0x1.3267f3c265a52p+3, -0x1.4185ac30c8bf2p+4, 0x1.f504accc9f19bp+5, -0x1.8588458207eacp+7, 0x1.4373f7cc709b3p+9, -0x1.12239bdd6c013p+11, 0x1.dba65e27421c4p+12, -0x1.a2d2504d7e987p+14, 0x1.7581739ee6087p+16, -0x1.506c65fad617ep+18, 0x1.318ef724f780ep+20, -0x1.17767260da07ap+22, 0x1.011e34454c6c3p+24, -0x1.db8b9e6a8c538p+25, 0x1.b9bab1f9b6834p+27},
    {-0x1.3a7fc9600f86cp+1, -0x1.55f64f98af8d0p-55, 0x1.d3fe4b007c361p-6, 0x1.83fe966af535fp+0, -0x1.775909a36a6a4p-55, 0x1.36eebb002f55dp+2, 0x1.694a6058a7858p+0, 0x1.1718d7ca09e5bp+3, 0x1.7339fe04b2764p+2, 0x1.8d32f682aa0bdp+4, 0x1.809f04ee6e0fap+4, 0x1.48eaa81657361p+6, 0x1.9297adb2def5ap+6, 0x1.286fb8cbaebb3p+8, 0x1.a92e0a5de4bf8p+8, 0x1.1a9d4d8c62a7fp+10, 0x1.c4cd2594e7015p+10, 0x1.18737ec8c5674p+12, 0x1.e602879652df6p+12, 0x1.1eacaecbf98b0p+14},
    {-0x1.fa471547c2fe5p+1, -0x1.70d4561291237p-56, 0x1.6e3aae0f406bdp-9, -0x1.4b99d966c5647p+4, 0x1.9cba2450afff3p-50, 0x1.f76deae0436bep+7, -0x1.d25359d4b2f38p+11, 0x1.e8f829f141aa5p+15, -0x1.116f7806d26d3p+20, 0x1.3e8f3ab9fc1f4p+24, -0x1.7dbbe062ffd9ep+28, 0x1.d2f76de7bd027p+32, -0x1.2225fe4f8493dp+37, 0x1.6d12ae1936a57p+41, -0x1.cffc2a8f5fd74p+45, 0x1.294e1bddb6102p+50, -0x1.7fab626523b36p+54, 0x1.f211ab5311400p+58, -0x1.44f2935b0d559p+63, 0x1.a9e4dda1fa758p+67},
    {-0x1.9260dbc9e59afp+1, -0x1.f717cd335a7b3p-53, 0x1.072ce1e59e2a3p-7, 0x1.f20a65f2fac55p+2, -0x1.1d258e4b0be84p-53, 0x1.9d4d2977150efp+4, 0x1.c1137124d5c5bp+6, 0x1.267203d776b0ep+9, 0x1.99a6337da39ddp+11, 0x1.293c3f78d3bdbp+14, 0x1.bb97aa0b71e45p+16, 0x1.51ea3345f5349p+19, 0x1.057f65c64b21bp+22, 0x1.99c8650e3a38bp+24, 0x1.44520c3a4bb84p+27, 0x1.02d2219647af7p+30, 0x1.9ffcd984abdd5p+32, 0x1.50494b0fb07d3p+35, 0x1.113fdd5c69526p+38, 0x1.be0a490c4df0cp+40},
    {-0x1.3f7577a6eeafdp+2, 0x1.5de5eab7f12cfp-53, 0x1.1510b222a0657p-11, -0x1.d224a3ef9e41fp+6, -0x1.9be272a13babcp-48, 0x1.b533c678a3956p+12, -0x1.0d3f7fee65d34p+19, 0x1.752a6f5ac2726p+25, -0x1.13d5d163bd3f7p+32, 0x1.a8c5c53458ca5p+38, -0x1.5068b3ed69409p+45, 0x1.0ffa575ea7fe9p+52, -0x1.bec12dd78a14bp+58, 0x1.7382570f089d4p+65, -0x1.380ebf618414ep+72, 0x1.084de4426e886p+79, -0x1.c2d90d8b990e9p+85, 0x1.82d0a2bda7309p+92, -0x1.4d941707780bcp+99, 0x1.20f3f9c92a5e8p+106},
    {-0x1.0284e78599581p+2, 0x1.e78c1e9e43cfep-53, 0x1.31c7be9a7d495p-9, 0x1.aca5cf4921642p+4, 0x1.a46a2e0d8fe10p-51, 0x1.44415cd813f8ep+8, 0x1.559b11b2a9c7cp+12, 0x1.96d18e21aebdbp+16, 0x1.0261eb5732e40p+21, 0x1.55e3dbf99eb3dp+25, 0x1.d14fe49c4e437p+29, 0x1.433dce282da6ep+34, 0x1.c8399c7588cd0p+38, 0x1.45fbe666d9402p+43, 0x1.d68d794caefcep+47, 0x1.56729dc75f00cp+52, 0x1.f5ec3352c68c7p+56, 0x1.720575617731cp+61, 0x1.122e774adbf8cp+66, 0x1.982505251d81ep+70},
    {-0x1.7fe92f591f40dp+2, -0x1.7dd4ed62cbd32p-52, 0x1.6d0a6e0bf2a09p-14, -0x1.661f6a43a5e12p+9, -0x1.0c437b83bc0e6p-45, 0x1.f79dcb794f26fp+17, -0x1.d6e8088a19ffep+26, 0x1.ef5d308dbfc97p+35, -0x1.15ea6b0ab529ep+45, 0x1.44d54e9fe2397p+54, -0x1.8684e40cebb3dp+63, 0x1.df44c1d81c723p+72, -0x1.2ac3053f4ee19p+82, 0x1.79226ae04a7a4p+91, -0x1.e0dffb5f77a15p+100, 0x1.352178907a204p+110, -0x1.903aa9af8baf3p+119, 0x1.04a1032c75e6ep+129, -0x1.552efbfef36bdp+138, 0x1.c0a12fef24050p+147},
    {-0x1.4086a57f0b6d9p+2, -0x1.95262b72ca9cap-55, 0x1.099fd55aacf46p-11, 0x1.ed72e0829ae02p+6, -0x1.fdc1859aea473p-50, 0x1.cecc32ec22f9bp+12, 0x1.253d8563f7264p+19, 0x1.a225df2da6e63p+25, 0x1.3e01773762671p+32, 0x1.f7d8d5bdcb186p+38, 0x1.9a8d00c77a92cp+45, 0x1.557fd8c490b4bp+52, 0x1.209221a6240a0p+59, 0x1.edc98d3bbb5dap+65, 0x1.aabd28e6f7c6bp+72, 0x1.73de2dd9728eep+79, 0x1.465182ebf6449p+86, 0x1.200d7ad1db285p+93, 0x1.ff27fe506ad9ep+99, 0x1.c78dd75474154p+106},
    {-0x1.bffcbf76b86f0p+2, 0x1.853b29347b806p-57, 0x1.a044a3c880185p-17, -0x1.3abf7a5cea91bp+12, -0x1.8257b8abd0511p-42, 0x1.8349a2550422dp+23, -0x1.3d91dadc98428p+35, 0x1.24f3d636f3339p+47, -0x1.20427df1b3492p+59, 0x1.2775e857fb69cp+71, -0x1.377e70b463c13p+83, 0x1.4f3d28edba5cdp+95, -0x1.6e8557168cf8ep+107, 0x1.95bb17ce4279bp+119, -0x1.c5ac12d48f08ep+131, 0x1.ff816dad7515cp+143, -0x1.225f4a6a494c5p+156, 0x1.4ba3e5c03fddfp+168, -0x1.7cb737da558d6p+180, 0x1.b7011fbab594ep+192},
    {-0x1.8016b25897c8dp+2, 0x1.27e0f49a4ba72p-54, 0x1.6a35882dbcc59p-14, 0x1.69de49e3af2aap+9, 0x1.954b690943b33p-47, 0x1.fce23484cfd10p+17, 0x1.de503a3c37c40p+26, 0x1.f9c7b52558abbp+35, 0x1.1d3d50714416ap+45, 0x1.4f21e2fb9e060p+54, 0x1.9500994cd8a9ep+63, 0x1.f3a2c23c19d79p+72, 0x1.39152652eb3abp+82, 0x1.8d45f8be8912ep+91, 0x1.fd3214a70281fp+100, 0x1.490b47682046dp+110, 0x1.ac3b9652b43f1p+119, 0x1.1851c435e895cp+129, 0x1.70dfb5065b675p+138, 0x1.e791f4585a172p+147},
    {-0x1.ffff97f8159cfp+2, -0x1.e54f415a91586p-55, 0x1.a01fa98c3c356p-20, -0x1.3af76fe4c2fabp+15, -0x1.7cc92f0b996a5p-40, 0x1.838e76caaf123p+29, -0x1.3de68b3256526p+44, 0x1.255c052530c71p+59, -0x1.20c2a8418126ap+74, 0x1.28139342cef00p+89, -0x1.384066c322246p+104, 0x1.502bc4dad47d3p+119, -0x1.6faadfece0e2fp+134, 0x1.9724323c8991ep+149, -0x1.c7684c96f2617p+164, 0x1.00d1f4874360ap+180, -0x1.23af6dd4635e3p+195, 0x1.4d41695948489p+210, -0x1.7eb3eb486c004p+225, 0x1.b972ec3a26abdp+240},
    {-0x1.c0033fdedfe1fp+2, 0x1.20bb7d2324678p-52, 0x1.9fc4e67aae761p-17, 0x1.3b407aa387bd1p+12, 0x1.da1e57343b1efp-43, 0x1.83e85daafbad6p+23, 0x1.3e552b5e3c226p+35, 0x1.25e42a45e905bp+47, 0x1.216a3560743eep+59, 0x1.28e1c70ef5313p+71, 0x1.393e2bc330081p+83, 0x1.5164141f5ae6ap+95, 0x1.712b3a86e1be0p+107, 0x1.98fd36b906d52p+119, 0x1.c9ae6ef62604ap+131, 0x1.02382a95938fcp+144, 0x1.256845ecbeb17p+156, 0x1.4f5ff358f4caep+168, 0x1.814f9cbfb69aep+180, 0x1.bca8a41a47672p+192},
    {-0x1.1ffffa3884bd0p+3, -0x1.ff90c9d2ae925p-53, 0x1.71ded0bf801bdp-23, -0x1.625edfc63db2fp+18, 0x1.da7fc3ed69467p-37, 0x1.ea8c150480a7ap+35, -0x1.c4b30e4bc55c1p+53, 0x1.d5fe468dbbf03p+71, -0x1.043d21bc24decp+90, 0x1.2c334ae535e1dp+108, -0x1.64314b431cd64p+126, 0x1.af6ed589b3a86p+144, -0x1.096e446edcfb3p+163, 0x1.4aaf49e713c02p+181, -0x1.a0246d9c1b687p+199, 0x1.0806315c1aa49p+218, -0x1.515dd6b889a42p+236, 0x1.b1a5fe767c44bp+254, -0x1.18222955c5804p+273, 0x1.6b8b3180efb2ep+291},
    {-0x1.000034028b3f9p+3, -0x1.f60cb3cec1cedp-52, 0x1.a00eb27d765edp-20, 0x1.3b088fed67718p+15, -0x1.505613ba29a31p-39, 0x1.83a3893550edcp+29, 0x1.3e0078db8ada4p+44, 0x1.257bec9464251p+59, 0x1.20e9ea0755a47p+74, 0x1.2843e1313c83bp+89, 0x1.387bd6a785478p+104, 0x1.5074e788de770p+119, 0x1.7004dd990d7d9p+134, 0x1.9792ed5f6dfc9p+149, 0x1.c7f08cdaef517p+164, 0x1.0125c811215a5p+180, 0x1.2416931f15426p+195, 0x1.4dc0543c441a3p+210, 0x1.7f50164dd19c1p+225, 0x1.ba331529ed6a5p+240},
    {-0x1.3fffff6c0d7c0p+3, 0x1.197cea8c42d7dp-51, 0x1.27e50808cbe75p-26, -0x1.baf7da5f3795dp+21, -0x1.16a79518c8122p-33, 0x1.7f3e8791fa0d2p+42, -0x1.ba18befcaaa63p+63, 0x1.1ede14765dc0cp+85, -0x1.8d1a9ab5a5050p+106, 0x1.1e4d8c35d22ccp+128, -0x1.a8a191db10900p+149, 0x1.4174f65ff8680p+171, -0x1.ee6d90f2332c5p+192, 0x1.80fd3420fba1dp+214, -0x1.2ecd481762ff2p+236, 0x1.e04a0b28da2b0p+257, -0x1.7f91af3f00393p+279, 0x1.342652fd50c8cp+301, -0x1.f1a88f83f11a9p+322, 0x1.93a6874ce10a9p+344},
    {-0x1.200005c7768fbp+3, -0x1.b5b610ffb70d4p-54, 0x1.71dd0d836fef9p-23, 0x1.6261203919440p+18, 0x1.7d5e8272cda81p-38, 0x1.ea8f32fb7f586p+35, 0x1.c4b75ee68e2bap+53, 0x1.d6043fa1ffaa5p+71, 0x1.04414411db7f4p+90, 0x1.2c3903ec9c90cp+108, 0x1.64393744bb9bdp+126, 0x1.af79ccdc71d33p+144, 0x1.0975db7d71fc6p+163, 0x1.4ab9cba1e346ep+181, 0x1.a032f8f11473dp+199, 0x1.0810426bfac85p+218, 0x1.516bc616e3904p+236, 0x1.b1b948b0b8090p+254, 0x1.182f8345f3c60p+273, 0x1.6b9dace0c9cc7p+291},
    {-0x1.5ffffff28cdd4p+3, 0x1.c9924a65aa486p-53, 0x1.ae64583932495p-30, -0x1.308a7d8eadb7cp+25, 0x1.a95a609877977p-31, 0x1.6a4938065bfd2p+49, -0x1.1f51f646980c5p+74, 0x1.005993b17e047p+99, -0x1.e7ee7dccf100cp+123, 0x1.e3b550a815c55p+148, -0x1.ed38daa0d4c2cp+173, 0x1.00b346bb02a7dp+199, -0x1.0f71919049fbdp+224, 0x1.229f2440f731ep+249, -0x1.3a4c2ff760a7cp+274, 0x1.56bc218a07779p+299, -0x1.785bd6701e70bp+324, 0x1.9fbdc2ececfc3p+349, -0x1.cd99929c61228p+374, 0x1.01670b0202602p+400},
    {-0x1.40000093f2777p+3, -0x1.927b45d95e154p-52, 0x1.27e4e2550ad8dp-26, 0x1.baf825a0c63b2p+21, -0x1.20323f10165f2p-35, 0x1.7f3ec8ae05f2ep+42, 0x1.ba192fa62a5c8p+63, 0x1.1ede75ef431b0p+85, 0x1.8d1b435ece20fp+106, 0x1.1e4e1e218c99cp+128, 0x1.a8a28e596cccep+149, 0x1.4175d0d35b3d4p+171, 0x1.ee6f0af10b983p+192, 0x1.80fe7b2913e7cp+214, 0x1.2ece6307c7df4p+236, 0x1.e04bf4be0137bp+257, 0x1.7f9356d1e72e2p+279, 0x1.3427c1744d521p+301, 0x1.f1ab09a064645p+322, 0x1.93a8abea96591p+344},
    {-0x1.7ffffffee1127p+3, -0x1.ce1f7906b30f5p-54, 0x1.1eed8f18f0438p-33, -0x1.c8cfbfaf2b0c8p+28, 0x1.7e94018c6c78dp-27, 0x1.97926203e98acp+56, -0x1.e4da54ebc6dacp+84, 0x1.447163ae314a4p+113, -0x1.cf2769e629665p+141, 0x1.585bdc3e1a1e0p+170, -0x1.075951fd3e6e6p+199, 0x1.9b2f368a135bap+227, -0x1.4619ae6d212bep+256, 0x1.05dadf39fe06dp+285, -0x1.a8c7f835a5b74p+313, 0x1.5b6940a5e9dd8p+342, -0x1.1e1ece477df90p+371, 0x1.da1721d8c8955p+399, -0x1.8ac9f8a8bdad6p+428, 0x1.4a3850ea363cfp+457},
    {-0x1.6000000d7322ap+3, -0x1.8aecb2d37ff52p-51, 0x1.ae64530b9867cp-30, 0x1.308a827152450p+25, -0x1.1233b372bfd9ep-29, 0x1.6a493dd62402ep+49, 0x1.1f51fd307a7cdp+74, 0x1.00599beaf8731p+99, 0x1.e7ee915e59f90p+123, 0x1.e3b567ef58977p+148, 0x1.ed38f6520c29fp+173, 0x1.00b35733b93d4p+199, 0x1.0f71a5288c1c1p+224, 0x1.229f3b905f980p+249, 0x1.3a4c4bb249170p+274, 0x1.56bc4286fc1a7p+299, 0x1.785bfdae59cc7p+324, 0x1.9fbdf19c0ea44p+349, 0x1.cd99ca259ad9cp+374, 0x1.01672c0a8283dp+400},
    {-0x1.9fffffffe9edcp+3, 0x1.84f40342d001cp-51, 0x1.6124613d00d0bp-37, -0x1.7328cbfacb4e5p+32, -0x1.eae875d913775p-24, 0x1.0d0fa2e06b2f1p+64, -0x1.04105bec453b2p+96, 0x1.1ac9dd401f2e4p+128, -0x1.47ffb069fc5a3p+160, 0x1.8c49d9a550bffp+192, -0x1.ec79de0e58f55p+224, 0x1.38615a9e729aap+257, -0x1.929453f57ff5ep+289, 0x1.06a78089cd9f2p+322, -0x1.5a302f95ffb66p+354, 0x1.cc176afbf85abp+386, -0x1.33dfa8748ce7ep+419, 0x1.9e7c094cbb0c4p+451, -0x1.186fe932216a4p+484, 0x1.7d2d71e8037fap+516},
    {-0x1.800000011eed9p+3, 0x1.19d5307e1fb5ep-53, 0x1.1eed8eccc8159p-33, 0x1.c8cfc050d4f38p+28, -0x1.7ef0726d4e7acp-26, 0x1.9792629426754p+56, 0x1.e4da55ed2869fp+84, 0x1.44716493d49d4p+113, 0x1.cf276b7feead7p+141, 0x1.585bddabb4165p+170, 0x1.075953436fe86p+199, 0x1.9b2f38d024339p+227, 0x1.4619b074745a5p+256, 0x1.05dae10956d50p+285, 0x1.a8c7fb7073eadp+313, 0x1.5b69438798ffep+342, 0x1.1e1ed0d9a9469p+371, 0x1.da17266f3bd61p+399, 0x1.8ac9fcc098df1p+428, 0x1.4a3854911ea34p+457},
    {-0x1.bffffffffe6c7p+3, 0x1.d2a30f3dae0fbp-51, 0x1.93974a8c3cf6cp-41, -0x1.44c3b27faa6bcp+36, -0x1.1972c0b160b2bp-21, 0x1.9bfff16cfee53p+71, -0x1.5c71eb305bbbap+107, 0x1.4b87e88b6aa31p+143, -0x1.50778e66e7830p+179, 0x1.63b46f95b59ebp+215, -0x1.82c962042fed7p+251, 0x1.ad58bb7f9c093p+287, -0x1.e427911e97b22p+323, 0x1.14644886639ffp+360, -0x1.3ec2018a6e348p+396, 0x1.72ae717cbca89p+432, -0x1.b213d35bbabb0p+468, 0x1.ff576cbfba8e2p+504, -0x1.2eb9404ab0235p+541, 0x1.680941959102dp+577},
    {-0x1.a000000016124p+3, -0x1.84e03341ee8ddp-51, 0x1.6124613592d06p-37, 0x1.7328cc0534b1bp+32, -0x1.f63c3a52c12bfp-24, 0x1.0d0fa2e7f760fp+64, 0x1.04105bf7369b6p+96, 0x1.1ac9dd4ffcbb2p+128, 0x1.47ffb080fcf49p+160, 0x1.8c49d9c6aa4a2p+192, 0x1.ec79de3eb3092p+224, 0x1.38615ac17fba5p+257, 0x1.929454285190cp+289, 0x1.06a780aea48d7p+322, 0x1.5a302fcb6910cp+354, 0x1.cc176b49688bap+386, 0x1.33dfa8acafdf0p+419, 0x1.9e7c099e1eaa8p+451, 0x1.186fe96d2195bp+484, 0x1.7d2d723d8e259p+516},
    {-0x1.dfffffffffe52p+3, 0x1.fcf9ccfd8867ep-51, 0x1.ae7f3e733f622p-45, -0x1.30777757fa84ap+40, 0x1.86558a534b1cdp-14, 0x1.6a1bf33124eddp+79, -0x1.1f1c1dba92510p+119, 0x1.0019876a17ea6p+159, -0x1.e7562019511d5p+198, 0x1.e300149e44802p+238, -0x1.ec6148051096fp+278, 0x1.0033115fea2e8p+319, -0x1.0ed9119b5a477p+359, 0x1.21e9bf7818640p+399, -0x1.39746ce3ecf1ep+439, 0x1.55bb7d2cf50dbp+479, -0x1.772a91f2a16cbp+519, 0x1.9e52a7c8ddf0ep+559, -0x1.cbe9ab6e0fa32p+599, 0x1.00662cefc1c23p+640},
    {-0x1.c000000001939p+3, -0x1.d2a2f4a73af63p-51, 0x1.93974a8b9d700p-41, 0x1.44c3b28055944p+36, -0x1.198d430af8ae5p-21, 0x1.9bfff16dd8075p+71, 0x1.5c71eb316f30cp+107, 0x1.4b87e88cc815ep+143, 0x1.50778e68a2d38p+179, 0x1.63b46f97e8037p+215, 0x1.82c96206f962dp+251, 0x1.ad58bb8325232p+287, 0x1.e427912313eaep+323, 0x1.146448893bf2bp+360, 0x1.3ec2018e0a2a0p+396, 0x1.72ae718150cdap+432, 0x1.b213d36189b9fp+468, 0x1.ff576cc718f98p+504, 0x1.2eb9404f5cb45p+541, 0x1.6809419b7efd1p+577},
    {-0x1.fffffffffffe5p+3, -0x1.80c18cc43ea26p-53, 0x1.ae7f3e733bc16p-49, -0x1.30777757ffa65p+44, 0x1.9865588a24e58p-10, 0x1.6a1bf3312b084p+87, -0x1.1f1c1dba99933p+131, 0x1.0019876a208c6p+175, -0x1.e756201965a62p+218, 0x1.e300149e5cec2p+262, -0x1.ec6148052da29p+306, 0x1.0033115ffb743p+351, -0x1.0ed9119b6ed25p+395, 0x1.21e9bf7830d28p+439, -0x1.39746ce40a008p+483, 0x1.55bb7d2d179c9p+527, -0x1.772a91f2ca868p+571, 0x1.9e52a7c90ed2bp+615, -0x1.cbe9ab6e49c61p+659, 0x1.00662cefe4548p+704},
    {-0x1.e0000000001aep+3, -0x1.fcf9ccde87210p-51, 0x1.ae7f3e7333c1ap-45, 0x1.30777758057b6p+40, 0x1.865586b64d417p-14, 0x1.6a1bf33131f80p+79, 0x1.1f1c1dbaa1d33p+119, 0x1.0019876a2a5c3p+159, 0x1.e75620197cfcep+198, 0x1.e300149e78ae1p+238, 0x1.ec6148054ea5dp+278, 0x1.003311600f15dp+319, 0x1.0ed9119b862b6p+359, 0x1.21e9bf784c973p+399, 0x1.39746ce42b070p+439, 0x1.55bb7d2d3ee3cp+479, 0x1.772a91f2f93d5p+519, 0x1.9e52a7c94661ap+559, 0x1.cbe9ab6e8bd9cp+599, 0x1.00662cf00b9f9p+640},
    {-0x1.0ffffffffffffp+4, -0x1.ab4e23f3d49f1p-51, 0x1.952c77030ad84p-53, -0x1.437eeecd7ffa4p+48, -0x1.9ef222eff1e74p-6, 0x1.98c98d8a82058p+95, -0x1.5860a968a2643p+143, 0x1.466188ec8819dp+191, -0x1.49f2502d33c5cp+239, 0x1.5b72f0d68641cp+287, -0x1.7855662fb1671p+335, 0x1.a01c8de3771d1p+383, -0x1.d365a4a778f0ep+431, 0x1.09c872a5ea86dp+480, -0x1.31535b4f28ae9p+528, 0x1.61ac9960b5329p+576, -0x1.9c8b336ef6efcp+624, 0x1.e4139993f9e21p+672, -0x1.1d767bb8fae20p+721, 0x1.522e68294dc26p+769},
    {-0x1.000000000000dp+4, -0x1.cfe7ce6768509p-50, 0x1.ae7f3e733b032p-49, 0x1.307777580059bp+44, 0x1.9865588674a06p-10, 0x1.6a1bf3312bddap+87, 0x1.1f1c1dba9a910p+131, 0x1.0019876a21ba3p+175, 0x1.e756201968742p+218, 0x1.e300149e60421p+262, 0x1.ec614805319a3p+306, 0x1.0033115ffdd02p+351, 0x1.0ed9119b71a09p+395, 0x1.21e9bf783428bp+439, 0x1.39746ce40df87p+483, 0x1.55bb7d2d1c54ep+527, 0x1.772a91f2d0239p+571, 0x1.9e52a7c9157fdp+615, 0x1.cbe9ab6e51b6dp+659, 0x1.00662cefe90d4p+704},
    {-0x1.2000000000000p+4, 0x1.6827863b97d9ap-53, 0x1.6827863b97d9ap-57, -0x1.6beecca72fffap+52, -0x1.50500b7a70397p-3, 0x1.02af8b91a64bdp+104, -0x1.ea55a1357b43fp+155, 0x1.05664db1b069ap+208, -0x1.294984ff8a674p+260, 0x1.603077a9f1971p+312, -0x1.ad26c963dfeafp+364, 0x1.0ae9c34e52e46p+417, -0x1.51494975895bep+469, 0x1.af8a96a391775p+521, -0x1.16db4cd505adep+574, 0x1.6b63fdb054071p+626, -0x1.dcdcb33fe3f05p+678, 0x1.3abed21efffe2p+731, -0x1.a19dc3911f5c9p+783, 0x1.164a9f53ddd5ep+836},
    {-0x1.1000000000001p+4, 0x1.ab4e23f3d4bbcp-51, 0x1.952c77030acd8p-53, 0x1.437eeecd8005cp+48, -0x1.9ef222eff5716p-6, 0x1.98c98d8a82140p+95, 0x1.5860a968a2767p+143, 0x1.466188ec8830fp+191, 0x1.49f2502d33e2fp+239, 0x1.5b72f0d68666ap+287, 0x1.7855662fb195bp+335, 0x1.a01c8de37757fp+383, 0x1.d365a4a7793b5p+431, 0x1.09c872a5eab5dp+480, 0x1.31535b4f28ea0p+528, 0x1.61ac9960b57dbp+576, 0x1.9c8b336ef74ebp+624, 0x1.e4139993fa5a0p+672, 0x1.1d767bb8fb2ddp+721, 0x1.522e68294e222p+769},
};
/* B_2k / (2k (2k - 1)), k = 1 ... 11 */
static const double stirling_terms[11] = {0x1.5555555555555p-4, -0x1.6c16c16c16c17p-9, 0x1.a01a01a01a01ap-11, -0x1.3813813813814p-11, 0x1.b951e2b18ff23p-11, -0x1.f6ab0d9993c7dp-10, 0x1.a41a41a41a41ap-8, -0x1.e4286cb0f5398p-6, 0x1.6fe96381e0680p-3, -0x1.6476701181f3ap+0, 0x1.ace44322ce006p+3};

/* log(2 pi)/2, about 0.9189, is split in two doubles: the leading one joins the large terms of
   Stirling's sum by an exact two-sum, and the low one is added with the small corrections. */
#define HALF_LOG_2PI 0x1.d67f1c864beb5p-1
#define HALF_LOG_2PI_LOW -0x1.65b5a1b7ff5dfp-55
/* log pi, about 1.1447, as a pair for dd_add in the reflection, where the terms can largely cancel
   and an error in the constant would then stand out. */
#define LOG_PI 0x1.250d048e7a1bdp+0
#define LOG_PI_LOW 0x1.7abf2ad8d5088p-57
/* The product of b with the leading part is split exactly, and the low part supplies the digits of
   pi beyond a double. */
#define PI_HIGH 0x1.921fb54442d18p+1
#define PI_LOW 0x1.1a62633145c07p-53
/* For 0 <= y < 2^52, y + 2^52 has no room for a fraction and so rounds to an integer, ties to
   even; subtracting 2^52 again gives the nearest integer to y. With y = 2.3 the sum is 2^52 + 2
   and the difference 2. This relies on the default rounding mode and on the compiler not
   simplifying the expression. */
#define TWO_TO_52 0x1p52
/* 1/6 has no exact double. This one is too small by a third of 2^-55, which is what SIXTH_LOW
   holds, so that the cube's sixth can be corrected below the last bit. */
#define SIXTH 0x1.5555555555555p-3
#define SIXTH_LOW 0x1.5555555555555p-57
/* Where e^x overflows, is below half the smallest subnormal, and is normal. */
#define EXP_OVERFLOW 0x1.62e42fefa39efp+9
/* This bound, about -745.13, carries its minus sign and is compared directly with the logarithm.
   The macro of the same name in exp_kernel.h is a magnitude, compared after the sign bit is
   removed, so the two are not interchangeable. */
#define EXP_UNDERFLOW -0x1.74910d52d3052p+9
/* e^-708 is about 3.3e-308, just above the smallest normal double, 2.2e-308. From here up the
   exponential may be asked for its low part. */
#define EXP_NORMAL -708.0

/* (a + b) + (c + d) in two parts, |a| the larger of the leading ones or not. */
static inline double dd_add(double a, double b, double c, double d, double *lo)
{
    double hi, err;
    /* dd_two_sum is needed here because callers pass leading parts in either order of size and
       often of opposite sign, such as a cell value and -log x. What the leading sum loses is kept
       in err. */
    dd_two_sum(a, c, &hi, &err);
    double h;
    /* The low parts are added to err in plain double, being small already. The last step
       renormalises the pair, so that the returned part is the rounded sum and *lo what it lacks;
       log_dd and tgamma count on a small low part. */
    dd_fast_two_sum(hi, err + (b + d), &h, lo);
    return h;
}

/* lgamma(1 + k/8 + s) for |s| <= 1/16. */
static double lgamma_cell(int k, double s, double *lo)
{
    /* A row holds the value in c[0] and c[1], the slope in c[2] and c[3], and the higher
       coefficients from c[4] on. k must be 0 to 15; the callers get it by rounding and pass the
       distance left over as s. */
    const double *c = lgamma_cells[k];
    double p = c[18];
    /* Horner's rule leaves the sum of c[4] to c[18] over s^0 to s^14, so the factor s * s further
       down is what turns it into the terms from s^2 on. */
    for (int i = 17; i >= 4; --i)
        p = p * s + c[i];
    double slope, slope_error, hi, err;
    /* Just the value and the linear term are carried with their errors. For k = 0 and s = 1/16 the
       linear term is about 0.036 and the quadratic one 0.0032, so plain rounding of the rest lands
       well below the result's last bit. At the zeros 1 and 2 the value is 0, the linear term
       leads, and the result shrinks with s without losing relative precision. */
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
    /* x is at least 8, so log_hi is above 2. That keeps log_hi - 1 exact and positive below. */
    double log_hi = __elf2bas_log_kernel(x, &log_lo);
    double p, p_error;
    /* (x - 1/2) log x - x is regrouped as x (log x - 1) - log x / 2, which avoids subtracting two
       large rounded products. For x = 8 this gives 8 * 1.07944 = 8.63553, then 7.59581 after
       taking off half the logarithm. */
    dd_two_product(x, log_hi - 1.0, &p, &p_error); /* log_hi - 1 is exact */
    double h, err, h2, err2;
    /* Halving log_hi is exact, so the two sums here lose only err and err2, both of which are
       returned to the total in tail. */
    dd_two_sum(p, -0.5 * log_hi, &h, &err);
    dd_two_sum(h, HALF_LOG_2PI, &h2, &err2);
    /* The terms have odd powers of 1/x: Horner runs in v2 = 1/x^2 and one factor v is applied at
       the end. For x = 8 the series is about 0.01041, and 7.59581 + 0.91894 + 0.01041 = 8.52516,
       which is log 5040, as gamma(8) = 7!. */
    double v = 1.0 / x, v2 = v * v;
    double series = stirling_terms[10];
    for (int i = 9; i >= 0; --i)
        series = series * v2 + stirling_terms[i];
    /* Whatever the leading sums left out is gathered here. log_lo has the factor x - 0.5 because
       log_hi alone went into both the product and the halved term; dropping it would multiply the
       logarithm's error by x. */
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
    /* log(hi + lo) = log hi + log(1 + lo/hi), and lo/hi stands for the second logarithm. The part
       left out is about (lo/hi)^2 / 2, near 2^-107 when lo is within half an ulp of hi, so callers
       must pass a renormalised pair. */
    dd_fast_two_sum(log_hi, log_lo + lo / hi, &r, out_lo);
    return r;
}

/* lgamma of a positive finite x as hi + *lo. */
static double lgamma_positive(double x, double *lo)
{
    /* The ranges are tested from the top down, and each branch relies on the earlier ones having
       taken the larger x. Of the public functions only lgamma and lgamma_r on positive x get this
       far, since tgamma stops at 172 and -190 and negative numbers from -2^52 down count as poles. */
    if (x >= 0x1p60) {
        /* x (log x - 1): the rest is below 2^-56 of it. Scaled down, so that the exact product
           cannot overflow on its way. */
        double log_lo;
        double log_hi = __elf2bas_log_kernel(x, &log_lo);
        double m, m_lo, p, p_error;
        /* log x - 1 is renormalised as m + m_lo before the product, so that m_lo needs only a
           plain multiplication. */
        dd_fast_two_sum(log_hi - 1.0, log_lo, &m, &m_lo);
        double scaled = x * 0x1p-64;
        dd_two_product(scaled, m, &p, &p_error);
        *lo = 0;
        /* Multiplying by 2^64 is exact unless the result itself is out of range, and then gives
           infinity, the right value for the largest x: near 1.8e308 the factor log x - 1 is about
           709. *lo is 0, so the caller's final addition leaves an infinity alone. */
        return (p + (p_error + scaled * m_lo)) * 0x1p64;
    }
    if (x >= 8.0)
        return lgamma_stirling(x, lo);
    if (x >= 47.0 / 16) {
        /* Down to [31/16, 47/16): every x - j is exact. */
        double z = x - 1.0;
        /* One factor, x - 1, is always taken, and the loop multiplies in the others while z is too
           large for the cells. For x = 5.5, z goes 4.5, 3.5, 2.5 and the product 4.5, 15.75,
           39.375; the result is lgamma(2.5) + log 39.375 = 0.28468 + 3.67313 = 3.95781. */
        double prod = z, prod_lo = 0;
        while (z >= 47.0 / 16) {
            z -= 1.0;
            double p, p_error;
            dd_two_product(prod, z, &p, &p_error);
            /* The old low part is multiplied by the new factor as well, so the rounding errors of
               all the products reach log_dd instead of being lost at each step. */
            dd_fast_two_sum(p, p_error + prod_lo * z, &prod, &prod_lo);
        }
        /* Adding 0.5 before the truncating cast picks the nearest cell centre. z lies in [31/16,
           47/16), which gives k from 8 to 15: z = 31/16 gives exactly 8.0, and a z just below
           47/16 stays just below 16. A wider loop bound would index past the table. */
        int k = (int)((z - 1.0) * 8.0 + 0.5);
        double cell_lo, log_lo;
        double cell = lgamma_cell(k, z - (1.0 + k * 0.125), &cell_lo);
        double log_hi = log_dd(prod, prod_lo, &log_lo);
        /* log_hi is at least log(31/16) and the cell value may be slightly negative, just below 2,
           so the order-free dd_add is used. */
        return dd_add(log_hi, log_lo, cell, cell_lo, lo);
    }
    if (x >= 15.0 / 16) {
        /* At the lower end x = 15/16 gives -0.5 + 0.5 = 0, hence cell 0 with s = -1/16; nothing
           negative reaches the cast. With x = 2.9, k is 15 and s = 2.9 - 2.875 = 0.025. */
        int k = (int)((x - 1.0) * 8.0 + 0.5);
        return lgamma_cell(k, x - (1.0 + k * 0.125), lo);
    }
    /* lgamma(1 + x) - log x; x - k/8 is exact. */
    int k = (int)(x * 8.0 + 0.5);
    double cell_lo, log_lo;
    /* k is the cell of 1 + x, from 0 to 7, and x - k/8 is the same distance that 1 + x would have
       from the centre. Forming 1 + x would drop the low bits of a small x. For x = 0.3, k is 2 and
       s is 0.05: lgamma(1.3) = -0.10817, and adding -log 0.3 = 1.20397 gives 1.09580. */
    double cell = lgamma_cell(k, x - k * 0.125, &cell_lo);
    double log_hi = __elf2bas_log_kernel(x, &log_lo);
    return dd_add(cell, cell_lo, -log_hi, -log_lo, lo);
}

/* sin(pi b) for 0 <= b <= 1/8 as hi + *lo, to about 2^-65 of it: x = pi b in two parts, and
   x - x^3/6 with the cube and its sixth in two parts; the rest is below 2^-13 of the result. */
static double sin_pi_eighth(double b, double *lo)
{
    double h, l, x, x_lo;
    /* The argument pi b is kept as x + x_lo: l is the product's rounding error, and b * PI_LOW the
       share of pi beyond PI_HIGH. b = 0 passes through and gives 0, which sin_pi uses for a = 1/2. */
    dd_two_product(b, PI_HIGH, &h, &l);
    dd_fast_two_sum(h, l + b * PI_LOW, &x, &x_lo);
    double z, z_error, cube, cube_error, third, third_error;
    dd_two_product(x, x, &z, &z_error);
    dd_two_product(z, x, &cube, &cube_error);
    /* x^3 is (z + z_error) * x, and the second dd_two_product covers z * x alone, so the error of
       the square is added here, times x. */
    cube_error += z_error * x;
    /* Despite its name, third receives x^3/6. Its correction then has two sources: the missing
       part of 1/6 and the low part of the cube. */
    dd_two_product(cube, SIXTH, &third, &third_error);
    third_error += cube * SIXTH_LOW + cube_error * SIXTH;
    const double *c = elf2bas_sine_coefficients;
    /* This is the series from x^5 to x^15. c[0] is skipped because the cubic term has just been
       formed more exactly; plain double is enough for the rest, since x is at most pi/8, about
       0.39. */
    double rest = x * z * z * (c[1] + z * (c[2] + z * (c[3] + z * (c[4] + z * (c[5] + z * c[6])))));
    double sum, sum_error, r;
    /* x leads, as dd_fast_two_sum requires: at x = pi/8 the subtracted sixth of the cube is about
       0.010 against 0.393. */
    dd_fast_two_sum(x, -third, &sum, &sum_error);
    /* third_error is subtracted because third was. x_lo shifts the argument, which changes the
       sine by x_lo cos x, and 1 - z/2 is a sufficient cosine for so small a factor. */
    dd_fast_two_sum(sum, sum_error - third_error + x_lo * (1.0 - 0.5 * z) + rest, &r, lo);
    return r;
}

/* 1 - 2 (s + s_lo)^2 as hi + *lo: the cosine of twice the angle whose sine is s. */
static double cos_from_half_sine(double s, double s_lo, double *lo)
{
    double sq, sq_error, one, one_error, r;
    dd_two_product(s, s, &sq, &sq_error);
    dd_two_sum(1.0, -2.0 * sq, &one, &one_error);
    /* (s + s_lo)^2 is sq + sq_error + 2 s s_lo, and the factor -2 gives the two corrections;
       s_lo^2 is too small to matter. The callers' s is at most sin(pi/8) = 0.3827, so the result
       stays above 0.7 and the subtraction from 1 does not cancel. */
    dd_fast_two_sum(one, one_error - 2.0 * sq_error - 4.0 * s * s_lo, &r, lo);
    return r;
}

/* sin(pi a) for 0 < a <= 1/2 as hi + *lo, from sines of arguments up to pi/8 only: beyond 1/4
   as cos(pi (1/2 - a)), between 1/8 and 1/4 as 2 sin(pi a/2) cos(pi a/2). */
static double sin_pi(double a, double *lo)
{
    double s_lo, c_lo;
    if (a <= 0.125)
        return sin_pi_eighth(a, lo);
    if (a > 0.25) {
        /* Half of pi (1/2 - a) is at most pi/8, inside the kernel's range. For a = 0.4 the
           argument is 0.05, s = 0.15643, and 1 - 2 s^2 = 0.95106 = sin(0.4 pi). */
        double s = sin_pi_eighth((0.5 - a) * 0.5, &s_lo); /* exact */
        return cos_from_half_sine(s, s_lo, lo);
    }
    /* For a = 0.2, s = sin(0.1 pi) = 0.30902 and q = sin(0.05 pi) = 0.15643, which gives c =
       0.95106; 2 s c = 0.58779 = sin(0.2 pi). Both arguments are exact, being a divided by a power
       of two. */
    double s = sin_pi_eighth(a * 0.5, &s_lo);
    double q = sin_pi_eighth(a * 0.25, &c_lo);
    /* c_lo has two uses: it enters the call by value as q's low part, and on return holds the low
       part of the cosine, which the correction below needs. */
    double c = cos_from_half_sine(q, c_lo, &c_lo);
    double p, p_error, r;
    dd_two_product(s, c, &p, &p_error);
    /* Doubling is exact, so the factor 2 is applied to the product and its corrections without
       another error. The product of the two low parts is left out. */
    dd_fast_two_sum(2.0 * p, 2.0 * (p_error + s * c_lo + s_lo * c), &r, lo);
    return r;
}

/* The sign of gamma(-y) for a non-integer y below 2^52: negative where floor(y) is even. The
   nearest integer of y is in the last bit of y + 2^52. */
static inline int gamma_negative_sign(double y)
{
    double shifted = y + TWO_TO_52;
    /* r is the signed distance from the nearest integer. A positive r means that this integer is
       the floor; otherwise the floor is one less and its parity flips. An integer y would give r =
       0 and be taken for the second case, so poles must be excluded first. */
    double r = y - (shifted - TWO_TO_52);
    int nearest_odd = (int)(m64_bits(shifted) & 1);
    int floor_odd = r > 0 ? nearest_odd : !nearest_odd;
    /* For y = 0.3 the nearest integer is 0 and r > 0, so the floor is even and gamma(-0.3)
       negative. For y = 1.7 the nearest is 2 and r = -0.3, so the floor 1 is odd and gamma(-1.7)
       positive. */
    return floor_odd ? 1 : -1;
}

/* lgamma(x) within the window of the zero z of the row: (x - z) times the series, x - z in
   two parts (x - z_hi is exact), so that the result keeps its relative precision. */
static double lgamma_near_zero(const double *row, double x, double *lo)
{
    /* x is close enough to row[0] for this difference to be exact. The rest of the zero, row[1],
       is taken off next: for x equal to row[0] the difference is 0, and the result is then the
       slope times -row[1], about 1.7e-16 for the first row, and not 0. */
    double t = x - row[0];
    double t_hi, t_lo;
    dd_two_sum(t, -row[1], &t_hi, &t_lo);
    double p = row[20];
    /* The coefficients of the square and up start at row[5]; t_hi alone serves for them, as t_lo
       matters only in the linear term. */
    for (int i = 19; i >= 5; --i)
        p = p * t_hi + row[i];
    double lead, lead_error;
    dd_two_product(row[3], t_hi, &lead, &lead_error);
    double h;
    /* The slope's product leads. Its rounding error, the low part of the distance and the low part
       of the slope are each as small as the last bits of the result, which is why they are added
       explicitly. */
    dd_fast_two_sum(lead, lead_error + row[3] * t_lo + row[4] * t_hi + t_hi * t_hi * p, &h, lo);
    return h;
}

/* lgamma of a finite x that is not a pole, as hi + *lo, and the sign of gamma(x). */
static double lgamma_parts(double x, double *lo, int *sign)
{
    *sign = 1;
    /* x = 0 must not come here: it would pass as a negative number and ask for the logarithm of 0.
       Both public callers remove zeros and the other poles first. */
    if (x > 0)
        return lgamma_positive(x, lo);
    double y = -x;
    /* Here gamma(x) is 1/x to double precision, hence the negative sign. tgamma answers such x by
       itself, so this branch serves lgamma and lgamma_r. */
    if (y < 0x1p-56) {
        /* -log|x|: gamma's constant term is below 2^-56 of 1/x. */
        *sign = -1;
        double log_lo;
        double log_hi = __elf2bas_log_kernel(y, &log_lo);
        *lo = -log_lo;
        return -log_hi;
    }
    *sign = gamma_negative_sign(y);
    double nearest = (y + TWO_TO_52) - TWO_TO_52;
    /* The subtraction is exact, so the closeness of x to a pole survives in r. r lies in [-1/2,
       1/2] and is not 0, because integers were removed as poles. */
    double r = y - nearest;
    if (y > 2.0 && y < 18.0) {
        /* n is the floor of y, from 2 to 17, and its two zeros are rows 2(n - 2) and the next, 0
           to 31 in all. For x = -2.7 the nearest integer is 3 and r = -0.3, so n = 2 and rows 0
           and 1 are tried. Outside both windows control falls through to the reflection. */
        int n = (int)nearest - (r < 0);
        for (int j = 2 * (n - 2); j < 2 * (n - 1); ++j) {
            double t = x - lgamma_zeros[j][0];
            if (t <= lgamma_zeros[j][2] && -t <= lgamma_zeros[j][2])
                return lgamma_near_zero(lgamma_zeros[j], x, lo);
        }
    }
    double s_lo, q, q_error, log_lo, lg_lo;
    /* |sin(pi x)| depends only on the distance to the nearest integer, so |r| in (0, 1/2] is
       enough. For x = -1.5: s = 1, y s = 1.5, and log pi - log 1.5 - lgamma(1.5) = 1.14473 -
       0.40547 + 0.12078 = 0.86005, the logarithm of gamma(-1.5) = 2.36327. */
    double s = sin_pi(r > 0 ? r : -r, &s_lo);
    dd_two_product(y, s, &q, &q_error);
    double q_hi, q_lo;
    /* log_dd divides the low part by the high one and drops the square of the quotient, so the
       product is renormalised before it goes there. */
    dd_fast_two_sum(q, q_error + y * s_lo, &q_hi, &q_lo);
    double log_hi = log_dd(q_hi, q_lo, &log_lo);
    double lg = lgamma_positive(y, &lg_lo);
    double a_lo;
    /* The subtraction is done in two dd_add steps, each with its low parts negated along with the
       leading ones. The three terms can cancel, and with plain additions the rounding errors would
       remain as the visible result. */
    double a = dd_add(LOG_PI, LOG_PI_LOW, -log_hi, -log_lo, &a_lo);
    return dd_add(a, a_lo, -lg, -lg_lo, lo);
}

/* A pole or a value that the parts do not take: NaN, infinities, non-positive integers. */
static inline int lgamma_is_pole(double x)
{
    if (x > 0)
        return 0;
    double y = -x;
    /* Doubles from 2^52 up have no fraction, so that test comes first and keeps y within the range
       where adding 2^52 rounds to an integer. Both zeros count as poles, since 0 is left unchanged
       by the round trip. Infinities and NaN are handled by the callers beforehand. */
    return y >= TWO_TO_52 || (y + TWO_TO_52) - TWO_TO_52 == y;
}

double (lgamma_r)(double x, int *sign)
{
    uint64_t bits = m64_bits(x);
    *sign = 1;
    /* An exponent field of all ones means NaN or an infinity. Both infinities give +infinity, and
       *sign stays 1 for them and for NaN, so the caller finds it set on every path. */
    if ((bits & M64_EXPONENT) == M64_EXPONENT) {
        if (bits & M64_FRACTION)
            return m64_value(M64_NAN);
        return INFINITY;
    }
    if (lgamma_is_pole(x)) {
        /* gamma goes to -infinity on the negative side of 0, hence -1 for -0.0. At the negative
           integers the two sides have opposite signs, and *sign keeps 1. */
        if (x == 0 && (bits & M64_SIGN))
            *sign = -1;
        return INFINITY;
    }
    double lo;
    double hi = lgamma_parts(x, &lo, sign);
    /* The pair is rounded to one double only here. */
    return hi + lo;
}

double (lgamma)(double x)
{
    int sign;
    /* The sign goes to a local variable and is dropped, so no shared state is written. */
    return (lgamma_r)(x, &sign);
}

double (tgamma)(double x)
{
    uint64_t bits = m64_bits(x);
    if ((bits & M64_EXPONENT) == M64_EXPONENT) {
        /* gamma has no limit at -infinity, so that joins NaN; +infinity is returned as it is. */
        if (bits & M64_FRACTION || (bits & M64_SIGN))
            return m64_value(M64_NAN);
        return x;
    }
    /* This precedes the pole test, which would turn a zero into NaN. The division gives an
       infinity with the zero's sign. */
    if (x == 0)
        return 1.0 / x;
    if (lgamma_is_pole(x))
        return m64_value(M64_NAN);
    /* For the smallest subnormal x the quotient overflows to an infinity of the right sign, as
       gamma itself would. */
    if (x > 0 ? x < 0x1p-56 : x > -0x1p-56)
        return 1.0 / x; /* gamma's constant term is below 2^-56 of 1/x */
    /* gamma(172) = 171! is about 1.2e309, beyond the largest double. Arguments between the true
       limit, near 171.6, and 172 are caught by the test of hi further down. */
    if (x > 172.0)
        return INFINITY;
    /* The result is a zero that keeps gamma's sign: for x = -190.5 the floor of 190.5 is even, so
       -0.0. Integers have already been returned as NaN, as gamma_negative_sign requires. */
    if (x < -190.0) /* below half the smallest subnormal */
        return gamma_negative_sign(-x) < 0 ? -0.0 : 0.0;
    int sign;
    double lo;
    double hi = lgamma_parts(x, &lo, &sign);
    double y;
    /* The bounds keep hi inside the exponential kernel's domain. Between EXP_UNDERFLOW and
       EXP_NORMAL the result may be subnormal, and the null lo leaves its single rounding to the
       kernel; adding a low part afterwards could round a second time. */
    if (hi > EXP_OVERFLOW)
        y = INFINITY;
    else if (hi < EXP_UNDERFLOW)
        y = 0.0;
    else if (hi < EXP_NORMAL)
        y = __elf2bas_exp_kernel(hi, lo, 0);
    else {
        double exp_lo;
        /* Passing a pointer also selects the more exact polynomial in exp_finish. At the ends of
           the range, where its scale is below -1010 or above 1022, exp_finish stores 0 in the low
           part and the addition changes nothing. */
        double e = __elf2bas_exp_kernel(hi, lo, &exp_lo);
        y = e + exp_lo;
    }
    /* The exponential gives the magnitude only. Negating at the end also turns an underflowed
       result into -0.0 where gamma is negative. */
    return sign < 0 ? -y : y;
}

/* The conversion to float handles the narrower range: tgammaf(36) is 35!, about 1.0e40, which
   becomes infinity, while tgammaf(35), about 3.0e38, still fits. The parentheses around the names
   keep a function-like macro from being expanded in their place. */
float (tgammaf)(float x) { return (float)(tgamma)((double)x); }
float (lgammaf)(float x) { return (float)(lgamma)((double)x); }
/* sign is passed straight through, so it must point to a writable int, as for lgamma_r. */
float (lgammaf_r)(float x, int *sign) { return (float)(lgamma_r)((double)x, sign); }
