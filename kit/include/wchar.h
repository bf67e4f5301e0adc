/*
 * <wchar.h> for blocks: the wide character types, so that code naming them compiles. The kit
 * has no wide-character functions: a block's text is char strings (the BASIC program's are
 * bytes), and a call of one fails the build (elf2bas/refused.h).
 */
#ifndef ELF2BAS_WCHAR_H
#define ELF2BAS_WCHAR_H

#include <elf2bas/refused.h>
#include <stdarg.h>
#include <stddef.h>
#include <stdint.h>

/* Supplies the types and signatures of the wide-character library and refuses each function in it.
   Code may therefore hold wchar_t, wint_t and mbstate_t values and pass them about, but not
   process them through these calls. Three types sit behind guards because other headers of the kit
   may define them too, so the order of inclusion does not matter. Each refusal carries the same
   reason and the same way out; only the function's name at the front differs, and it is written
   out by hand, so a copied declaration needs its name changed in both places. */
ELF2BAS_BEGIN_DECLARATIONS

#ifndef ELF2BAS_WINT_DEFINED
#define ELF2BAS_WINT_DEFINED
typedef __WINT_TYPE__ wint_t;
/* The cast gives -1 the type of wint_t; where that type is unsigned, this is its largest value, so
   keep results in a wint_t before comparing. The macro shares the guard of the typedef: a header
   that sets the guard must define both. */
#define WEOF ((wint_t)-1)
#endif
#ifndef ELF2BAS_MBSTATE_DEFINED
#define ELF2BAS_MBSTATE_DEFINED
/* The same struct as in uchar.h, under the same guard. It has no tag, so a second definition in
   one file would be a different type and an error. Change the members in both headers together, or
   the layout will depend on which one is included first. */
typedef struct {
    /* No function here reads or writes the two members. Initialising with {0} clears both, which
       is how portable code sets up the initial state. */
    unsigned int pending;
    unsigned int count;
} mbstate_t;
#endif
#ifndef ELF2BAS_FILE_DEFINED
#define ELF2BAS_FILE_DEFINED
/* Matches the typedef in stdio.h, down to the struct tag, so FILE pointers are the same type
   whichever header comes first. */
typedef struct elf2bas_file FILE;
#endif
/* Needed before wcsftime below. Without it, the struct tm in that parameter list would be a new
   type local to the prototype, and a pointer to the struct of time.h would not match it. No
   members are needed, since only a pointer is passed. */
struct tm;

/* The wide formatting functions carry no format check, unlike those in stdio.h: gcc's check reads
   char format strings, not wchar_t ones. */
int fwprintf(FILE *__restrict stream, const wchar_t *__restrict format, ...)
    ELF2BAS_REFUSED("fwprintf: " ELF2BAS_NO_WIDE ELF2BAS_UTF8_WAY);
int fwscanf(FILE *__restrict stream, const wchar_t *__restrict format, ...)
    ELF2BAS_REFUSED("fwscanf: " ELF2BAS_NO_WIDE ELF2BAS_UTF8_WAY);
/* Takes a size, as snprintf does and sprintf does not. The size counts wide characters, not bytes. */
int swprintf(wchar_t *__restrict buffer, size_t size, const wchar_t *__restrict format, ...)
    ELF2BAS_REFUSED("swprintf: " ELF2BAS_NO_WIDE ELF2BAS_UTF8_WAY);
int swscanf(const wchar_t *__restrict text, const wchar_t *__restrict format, ...)
    ELF2BAS_REFUSED("swscanf: " ELF2BAS_NO_WIDE ELF2BAS_UTF8_WAY);
int vfwprintf(FILE *__restrict stream, const wchar_t *__restrict format, va_list arguments)
    ELF2BAS_REFUSED("vfwprintf: " ELF2BAS_NO_WIDE ELF2BAS_UTF8_WAY);
int vfwscanf(FILE *__restrict stream, const wchar_t *__restrict format, va_list arguments)
    ELF2BAS_REFUSED("vfwscanf: " ELF2BAS_NO_WIDE ELF2BAS_UTF8_WAY);
int vswprintf(wchar_t *__restrict buffer, size_t size, const wchar_t *__restrict format, va_list arguments)
    ELF2BAS_REFUSED("vswprintf: " ELF2BAS_NO_WIDE ELF2BAS_UTF8_WAY);
