/*
 * <inttypes.h> for blocks: the printf and scanf conversions of <stdint.h>'s types, and the
 * greatest-width integer functions.
 *
 * Which type stands behind int32_t differs between compilers of the same 32-bit processor:
 * arm-none-eabi-gcc makes it long, mipsel-linux-gnu-gcc int (and a 64-bit host makes int64_t
 * long). Each length modifier is therefore derived from the compiler's own predefined limit of
 * the type (gcc's __INT32_MAX__ is 0x7fffffffL where int32_t is long; clang writes it in
 * decimal), so that "%" PRId32 matches int32_t exactly, which -Wformat checks.
 */
#ifndef ELF2BAS_INTTYPES_H
#define ELF2BAS_INTTYPES_H

#include <elf2bas/refused.h>
#include <stdint.h>

/* Gives portable code the right printf and scanf length modifier for each <stdint.h> type and
   declares the greatest-width integer functions. A PRI or SCN macro passes the type's limit
   through two macro layers: the outer one expands the limit, the inner one pastes its spelling
   onto a prefix. With __INT32_MAX__ as 0x7fffffffL, PRId32 becomes ELF2BAS_PRINT_0x7fffffffL, then
   "l" "d", which the compiler joins to "ld". Unsigned conversions look up the signed limit too,
   since both signs share a modifier. A limit spelled in a way the tables lack leaves an undefined
   identifier, so the build stops rather than using a wrong format. */
ELF2BAS_BEGIN_DECLARATIONS

/* ELF2BAS_LENGTH(__X_MAX__) is the length modifier of the type whose limit that is, as a string. */
#define ELF2BAS_LENGTH(limit) ELF2BAS_LENGTH_OF(limit)
#define ELF2BAS_LENGTH_OF(limit) ELF2BAS_LENGTH_##limit
#define ELF2BAS_LENGTH_0x7f "hh"
#define ELF2BAS_LENGTH_0x7fff "h"
#define ELF2BAS_LENGTH_0x7fffffff ""
#define ELF2BAS_LENGTH_0x7fffffffL "l"
#define ELF2BAS_LENGTH_0x7fffffffffffffffL "l"
#define ELF2BAS_LENGTH_0x7fffffffffffffffLL "ll"
/* clang writes the limits in decimal. */
#define ELF2BAS_LENGTH_127 "hh"
#define ELF2BAS_LENGTH_32767 "h"
#define ELF2BAS_LENGTH_2147483647 ""
#define ELF2BAS_LENGTH_2147483647L "l"
#define ELF2BAS_LENGTH_9223372036854775807L "l"
#define ELF2BAS_LENGTH_9223372036854775807LL "ll"

/* printf: a char or short argument arrives as an int, so their PRI modifiers are the int's. */
#define ELF2BAS_PRINT(limit) ELF2BAS_PRINT_OF(limit)
#define ELF2BAS_PRINT_OF(limit) ELF2BAS_PRINT_##limit
#define ELF2BAS_PRINT_0x7f ""
#define ELF2BAS_PRINT_0x7fff ""
#define ELF2BAS_PRINT_0x7fffffff ""
#define ELF2BAS_PRINT_0x7fffffffL "l"
#define ELF2BAS_PRINT_0x7fffffffffffffffL "l"
#define ELF2BAS_PRINT_0x7fffffffffffffffLL "ll"
#define ELF2BAS_PRINT_127 ""
#define ELF2BAS_PRINT_32767 ""
#define ELF2BAS_PRINT_2147483647 ""
#define ELF2BAS_PRINT_2147483647L "l"
#define ELF2BAS_PRINT_9223372036854775807L "l"
#define ELF2BAS_PRINT_9223372036854775807LL "ll"

