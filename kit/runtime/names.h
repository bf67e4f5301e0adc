/*
 * The runtime's public names, and the names they take in the host tests.
 *
 * The runtime is tested on the host against the host's own C library and arithmetic, in one
 * program with them: there every public name gets the prefix elf2bas_host_, so that the two
 * never meet. A block build defines nothing and keeps the names the compiler calls.
 * Every runtime source includes this file first, before any header.
 */
#ifndef ELF2BAS_RUNTIME_NAMES_H
#define ELF2BAS_RUNTIME_NAMES_H

#ifdef ELF2BAS_RUNTIME_HOST_NAMES
/* 64-bit integer helpers, MIPS names */
#define __divdi3 elf2bas_host___divdi3
#define __moddi3 elf2bas_host___moddi3
#define __udivdi3 elf2bas_host___udivdi3
#define __umoddi3 elf2bas_host___umoddi3
#define __ashldi3 elf2bas_host___ashldi3
#define __ashrdi3 elf2bas_host___ashrdi3
#define __lshrdi3 elf2bas_host___lshrdi3
#define __elf2bas_udivmod elf2bas_host___elf2bas_udivmod
#define __elf2bas_divmod elf2bas_host___elf2bas_divmod
/* bit counting */
#define __popcountsi2 elf2bas_host___popcountsi2
#define __popcountdi2 elf2bas_host___popcountdi2
#define __paritysi2 elf2bas_host___paritysi2
#define __paritydi2 elf2bas_host___paritydi2
#define __ctzsi2 elf2bas_host___ctzsi2
#define __ctzdi2 elf2bas_host___ctzdi2
#define __clzsi2 elf2bas_host___clzsi2
#define __clzdi2 elf2bas_host___clzdi2
#define __ffssi2 elf2bas_host___ffssi2
#define __ffsdi2 elf2bas_host___ffsdi2
#define __bswapsi2 elf2bas_host___bswapsi2
#define __bswapdi2 elf2bas_host___bswapdi2
/* floating point, gcc's soft-float names */
#define __addsf3 elf2bas_host___addsf3
#define __subsf3 elf2bas_host___subsf3
#define __mulsf3 elf2bas_host___mulsf3
#define __divsf3 elf2bas_host___divsf3
#define __negsf2 elf2bas_host___negsf2
#define __adddf3 elf2bas_host___adddf3
#define __subdf3 elf2bas_host___subdf3
#define __muldf3 elf2bas_host___muldf3
#define __divdf3 elf2bas_host___divdf3
#define __negdf2 elf2bas_host___negdf2
#define __eqsf2 elf2bas_host___eqsf2
#define __nesf2 elf2bas_host___nesf2
#define __ltsf2 elf2bas_host___ltsf2
#define __lesf2 elf2bas_host___lesf2
#define __gtsf2 elf2bas_host___gtsf2
#define __gesf2 elf2bas_host___gesf2
#define __unordsf2 elf2bas_host___unordsf2
#define __eqdf2 elf2bas_host___eqdf2
#define __nedf2 elf2bas_host___nedf2
#define __ltdf2 elf2bas_host___ltdf2
#define __ledf2 elf2bas_host___ledf2
#define __gtdf2 elf2bas_host___gtdf2
#define __gedf2 elf2bas_host___gedf2
#define __unorddf2 elf2bas_host___unorddf2
#define __fixsfsi elf2bas_host___fixsfsi
#define __fixdfsi elf2bas_host___fixdfsi
#define __fixsfdi elf2bas_host___fixsfdi
#define __fixdfdi elf2bas_host___fixdfdi
#define __fixunssfsi elf2bas_host___fixunssfsi
#define __fixunsdfsi elf2bas_host___fixunsdfsi
#define __fixunssfdi elf2bas_host___fixunssfdi
#define __fixunsdfdi elf2bas_host___fixunsdfdi
#define __floatsisf elf2bas_host___floatsisf
#define __floatsidf elf2bas_host___floatsidf
#define __floatdisf elf2bas_host___floatdisf
#define __floatdidf elf2bas_host___floatdidf
#define __floatunsisf elf2bas_host___floatunsisf
#define __floatunsidf elf2bas_host___floatunsidf
#define __floatundisf elf2bas_host___floatundisf
#define __floatundidf elf2bas_host___floatundidf
#define __extendsfdf2 elf2bas_host___extendsfdf2
#define __truncdfsf2 elf2bas_host___truncdfsf2
#define __powisf2 elf2bas_host___powisf2
#define __powidf2 elf2bas_host___powidf2
/* ARM run-time ABI names of the conversions the FPU does not do (plain C, so tested too) */
#define __aeabi_f2lz elf2bas_host___aeabi_f2lz
#define __aeabi_f2ulz elf2bas_host___aeabi_f2ulz
#define __aeabi_d2lz elf2bas_host___aeabi_d2lz
#define __aeabi_d2ulz elf2bas_host___aeabi_d2ulz
#define __aeabi_l2f elf2bas_host___aeabi_l2f
#define __aeabi_ul2f elf2bas_host___aeabi_ul2f
#define __aeabi_l2d elf2bas_host___aeabi_l2d
#define __aeabi_ul2d elf2bas_host___aeabi_ul2d

/* Each family of the C library lists the host names of its own functions beside them. */
#include "stdio/names.h"
#include "stdlib/names.h"
#include "string/names.h"
#include "setjmp/names.h"
#include "math/names.h"
#include "inttypes/names.h"
#include "time/names.h"
#endif

#endif