int vswscanf(const wchar_t *__restrict text, const wchar_t *__restrict format, va_list arguments)
    ELF2BAS_REFUSED("vswscanf: " ELF2BAS_NO_WIDE ELF2BAS_UTF8_WAY);
int vwprintf(const wchar_t *__restrict format, va_list arguments)
    ELF2BAS_REFUSED("vwprintf: " ELF2BAS_NO_WIDE ELF2BAS_UTF8_WAY);
int vwscanf(const wchar_t *__restrict format, va_list arguments)
    ELF2BAS_REFUSED("vwscanf: " ELF2BAS_NO_WIDE ELF2BAS_UTF8_WAY);
int wprintf(const wchar_t *__restrict format, ...)
    ELF2BAS_REFUSED("wprintf: " ELF2BAS_NO_WIDE ELF2BAS_UTF8_WAY);
int wscanf(const wchar_t *__restrict format, ...)
    ELF2BAS_REFUSED("wscanf: " ELF2BAS_NO_WIDE ELF2BAS_UTF8_WAY);
/* Returns wint_t rather than wchar_t, so that WEOF can be told apart from a character. */
wint_t fgetwc(FILE *stream)
    ELF2BAS_REFUSED("fgetwc: " ELF2BAS_NO_WIDE ELF2BAS_UTF8_WAY);
wchar_t *fgetws(wchar_t *__restrict buffer, int size, FILE *__restrict stream)
    ELF2BAS_REFUSED("fgetws: " ELF2BAS_NO_WIDE ELF2BAS_UTF8_WAY);
/* The character goes in as a wchar_t, but the result is a wint_t, because failure is reported as
   WEOF. */
wint_t fputwc(wchar_t c, FILE *stream)
    ELF2BAS_REFUSED("fputwc: " ELF2BAS_NO_WIDE ELF2BAS_UTF8_WAY);
int fputws(const wchar_t *__restrict text, FILE *__restrict stream)
    ELF2BAS_REFUSED("fputws: " ELF2BAS_NO_WIDE ELF2BAS_UTF8_WAY);
int fwide(FILE *stream, int mode)
    ELF2BAS_REFUSED("fwide: " ELF2BAS_NO_WIDE ELF2BAS_UTF8_WAY);
wint_t getwc(FILE *stream)
    ELF2BAS_REFUSED("getwc: " ELF2BAS_NO_WIDE ELF2BAS_UTF8_WAY);
wint_t getwchar(void)
    ELF2BAS_REFUSED("getwchar: " ELF2BAS_NO_WIDE ELF2BAS_UTF8_WAY);
wint_t putwc(wchar_t c, FILE *stream)
    ELF2BAS_REFUSED("putwc: " ELF2BAS_NO_WIDE ELF2BAS_UTF8_WAY);
wint_t putwchar(wchar_t c)
    ELF2BAS_REFUSED("putwchar: " ELF2BAS_NO_WIDE ELF2BAS_UTF8_WAY);
/* Takes a wint_t, unlike fputwc, so that a result of fgetwc can be handed straight back, WEOF
   included. */
wint_t ungetwc(wint_t c, FILE *stream)
    ELF2BAS_REFUSED("ungetwc: " ELF2BAS_NO_WIDE ELF2BAS_UTF8_WAY);
/* This and the six conversions after it mirror strtod, strtol and their relatives in stdlib.h,
   which do work on char text. */
double wcstod(const wchar_t *__restrict text, wchar_t **__restrict end)
    ELF2BAS_REFUSED("wcstod: " ELF2BAS_NO_WIDE ELF2BAS_UTF8_WAY);
float wcstof(const wchar_t *__restrict text, wchar_t **__restrict end)
    ELF2BAS_REFUSED("wcstof: " ELF2BAS_NO_WIDE ELF2BAS_UTF8_WAY);
long double wcstold(const wchar_t *__restrict text, wchar_t **__restrict end)
    ELF2BAS_REFUSED("wcstold: " ELF2BAS_NO_WIDE ELF2BAS_UTF8_WAY);
long wcstol(const wchar_t *__restrict text, wchar_t **__restrict end, int base)
    ELF2BAS_REFUSED("wcstol: " ELF2BAS_NO_WIDE ELF2BAS_UTF8_WAY);
long long wcstoll(const wchar_t *__restrict text, wchar_t **__restrict end, int base)
    ELF2BAS_REFUSED("wcstoll: " ELF2BAS_NO_WIDE ELF2BAS_UTF8_WAY);