#define PRId8 ELF2BAS_PRINT(__INT8_MAX__) "d"
#define PRId16 ELF2BAS_PRINT(__INT16_MAX__) "d"
#define PRId32 ELF2BAS_PRINT(__INT32_MAX__) "d"
#define PRId64 ELF2BAS_PRINT(__INT64_MAX__) "d"
#define PRIdLEAST8 ELF2BAS_PRINT(__INT_LEAST8_MAX__) "d"
#define PRIdLEAST16 ELF2BAS_PRINT(__INT_LEAST16_MAX__) "d"
#define PRIdLEAST32 ELF2BAS_PRINT(__INT_LEAST32_MAX__) "d"
#define PRIdLEAST64 ELF2BAS_PRINT(__INT_LEAST64_MAX__) "d"
#define PRIdFAST8 ELF2BAS_PRINT(__INT_FAST8_MAX__) "d"
#define PRIdFAST16 ELF2BAS_PRINT(__INT_FAST16_MAX__) "d"
#define PRIdFAST32 ELF2BAS_PRINT(__INT_FAST32_MAX__) "d"
#define PRIdFAST64 ELF2BAS_PRINT(__INT_FAST64_MAX__) "d"
#define PRIdMAX ELF2BAS_PRINT(__INTMAX_MAX__) "d"
#define PRIdPTR ELF2BAS_PRINT(__INTPTR_MAX__) "d"
#define PRIi8 ELF2BAS_PRINT(__INT8_MAX__) "i"
#define PRIi16 ELF2BAS_PRINT(__INT16_MAX__) "i"
#define PRIi32 ELF2BAS_PRINT(__INT32_MAX__) "i"
#define PRIi64 ELF2BAS_PRINT(__INT64_MAX__) "i"
#define PRIiLEAST8 ELF2BAS_PRINT(__INT_LEAST8_MAX__) "i"
#define PRIiLEAST16 ELF2BAS_PRINT(__INT_LEAST16_MAX__) "i"
#define PRIiLEAST32 ELF2BAS_PRINT(__INT_LEAST32_MAX__) "i"
#define PRIiLEAST64 ELF2BAS_PRINT(__INT_LEAST64_MAX__) "i"
#define PRIiFAST8 ELF2BAS_PRINT(__INT_FAST8_MAX__) "i"
#define PRIiFAST16 ELF2BAS_PRINT(__INT_FAST16_MAX__) "i"
#define PRIiFAST32 ELF2BAS_PRINT(__INT_FAST32_MAX__) "i"
#define PRIiFAST64 ELF2BAS_PRINT(__INT_FAST64_MAX__) "i"
#define PRIiMAX ELF2BAS_PRINT(__INTMAX_MAX__) "i"
#define PRIiPTR ELF2BAS_PRINT(__INTPTR_MAX__) "i"
#define PRIo8 ELF2BAS_PRINT(__INT8_MAX__) "o"
#define PRIo16 ELF2BAS_PRINT(__INT16_MAX__) "o"
#define PRIo32 ELF2BAS_PRINT(__INT32_MAX__) "o"
#define PRIo64 ELF2BAS_PRINT(__INT64_MAX__) "o"
#define PRIoLEAST8 ELF2BAS_PRINT(__INT_LEAST8_MAX__) "o"
#define PRIoLEAST16 ELF2BAS_PRINT(__INT_LEAST16_MAX__) "o"
#define PRIoLEAST32 ELF2BAS_PRINT(__INT_LEAST32_MAX__) "o"
#define PRIoLEAST64 ELF2BAS_PRINT(__INT_LEAST64_MAX__) "o"
#define PRIoFAST8 ELF2BAS_PRINT(__INT_FAST8_MAX__) "o"
#define PRIoFAST16 ELF2BAS_PRINT(__INT_FAST16_MAX__) "o"
#define PRIoFAST32 ELF2BAS_PRINT(__INT_FAST32_MAX__) "o"
#define PRIoFAST64 ELF2BAS_PRINT(__INT_FAST64_MAX__) "o"
#define PRIoMAX ELF2BAS_PRINT(__INTMAX_MAX__) "o"
#define PRIoPTR ELF2BAS_PRINT(__INTPTR_MAX__) "o"
#define PRIu8 ELF2BAS_PRINT(__INT8_MAX__) "u"
#define PRIu16 ELF2BAS_PRINT(__INT16_MAX__) "u"
#define PRIu32 ELF2BAS_PRINT(__INT32_MAX__) "u"
#define PRIu64 ELF2BAS_PRINT(__INT64_MAX__) "u"
#define PRIuLEAST8 ELF2BAS_PRINT(__INT_LEAST8_MAX__) "u"
#define PRIuLEAST16 ELF2BAS_PRINT(__INT_LEAST16_MAX__) "u"
#define PRIuLEAST32 ELF2BAS_PRINT(__INT_LEAST32_MAX__) "u"
#define PRIuLEAST64 ELF2BAS_PRINT(__INT_LEAST64_MAX__) "u"
#define PRIuFAST8 ELF2BAS_PRINT(__INT_FAST8_MAX__) "u"
#define PRIuFAST16 ELF2BAS_PRINT(__INT_FAST16_MAX__) "u"
#define PRIuFAST32 ELF2BAS_PRINT(__INT_FAST32_MAX__) "u"
#define PRIuFAST64 ELF2BAS_PRINT(__INT_FAST64_MAX__) "u"
#define PRIuMAX ELF2BAS_PRINT(__INTMAX_MAX__) "u"
#define PRIuPTR ELF2BAS_PRINT(__INTPTR_MAX__) "u"
#define PRIx8 ELF2BAS_PRINT(__INT8_MAX__) "x"
#define PRIx16 ELF2BAS_PRINT(__INT16_MAX__) "x"
#define PRIx32 ELF2BAS_PRINT(__INT32_MAX__) "x"
#define PRIx64 ELF2BAS_PRINT(__INT64_MAX__) "x"
#define PRIxLEAST8 ELF2BAS_PRINT(__INT_LEAST8_MAX__) "x"
#define PRIxLEAST16 ELF2BAS_PRINT(__INT_LEAST16_MAX__) "x"
#define PRIxLEAST32 ELF2BAS_PRINT(__INT_LEAST32_MAX__) "x"
#define PRIxLEAST64 ELF2BAS_PRINT(__INT_LEAST64_MAX__) "x"
#define PRIxFAST8 ELF2BAS_PRINT(__INT_FAST8_MAX__) "x"
#define PRIxFAST16 ELF2BAS_PRINT(__INT_FAST16_MAX__) "x"
#define PRIxFAST32 ELF2BAS_PRINT(__INT_FAST32_MAX__) "x"
#define PRIxFAST64 ELF2BAS_PRINT(__INT_FAST64_MAX__) "x"
#define PRIxMAX ELF2BAS_PRINT(__INTMAX_MAX__) "x"
#define PRIxPTR ELF2BAS_PRINT(__INTPTR_MAX__) "x"
#define PRIX8 ELF2BAS_PRINT(__INT8_MAX__) "X"
#define PRIX16 ELF2BAS_PRINT(__INT16_MAX__) "X"
#define PRIX32 ELF2BAS_PRINT(__INT32_MAX__) "X"
#define PRIX64 ELF2BAS_PRINT(__INT64_MAX__) "X"
#define PRIXLEAST8 ELF2BAS_PRINT(__INT_LEAST8_MAX__) "X"
#define PRIXLEAST16 ELF2BAS_PRINT(__INT_LEAST16_MAX__) "X"
#define PRIXLEAST32 ELF2BAS_PRINT(__INT_LEAST32_MAX__) "X"
#define PRIXLEAST64 ELF2BAS_PRINT(__INT_LEAST64_MAX__) "X"
#define PRIXFAST8 ELF2BAS_PRINT(__INT_FAST8_MAX__) "X"
#define PRIXFAST16 ELF2BAS_PRINT(__INT_FAST16_MAX__) "X"
#define PRIXFAST32 ELF2BAS_PRINT(__INT_FAST32_MAX__) "X"
#define PRIXFAST64 ELF2BAS_PRINT(__INT_FAST64_MAX__) "X"
#define PRIXMAX ELF2BAS_PRINT(__INTMAX_MAX__) "X"
#define PRIXPTR ELF2BAS_PRINT(__INTPTR_MAX__) "X"

