/*
 * <limits.h> for blocks: gcc's own.
 *
 * gcc's limits.h defines every limit itself and then, for a hosted system, includes the C
 * library's limits.h below it in the search path. A block has no C library, and the MIPS
 * compiler's C library headers do not even compile for soft-float code. This file stands
 * either side of gcc's: found before it, it tells gcc's that the C library's part is done
 * (_LIBC_LIMITS_H_, the name gcc's header asks for) and includes gcc's; found after it, as the
 * C library's would be, it adds nothing.
 */
#ifndef _GCC_LIMITS_H_
#ifndef _LIBC_LIMITS_H_
#define _LIBC_LIMITS_H_
#endif
#include_next <limits.h>
#endif
