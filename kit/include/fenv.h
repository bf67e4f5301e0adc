/*
 * <fenv.h> for blocks: the floating-point environment of a block is round to nearest, and no
 * exception flags are kept (FE_ALL_EXCEPT is 0, as C allows): MM+'s soft float has none, and
 * the CMM2's FPU status belongs to the interpreter, which a block leaves as it found it.
 * Asking for another rounding direction fails, as C says it does where a direction is not
 * supported; everything else succeeds and does nothing.
 */
#ifndef ELF2BAS_FENV_H
#define ELF2BAS_FENV_H

typedef unsigned int fenv_t;
typedef unsigned int fexcept_t;

#define FE_ALL_EXCEPT 0
#define FE_TONEAREST 0
#define FE_DFL_ENV ((const fenv_t *)0)

static inline int feclearexcept(int excepts) { return excepts != 0; }
static inline int fegetexceptflag(fexcept_t *flags, int excepts) { (void)excepts; *flags = 0; return 0; }
static inline int feraiseexcept(int excepts) { return excepts != 0; }
static inline int fesetexceptflag(const fexcept_t *flags, int excepts) { (void)flags; return excepts != 0; }
static inline int fetestexcept(int excepts) { (void)excepts; return 0; }
static inline int fegetround(void) { return FE_TONEAREST; }
static inline int fesetround(int round) { return round != FE_TONEAREST; }
static inline int fegetenv(fenv_t *environment) { *environment = 0; return 0; }
static inline int feholdexcept(fenv_t *environment) { *environment = 0; return 0; }
static inline int fesetenv(const fenv_t *environment) { (void)environment; return 0; }
static inline int feupdateenv(const fenv_t *environment) { (void)environment; return 0; }

#endif