/* scanf: the modifier of the pointed-to type itself. */
#define SCNd8 ELF2BAS_LENGTH(__INT8_MAX__) "d"
#define SCNd16 ELF2BAS_LENGTH(__INT16_MAX__) "d"
#define SCNd32 ELF2BAS_LENGTH(__INT32_MAX__) "d"
#define SCNd64 ELF2BAS_LENGTH(__INT64_MAX__) "d"
#define SCNdLEAST8 ELF2BAS_LENGTH(__INT_LEAST8_MAX__) "d"
#define SCNdLEAST16 ELF2BAS_LENGTH(__INT_LEAST16_MAX__) "d"
#define SCNdLEAST32 ELF2BAS_LENGTH(__INT_LEAST32_MAX__) "d"
#define SCNdLEAST64 ELF2BAS_LENGTH(__INT_LEAST64_MAX__) "d"
#define SCNdFAST8 ELF2BAS_LENGTH(__INT_FAST8_MAX__) "d"
#define SCNdFAST16 ELF2BAS_LENGTH(__INT_FAST16_MAX__) "d"
#define SCNdFAST32 ELF2BAS_LENGTH(__INT_FAST32_MAX__) "d"
#define SCNdFAST64 ELF2BAS_LENGTH(__INT_FAST64_MAX__) "d"
#define SCNdMAX ELF2BAS_LENGTH(__INTMAX_MAX__) "d"
#define SCNdPTR ELF2BAS_LENGTH(__INTPTR_MAX__) "d"
#define SCNi8 ELF2BAS_LENGTH(__INT8_MAX__) "i"
#define SCNi16 ELF2BAS_LENGTH(__INT16_MAX__) "i"
#define SCNi32 ELF2BAS_LENGTH(__INT32_MAX__) "i"
#define SCNi64 ELF2BAS_LENGTH(__INT64_MAX__) "i"
#define SCNiLEAST8 ELF2BAS_LENGTH(__INT_LEAST8_MAX__) "i"
#define SCNiLEAST16 ELF2BAS_LENGTH(__INT_LEAST16_MAX__) "i"
#define SCNiLEAST32 ELF2BAS_LENGTH(__INT_LEAST32_MAX__) "i"
#define SCNiLEAST64 ELF2BAS_LENGTH(__INT_LEAST64_MAX__) "i"
#define SCNiFAST8 ELF2BAS_LENGTH(__INT_FAST8_MAX__) "i"
#define SCNiFAST16 ELF2BAS_LENGTH(__INT_FAST16_MAX__) "i"
#define SCNiFAST32 ELF2BAS_LENGTH(__INT_FAST32_MAX__) "i"
#define SCNiFAST64 ELF2BAS_LENGTH(__INT_FAST64_MAX__) "i"
#define SCNiMAX ELF2BAS_LENGTH(__INTMAX_MAX__) "i"
#define SCNiPTR ELF2BAS_LENGTH(__INTPTR_MAX__) "i"
#define SCNo8 ELF2BAS_LENGTH(__INT8_MAX__) "o"
#define SCNo16 ELF2BAS_LENGTH(__INT16_MAX__) "o"
#define SCNo32 ELF2BAS_LENGTH(__INT32_MAX__) "o"
#define SCNo64 ELF2BAS_LENGTH(__INT64_MAX__) "o"
#define SCNoLEAST8 ELF2BAS_LENGTH(__INT_LEAST8_MAX__) "o"
#define SCNoLEAST16 ELF2BAS_LENGTH(__INT_LEAST16_MAX__) "o"
#define SCNoLEAST32 ELF2BAS_LENGTH(__INT_LEAST32_MAX__) "o"
#define SCNoLEAST64 ELF2BAS_LENGTH(__INT_LEAST64_MAX__) "o"
#define SCNoFAST8 ELF2BAS_LENGTH(__INT_FAST8_MAX__) "o"
#define SCNoFAST16 ELF2BAS_LENGTH(__INT_FAST16_MAX__) "o"
#define SCNoFAST32 ELF2BAS_LENGTH(__INT_FAST32_MAX__) "o"
#define SCNoFAST64 ELF2BAS_LENGTH(__INT_FAST64_MAX__) "o"
#define SCNoMAX ELF2BAS_LENGTH(__INTMAX_MAX__) "o"
#define SCNoPTR ELF2BAS_LENGTH(__INTPTR_MAX__) "o"
#define SCNu8 ELF2BAS_LENGTH(__INT8_MAX__) "u"
#define SCNu16 ELF2BAS_LENGTH(__INT16_MAX__) "u"
#define SCNu32 ELF2BAS_LENGTH(__INT32_MAX__) "u"
#define SCNu64 ELF2BAS_LENGTH(__INT64_MAX__) "u"
#define SCNuLEAST8 ELF2BAS_LENGTH(__INT_LEAST8_MAX__) "u"
#define SCNuLEAST16 ELF2BAS_LENGTH(__INT_LEAST16_MAX__) "u"
#define SCNuLEAST32 ELF2BAS_LENGTH(__INT_LEAST32_MAX__) "u"
#define SCNuLEAST64 ELF2BAS_LENGTH(__INT_LEAST64_MAX__) "u"
#define SCNuFAST8 ELF2BAS_LENGTH(__INT_FAST8_MAX__) "u"
#define SCNuFAST16 ELF2BAS_LENGTH(__INT_FAST16_MAX__) "u"
#define SCNuFAST32 ELF2BAS_LENGTH(__INT_FAST32_MAX__) "u"
#define SCNuFAST64 ELF2BAS_LENGTH(__INT_FAST64_MAX__) "u"
#define SCNuMAX ELF2BAS_LENGTH(__INTMAX_MAX__) "u"
#define SCNuPTR ELF2BAS_LENGTH(__INTPTR_MAX__) "u"
#define SCNx8 ELF2BAS_LENGTH(__INT8_MAX__) "x"
#define SCNx16 ELF2BAS_LENGTH(__INT16_MAX__) "x"
#define SCNx32 ELF2BAS_LENGTH(__INT32_MAX__) "x"
#define SCNx64 ELF2BAS_LENGTH(__INT64_MAX__) "x"
#define SCNxLEAST8 ELF2BAS_LENGTH(__INT_LEAST8_MAX__) "x"
#define SCNxLEAST16 ELF2BAS_LENGTH(__INT_LEAST16_MAX__) "x"
#define SCNxLEAST32 ELF2BAS_LENGTH(__INT_LEAST32_MAX__) "x"
#define SCNxLEAST64 ELF2BAS_LENGTH(__INT_LEAST64_MAX__) "x"
#define SCNxFAST8 ELF2BAS_LENGTH(__INT_FAST8_MAX__) "x"
#define SCNxFAST16 ELF2BAS_LENGTH(__INT_FAST16_MAX__) "x"
#define SCNxFAST32 ELF2BAS_LENGTH(__INT_FAST32_MAX__) "x"
#define SCNxFAST64 ELF2BAS_LENGTH(__INT_FAST64_MAX__) "x"
#define SCNxMAX ELF2BAS_LENGTH(__INTMAX_MAX__) "x"
#define SCNxPTR ELF2BAS_LENGTH(__INTPTR_MAX__) "x"

