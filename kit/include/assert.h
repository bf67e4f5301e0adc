/*
 * <assert.h> for blocks.
 *
 * A block has nowhere to print a message and no program to end: it runs inside the
 * interpreter. A failed assert therefore stops the processor right there, on an undefined
 * instruction (ARM: udf) or a trap instruction (MIPS: teq or tnei), which is what gcc makes of
 * __builtin_trap. The processor takes an exception at the assert, and an emulator sees it
 * fault there: a defined, visible stop, never a silent wrong result carried on.
 * The kit's toolchain files define NDEBUG by default, and then assert is ((void)0) as the C
 * standard says; leave NDEBUG undefined to keep the checks while testing a block.
 * Like the C library's, this header may be included again after NDEBUG changes.
 */
#undef assert
#ifdef NDEBUG
#define assert(condition) ((void)0)
#else
#define assert(condition) ((condition) ? (void)0 : __builtin_trap())
#endif

#if !defined(__cplusplus) && defined(__STDC_VERSION__) && __STDC_VERSION__ >= 201112L && \
    __STDC_VERSION__ < 202311L && !defined(static_assert)
#define static_assert _Static_assert
#endif
