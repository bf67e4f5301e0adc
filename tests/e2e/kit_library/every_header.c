/* Every header of the kit's C library in one block, with a little of what each defines: a
   portable C file gets past its includes and builds, at every optimisation. */
#include <alloca.h>
#include <assert.h>
#include <complex.h>
#include <ctype.h>
#include <endian.h>
#include <errno.h>
#include <fenv.h>
#include <float.h>
#include <inttypes.h>
#include <iso646.h>
#include <limits.h>
#include <locale.h>
#include <memory.h>
#include <setjmp.h>
#include <signal.h>
#include <stdalign.h>
#include <stdarg.h>
#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <stdnoreturn.h>
#include <string.h>
#include <strings.h>
#include <sys/types.h>
#include <time.h>
#include <uchar.h>
#include <wchar.h>
#include <wctype.h>

static_assert(sizeof(int32_t) == 4 && alignof(int64_t) == 8, "the integer types of the targets");

/* Never called, so the link drops it; compiled with -Wall -Werror, it holds each <inttypes.h>
   macro against its type, which differs between the targets' compilers. */
void formats(char *line, size_t size, int32_t a, int64_t b, int_fast8_t c, uint_least16_t d, intptr_t e,
             intmax_t f, uint_fast32_t g)
{
    snprintf(line, size, "%" PRId32 "%" PRIi64 "%" PRIdFAST8 "%" PRIuLEAST16 "%" PRIxPTR "%" PRIdMAX
                         "%" PRIXFAST32,
             a, b, c, d, e, f, g);
    sscanf(line, "%" SCNd32 "%" SCNi64 "%" SCNdFAST8 "%" SCNuLEAST16 "%" SCNxPTR "%" SCNdMAX "%" SCNxFAST32,
           &a, &b, &c, &d, &e, &f, &g);
}

long long main(long long *value, char *text)
{
    char line[32];
    int32_t small = (int32_t)*value;
    strcpy(line, PRId32 PRIx64 SCNdFAST8);
    line[0] = (char)('0' + small % 8);
    bool same = strcasecmp(line, text) == 0 and isdigit((unsigned char)line[0]);
    ssize_t length = (ssize_t)strnlen(line, sizeof line);
    return length + same + EDOM + (long long)htole32((uint32_t)INT_MAX) + (FE_ALL_EXCEPT == 0) +
           (long long)DBL_DIG + (long long)(creal(CMPLX(1.0, 2.0)) + 0.5) + (long long)towlower(L'A') +
           (long long)difftime(2, 1) + ((time_t)0 < (time_t)-1);
}