typedef struct {
    /* The quotient, truncated toward zero as C's division operator does it: -7 divided by 2 gives
       -3 here, not -4. C does not fix the order of the two members, so portable code reads them by
       name and does not rely on a positional initialiser. */
    intmax_t quot;
    /* What the truncated division leaves over, so that quot * denominator + rem gives the
       numerator back. It is zero or has the numerator's sign: -7 divided by 2 leaves -1, because
       -3 * 2 - 1 is -7. Code that wants a result from 0 up to the denominator must adjust a
       negative one itself. */
    intmax_t rem;
} imaxdiv_t;

/* The result has the same signed type as the argument, so the most negative intmax_t has no
   absolute value that fits, and C leaves that call undefined. A caller that may meet INTMAX_MIN
   has to test for it first, or negate in uintmax_t instead. */
intmax_t imaxabs(intmax_t value);
/* Both results come back by value in one structure, so nothing is stored between calls and the
   caller owns no memory. For example, imaxdiv(17, -5) gives quot -3 and rem 2. The denominator
   must not be zero, and INTMAX_MIN divided by -1 is also excluded, since its quotient is one more
   than INTMAX_MAX; C defines a result for neither. */
imaxdiv_t imaxdiv(intmax_t numerator, intmax_t denominator);
/* Follows strtol's rules at full width: leading white space and a sign are accepted, and base is 0
   or 2 to 36, where 0 lets the prefix decide, so "0x1Fz" gives 31 with *end at the 'z'. Without
   digits the result is 0 and *end equals text, which is how a caller tells that from a real "0".
   Values out of range give INTMAX_MAX or INTMAX_MIN; as there is no errno, these look the same as
   a text that spells the limit exactly. A null end is allowed when the stopping place does not
   matter. */