unsigned long wcstoul(const wchar_t *__restrict text, wchar_t **__restrict end, int base)
    ELF2BAS_REFUSED("wcstoul: " ELF2BAS_NO_WIDE ELF2BAS_UTF8_WAY);
unsigned long long wcstoull(const wchar_t *__restrict text, wchar_t **__restrict end, int base)
    ELF2BAS_REFUSED("wcstoull: " ELF2BAS_NO_WIDE ELF2BAS_UTF8_WAY);
/* The copying, joining and comparing functions from here on have char counterparts in string.h
   that can be called. */
wchar_t *wcscpy(wchar_t *__restrict destination, const wchar_t *__restrict source)
    ELF2BAS_REFUSED("wcscpy: " ELF2BAS_NO_WIDE ELF2BAS_UTF8_WAY);
wchar_t *wcsncpy(wchar_t *__restrict destination, const wchar_t *__restrict source, size_t count)
    ELF2BAS_REFUSED("wcsncpy: " ELF2BAS_NO_WIDE ELF2BAS_UTF8_WAY);
/* The count is in wide characters. When such a call is rewritten with memcpy on wchar_t data,
   multiply it by sizeof(wchar_t): with 4-byte characters, 3 of them are 12 bytes. */
wchar_t *wmemcpy(wchar_t *__restrict destination, const wchar_t *__restrict source, size_t count)
    ELF2BAS_REFUSED("wmemcpy: " ELF2BAS_NO_WIDE ELF2BAS_UTF8_WAY);
/* Has no __restrict, since the two areas may overlap; the counterpart to use is memmove, not
   memcpy. */
wchar_t *wmemmove(wchar_t *destination, const wchar_t *source, size_t count)
    ELF2BAS_REFUSED("wmemmove: " ELF2BAS_NO_WIDE ELF2BAS_UTF8_WAY);
wchar_t *wcscat(wchar_t *__restrict destination, const wchar_t *__restrict source)
    ELF2BAS_REFUSED("wcscat: " ELF2BAS_NO_WIDE ELF2BAS_UTF8_WAY);
wchar_t *wcsncat(wchar_t *__restrict destination, const wchar_t *__restrict source, size_t count)
    ELF2BAS_REFUSED("wcsncat: " ELF2BAS_NO_WIDE ELF2BAS_UTF8_WAY);
int wcscmp(const wchar_t *left, const wchar_t *right)
    ELF2BAS_REFUSED("wcscmp: " ELF2BAS_NO_WIDE ELF2BAS_UTF8_WAY);
int wcscoll(const wchar_t *left, const wchar_t *right)
    ELF2BAS_REFUSED("wcscoll: " ELF2BAS_NO_WIDE ELF2BAS_UTF8_WAY);
int wcsncmp(const wchar_t *left, const wchar_t *right, size_t count)
    ELF2BAS_REFUSED("wcsncmp: " ELF2BAS_NO_WIDE ELF2BAS_UTF8_WAY);
size_t wcsxfrm(wchar_t *__restrict destination, const wchar_t *__restrict source, size_t count)
    ELF2BAS_REFUSED("wcsxfrm: " ELF2BAS_NO_WIDE ELF2BAS_UTF8_WAY);
int wmemcmp(const wchar_t *left, const wchar_t *right, size_t count)
    ELF2BAS_REFUSED("wmemcmp: " ELF2BAS_NO_WIDE ELF2BAS_UTF8_WAY);
/* As in C's strchr, the text comes in as const but the result does not, so the caller must
   remember when the characters may not be written. */
wchar_t *wcschr(const wchar_t *text, wchar_t c)
    ELF2BAS_REFUSED("wcschr: " ELF2BAS_NO_WIDE ELF2BAS_UTF8_WAY);
size_t wcscspn(const wchar_t *text, const wchar_t *rejected)
    ELF2BAS_REFUSED("wcscspn: " ELF2BAS_NO_WIDE ELF2BAS_UTF8_WAY);
wchar_t *wcspbrk(const wchar_t *text, const wchar_t *wanted)
    ELF2BAS_REFUSED("wcspbrk: " ELF2BAS_NO_WIDE ELF2BAS_UTF8_WAY);
wchar_t *wcsrchr(const wchar_t *text, wchar_t c)
    ELF2BAS_REFUSED("wcsrchr: " ELF2BAS_NO_WIDE ELF2BAS_UTF8_WAY);
