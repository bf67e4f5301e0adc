/*
 * <stdlib.h> for blocks: number conversion, sorting and searching, integer arithmetic and a
 * random generator whose state the caller keeps. A block has no heap, no environment and no
 * program to end: the interpreter owns the memory and the program's end. Those functions are
 * declared so that a file including them builds, and a call that survives optimisation fails
 * the build naming the way out (elf2bas/refused.h).
 */
#ifndef ELF2BAS_STDLIB_H
#define ELF2BAS_STDLIB_H

#include <elf2bas/refused.h>
#include <stddef.h>

ELF2BAS_BEGIN_DECLARATIONS

typedef struct {
    int quot;
    int rem;
} div_t;
typedef struct {
    long quot;
    long rem;
} ldiv_t;
typedef struct {
    long long quot;
    long long rem;
} lldiv_t;

#define EXIT_SUCCESS 0
#define EXIT_FAILURE 1
/* rand_r's results lie in 0 .. RAND_MAX. */
#define RAND_MAX 0x7fffffff
/* The C locale's characters are single bytes. */
#define MB_CUR_MAX ((size_t)1)

int abs(int value);
long labs(long value);
long long llabs(long long value);
div_t div(int numerator, int denominator);
ldiv_t ldiv(long numerator, long denominator);
lldiv_t lldiv(long long numerator, long long denominator);

/* Number parsing. */
int atoi(const char *text);
long atol(const char *text);
long long atoll(const char *text);
double atof(const char *text);
long strtol(const char *__restrict text, char **__restrict end, int base);
unsigned long strtoul(const char *__restrict text, char **__restrict end, int base);
long long strtoll(const char *__restrict text, char **__restrict end, int base);
unsigned long long strtoull(const char *__restrict text, char **__restrict end, int base);
double strtod(const char *__restrict text, char **__restrict end);
float strtof(const char *__restrict text, char **__restrict end);
long double strtold(const char *__restrict text, char **__restrict end);

/* Sorting and searching, in place: no memory but the stack, no recursion deeper than log n. */
void qsort(void *base, size_t count, size_t size, int (*compare)(const void *, const void *));
void *bsearch(const void *key, const void *base, size_t count, size_t size,
              int (*compare)(const void *, const void *));

/* A random generator whose state is the caller's: the seed it is handed, updated each call. */
int rand_r(unsigned int *seed);
int rand(void) ELF2BAS_REFUSED("rand: " ELF2BAS_KEEPS_STATE "use rand_r with a seed the program passes");
void srand(unsigned int seed)
    ELF2BAS_REFUSED("srand: rand " ELF2BAS_KEEPS_STATE "use rand_r with a seed the program passes");

/* The heap. */
void *malloc(size_t size) ELF2BAS_REFUSED("malloc: " ELF2BAS_NO_HEAP ELF2BAS_HEAP_WAY);
void *calloc(size_t count, size_t size) ELF2BAS_REFUSED("calloc: " ELF2BAS_NO_HEAP ELF2BAS_HEAP_WAY);
void *realloc(void *memory, size_t size) ELF2BAS_REFUSED("realloc: " ELF2BAS_NO_HEAP ELF2BAS_HEAP_WAY);
void *aligned_alloc(size_t alignment, size_t size)
    ELF2BAS_REFUSED("aligned_alloc: " ELF2BAS_NO_HEAP ELF2BAS_HEAP_WAY);
void free(void *memory) ELF2BAS_REFUSED("free: " ELF2BAS_NO_HEAP ELF2BAS_HEAP_WAY);

/* The program's end. abort stops the processor where it is called, as a failed assert does
   (<assert.h>): a defined, visible stop. */
#if defined(__GNUC__)
__attribute__((__noreturn__))
#endif
void abort(void);
void exit(int status) ELF2BAS_REFUSED("exit: " ELF2BAS_NO_END ELF2BAS_RETURN_WAY);
void _Exit(int status) ELF2BAS_REFUSED("_Exit: " ELF2BAS_NO_END ELF2BAS_RETURN_WAY);
void quick_exit(int status) ELF2BAS_REFUSED("quick_exit: " ELF2BAS_NO_END ELF2BAS_RETURN_WAY);
int atexit(void (*function)(void)) ELF2BAS_REFUSED("atexit: " ELF2BAS_NO_END ELF2BAS_RETURN_WAY);
int at_quick_exit(void (*function)(void))
    ELF2BAS_REFUSED("at_quick_exit: " ELF2BAS_NO_END ELF2BAS_RETURN_WAY);

/* The operating system. */
char *getenv(const char *name)
    ELF2BAS_REFUSED("getenv: a block has no environment; pass the setting in as an argument");
int system(const char *command)
    ELF2BAS_REFUSED("system: a block has no operating system; let the BASIC program run the command");

/* Multibyte characters: the C locale's are single bytes, and mblen, mbtowc and wctomb keep a
   shift state between calls. */
int mblen(const char *text, size_t size) ELF2BAS_REFUSED("mblen: " ELF2BAS_KEEPS_STATE ELF2BAS_UTF8_WAY);
int mbtowc(__WCHAR_TYPE__ *__restrict wide, const char *__restrict text, size_t size)
    ELF2BAS_REFUSED("mbtowc: " ELF2BAS_KEEPS_STATE ELF2BAS_UTF8_WAY);
int wctomb(char *text, __WCHAR_TYPE__ wide) ELF2BAS_REFUSED("wctomb: " ELF2BAS_KEEPS_STATE ELF2BAS_UTF8_WAY);
size_t mbstowcs(__WCHAR_TYPE__ *__restrict wide, const char *__restrict text, size_t count)
    ELF2BAS_REFUSED("mbstowcs: " ELF2BAS_NO_WIDE ELF2BAS_UTF8_WAY);
size_t wcstombs(char *__restrict text, const __WCHAR_TYPE__ *__restrict wide, size_t count)
    ELF2BAS_REFUSED("wcstombs: " ELF2BAS_NO_WIDE ELF2BAS_UTF8_WAY);

ELF2BAS_END_DECLARATIONS

#endif