intmax_t strtoimax(const char *__restrict text, char **__restrict end, int base);
/* The unsigned counterpart, with the same handling of base and end, but too large a value gives
   UINTMAX_MAX. A minus sign is accepted and negates the result in the unsigned type, so "-1" also
   gives UINTMAX_MAX. A caller that wants to reject negative input must look for the sign in the
   text before converting. */
uintmax_t strtoumax(const char *__restrict text, char **__restrict end, int base);
/* Declared only so that a use is answered with a message naming the replacement, rather than with
   a bare complaint about an unknown function. The message is made of adjacent string literals, so
   ELF2BAS_NO_WIDE has to expand to a literal as well. __WCHAR_TYPE__ is the compiler's own
   predefined name, so the prototype needs no header that defines wchar_t. */
intmax_t wcstoimax(const __WCHAR_TYPE__ *__restrict text, __WCHAR_TYPE__ **__restrict end, int base)
    ELF2BAS_REFUSED("wcstoimax: " ELF2BAS_NO_WIDE "use strtoimax on char strings (UTF-8)");
/* Refused in the same way as its signed partner, but with its own text, because the advice must
   name the function of matching signedness: strtoimax would cut values above INTMAX_MAX down to
   that limit. */
uintmax_t wcstoumax(const __WCHAR_TYPE__ *__restrict text, __WCHAR_TYPE__ **__restrict end, int base)
    ELF2BAS_REFUSED("wcstoumax: " ELF2BAS_NO_WIDE "use strtoumax on char strings (UTF-8)");

/* Pairs with ELF2BAS_BEGIN_DECLARATIONS near the top, and both come from elf2bas/refused.h. A new
   prototype belongs between the two; the format macros are handled by the preprocessor and do not
   depend on their position relative to the pair. */
ELF2BAS_END_DECLARATIONS

#endif