size_t wcsspn(const wchar_t *text, const wchar_t *accepted)
    ELF2BAS_REFUSED("wcsspn: " ELF2BAS_NO_WIDE ELF2BAS_UTF8_WAY);
wchar_t *wcsstr(const wchar_t *text, const wchar_t *part)
    ELF2BAS_REFUSED("wcsstr: " ELF2BAS_NO_WIDE ELF2BAS_UTF8_WAY);
/* The place is the caller's, as in strtok_r, so it is the wide text that rules this function out
   and not kept state, which is the reason given for strtok. */
wchar_t *wcstok(wchar_t *__restrict text, const wchar_t *__restrict separators, wchar_t **__restrict place)
    ELF2BAS_REFUSED("wcstok: " ELF2BAS_NO_WIDE ELF2BAS_UTF8_WAY);
wchar_t *wmemchr(const wchar_t *memory, wchar_t c, size_t count)
    ELF2BAS_REFUSED("wmemchr: " ELF2BAS_NO_WIDE ELF2BAS_UTF8_WAY);
/* Counts wide characters without the closing zero, so storage for a copy needs one more, times
   sizeof(wchar_t). */
size_t wcslen(const wchar_t *text)
    ELF2BAS_REFUSED("wcslen: " ELF2BAS_NO_WIDE ELF2BAS_UTF8_WAY);
/* Fills whole wide characters. memset is no general replacement, since it repeats a single byte:
   it gives the same result for zero but not for most other values. */
wchar_t *wmemset(wchar_t *destination, wchar_t c, size_t count)
    ELF2BAS_REFUSED("wmemset: " ELF2BAS_NO_WIDE ELF2BAS_UTF8_WAY);
/* Uses the struct tm declared ahead near the top. The narrow strftime in time.h is refused too,
   and its message points to snprintf. */
size_t wcsftime(wchar_t *__restrict buffer, size_t size, const wchar_t *__restrict format, const struct tm *__restrict time)
    ELF2BAS_REFUSED("wcsftime: " ELF2BAS_NO_WIDE ELF2BAS_UTF8_WAY);
wint_t btowc(int c)
    ELF2BAS_REFUSED("btowc: " ELF2BAS_NO_WIDE ELF2BAS_UTF8_WAY);
/* Returns an int so that EOF can mark a character without a single-byte form. EOF itself comes
   from stdio.h, which this header does not include. */
int wctob(wint_t c)
    ELF2BAS_REFUSED("wctob: " ELF2BAS_NO_WIDE ELF2BAS_UTF8_WAY);
int mbsinit(const mbstate_t *state)
    ELF2BAS_REFUSED("mbsinit: " ELF2BAS_NO_WIDE ELF2BAS_UTF8_WAY);
/* The conversion state is a parameter here, whereas mblen in stdlib.h is refused for keeping it
   between calls. */
size_t mbrlen(const char *__restrict text, size_t size, mbstate_t *__restrict state)
    ELF2BAS_REFUSED("mbrlen: " ELF2BAS_NO_WIDE ELF2BAS_UTF8_WAY);
size_t mbrtowc(wchar_t *__restrict wide, const char *__restrict text, size_t size, mbstate_t *__restrict state)
    ELF2BAS_REFUSED("mbrtowc: " ELF2BAS_NO_WIDE ELF2BAS_UTF8_WAY);
size_t wcrtomb(char *__restrict text, wchar_t wide, mbstate_t *__restrict state)
    ELF2BAS_REFUSED("wcrtomb: " ELF2BAS_NO_WIDE ELF2BAS_UTF8_WAY);
/* The source is a pointer to a pointer, because the standard function moves the caller's pointer
   along as it converts. wcsrtombs below does the same in the other direction. */
size_t mbsrtowcs(wchar_t *__restrict wide, const char **__restrict text, size_t count, mbstate_t *__restrict state)
    ELF2BAS_REFUSED("mbsrtowcs: " ELF2BAS_NO_WIDE ELF2BAS_UTF8_WAY);
size_t wcsrtombs(char *__restrict text, const wchar_t **__restrict wide, size_t count, mbstate_t *__restrict state)
    ELF2BAS_REFUSED("wcsrtombs: " ELF2BAS_NO_WIDE ELF2BAS_UTF8_WAY);

/* Closes the pair opened before the types; a new refusal goes above it. */
ELF2BAS_END_DECLARATIONS

#endif
