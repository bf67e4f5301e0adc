/* Calls every function that a block cannot have: each call fails the build with its message. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <errno.h>
#include <signal.h>
#include <locale.h>
#include <time.h>
#include <inttypes.h>
#include <uchar.h>
#include <wctype.h>
#include <wchar.h>

/* This function matters only to the compiler; run for real, its null pointers would be fatal.
   Nearly every argument is a zero cast to the type of its parameter, so the call fits the standard
   prototype and the refusal is not mixed with complaints about wrong types or a wrong number of
   arguments. The cast to void drops the result and also fits functions that return nothing, such
   as free and rewind. Where a header refuses one more function, a call written in the same way
   belongs here. */
void call_everything(int count, ...)
{
    /* The functions that take a va_list, such as vprintf and vswscanf, need a real one: depending
       on the target the type may be a structure or an array, and a zero cannot be cast to either.
       This is why the function is variadic, although nothing here reads an argument from the list. */
    va_list arguments;
    /* va_start is given the last parameter before the dots, so count has to stay there. The three
       streams that follow are no calls: naming them in an expression must be enough for the
       refusal. Functions with a format get the format alone, since their variable part may be
       empty. The casts also need FILE, fpos_t and size_t, so the headers have to declare these
       types even though they refuse the functions that use them. */
    va_start(arguments, count);
    (void)stdin;
    (void)stdout;
    (void)stderr;
    (void)printf((const char *)0);
    (void)vprintf((const char *)0, arguments);
    (void)puts((const char *)0);
    (void)putchar((int)0);
    (void)perror((const char *)0);
    (void)scanf((const char *)0);
    (void)vscanf((const char *)0, arguments);
    (void)getchar();
    (void)gets((char *)0);
    (void)fopen((const char *)0, (const char *)0);
    (void)freopen((const char *)0, (const char *)0, (FILE *)0);
    (void)fclose((FILE *)0);
    (void)fflush((FILE *)0);
    (void)setbuf((FILE *)0, (char *)0);
    (void)setvbuf((FILE *)0, (char *)0, (int)0, (size_t)0);
    (void)fprintf((FILE *)0, (const char *)0);
    (void)vfprintf((FILE *)0, (const char *)0, arguments);
    (void)fscanf((FILE *)0, (const char *)0);
    (void)vfscanf((FILE *)0, (const char *)0, arguments);
    (void)fgetc((FILE *)0);
    (void)getc((FILE *)0);
    (void)fgets((char *)0, (int)0, (FILE *)0);
    (void)ungetc((int)0, (FILE *)0);
    (void)fputc((int)0, (FILE *)0);
    (void)putc((int)0, (FILE *)0);
    (void)fputs((const char *)0, (FILE *)0);
    (void)fread((void *)0, (size_t)0, (size_t)0, (FILE *)0);
    (void)fwrite((const void *)0, (size_t)0, (size_t)0, (FILE *)0);
    (void)fgetpos((FILE *)0, (fpos_t *)0);
    (void)fsetpos((FILE *)0, (const fpos_t *)0);
    (void)fseek((FILE *)0, (long)0, (int)0);
    (void)ftell((FILE *)0);
    (void)rewind((FILE *)0);
    (void)clearerr((FILE *)0);
    (void)feof((FILE *)0);
    (void)ferror((FILE *)0);
    (void)remove((const char *)0);
    (void)rename((const char *)0, (const char *)0);
    (void)tmpfile();
    (void)tmpnam((char *)0);
    (void)rand();
    (void)srand((unsigned int)0);
    (void)malloc((size_t)0);
    (void)calloc((size_t)0, (size_t)0);
    (void)realloc((void *)0, (size_t)0);
    (void)aligned_alloc((size_t)0, (size_t)0);
    (void)free((void *)0);
    (void)exit((int)0);
    (void)_Exit((int)0);
    (void)quick_exit((int)0);
    (void)atexit(0);
    (void)at_quick_exit(0);
    (void)getenv((const char *)0);
    (void)system((const char *)0);
    (void)mblen((const char *)0, (size_t)0);
    (void)mbtowc((__WCHAR_TYPE__ *)0, (const char *)0, (size_t)0);
    (void)wctomb((char *)0, (__WCHAR_TYPE__)0);
    (void)mbstowcs((__WCHAR_TYPE__ *)0, (const char *)0, (size_t)0);
    (void)wcstombs((char *)0, (const __WCHAR_TYPE__ *)0, (size_t)0);
    (void)strtok((char *)0, (const char *)0);
    (void)strdup((const char *)0);
    (void)strndup((const char *)0, (size_t)0);
    /* errno is no function either, so it is tested by an assignment, the way a program would set
       it. This concerns errno itself and not the error numbers: every_header.c uses EDOM from the
       same header in a block that builds. In the signal call below, the plain zeros fit both
       parameters, since a constant 0 converts to an int as well as to a null function pointer;
       atexit and at_quick_exit above rely on the same rule. */
    errno = count;
    (void)signal(0, 0);
    (void)raise((int)0);
    (void)setlocale((int)0, (const char *)0);
    (void)localeconv();
    (void)clock();
    (void)time((time_t *)0);
    (void)timespec_get((struct timespec *)0, (int)0);
    (void)mktime((struct tm *)0);
    (void)gmtime((const time_t *)0);
    (void)localtime((const time_t *)0);
    (void)asctime((const struct tm *)0);
    (void)ctime((const time_t *)0);
    (void)strftime((char *)0, (size_t)0, (const char *)0, (const struct tm *)0);
    (void)wcstoimax((const __WCHAR_TYPE__ *)0, (__WCHAR_TYPE__ **)0, (int)0);
    (void)wcstoumax((const __WCHAR_TYPE__ *)0, (__WCHAR_TYPE__ **)0, (int)0);
    (void)mbrtoc16((char16_t *)0, (const char *)0, (size_t)0, (mbstate_t *)0);
    (void)c16rtomb((char *)0, (char16_t)0, (mbstate_t *)0);
    (void)mbrtoc32((char32_t *)0, (const char *)0, (size_t)0, (mbstate_t *)0);
    (void)c32rtomb((char *)0, (char32_t)0, (mbstate_t *)0);
    (void)wctype((const char *)0);
    (void)iswctype((wint_t)0, (wctype_t)0);
    (void)wctrans((const char *)0);
    (void)towctrans((wint_t)0, (wctrans_t)0);
    (void)fwprintf((FILE *)0, (const wchar_t *)0);
    (void)fwscanf((FILE *)0, (const wchar_t *)0);
    (void)swprintf((wchar_t *)0, (size_t)0, (const wchar_t *)0);
    (void)swscanf((const wchar_t *)0, (const wchar_t *)0);
    (void)vfwprintf((FILE *)0, (const wchar_t *)0, arguments);
    (void)vfwscanf((FILE *)0, (const wchar_t *)0, arguments);
    (void)vswprintf((wchar_t *)0, (size_t)0, (const wchar_t *)0, arguments);
    (void)vswscanf((const wchar_t *)0, (const wchar_t *)0, arguments);
    (void)vwprintf((const wchar_t *)0, arguments);
    (void)vwscanf((const wchar_t *)0, arguments);
    (void)wprintf((const wchar_t *)0);
    (void)wscanf((const wchar_t *)0);
    (void)fgetwc((FILE *)0);
    (void)fgetws((wchar_t *)0, (int)0, (FILE *)0);
    (void)fputwc((wchar_t)0, (FILE *)0);
    (void)fputws((const wchar_t *)0, (FILE *)0);
    (void)fwide((FILE *)0, (int)0);
    (void)getwc((FILE *)0);
    (void)getwchar();
    (void)putwc((wchar_t)0, (FILE *)0);
    (void)putwchar((wchar_t)0);
    (void)ungetwc((wint_t)0, (FILE *)0);
    (void)wcstod((const wchar_t *)0, (wchar_t **)0);
    (void)wcstof((const wchar_t *)0, (wchar_t **)0);
    (void)wcstold((const wchar_t *)0, (wchar_t **)0);
    (void)wcstol((const wchar_t *)0, (wchar_t **)0, (int)0);
    (void)wcstoll((const wchar_t *)0, (wchar_t **)0, (int)0);
    (void)wcstoul((const wchar_t *)0, (wchar_t **)0, (int)0);
    (void)wcstoull((const wchar_t *)0, (wchar_t **)0, (int)0);
    (void)wcscpy((wchar_t *)0, (const wchar_t *)0);
    (void)wcsncpy((wchar_t *)0, (const wchar_t *)0, (size_t)0);
    (void)wmemcpy((wchar_t *)0, (const wchar_t *)0, (size_t)0);
    (void)wmemmove((wchar_t *)0, (const wchar_t *)0, (size_t)0);
    (void)wcscat((wchar_t *)0, (const wchar_t *)0);
    (void)wcsncat((wchar_t *)0, (const wchar_t *)0, (size_t)0);
    (void)wcscmp((const wchar_t *)0, (const wchar_t *)0);
    (void)wcscoll((const wchar_t *)0, (const wchar_t *)0);
    (void)wcsncmp((const wchar_t *)0, (const wchar_t *)0, (size_t)0);
    (void)wcsxfrm((wchar_t *)0, (const wchar_t *)0, (size_t)0);
    (void)wmemcmp((const wchar_t *)0, (const wchar_t *)0, (size_t)0);
    (void)wcschr((const wchar_t *)0, (wchar_t)0);
    (void)wcscspn((const wchar_t *)0, (const wchar_t *)0);
    (void)wcspbrk((const wchar_t *)0, (const wchar_t *)0);
    (void)wcsrchr((const wchar_t *)0, (wchar_t)0);
    (void)wcsspn((const wchar_t *)0, (const wchar_t *)0);
    (void)wcsstr((const wchar_t *)0, (const wchar_t *)0);
    (void)wcstok((wchar_t *)0, (const wchar_t *)0, (wchar_t **)0);
    (void)wmemchr((const wchar_t *)0, (wchar_t)0, (size_t)0);
    (void)wcslen((const wchar_t *)0);
    (void)wmemset((wchar_t *)0, (wchar_t)0, (size_t)0);
    (void)wcsftime((wchar_t *)0, (size_t)0, (const wchar_t *)0, (const struct tm *)0);
    (void)btowc((int)0);
    (void)wctob((wint_t)0);
    (void)mbsinit((const mbstate_t *)0);
    (void)mbrlen((const char *)0, (size_t)0, (mbstate_t *)0);
    (void)mbrtowc((wchar_t *)0, (const char *)0, (size_t)0, (mbstate_t *)0);
    (void)wcrtomb((char *)0, (wchar_t)0, (mbstate_t *)0);
    (void)mbsrtowcs((wchar_t *)0, (const char **)0, (size_t)0, (mbstate_t *)0);
    (void)wcsrtombs((char *)0, (const wchar_t **)0, (size_t)0, (mbstate_t *)0);
    /* C requires each va_start to be matched by a va_end in the same function. It stays behind the
       last call that is handed the list, so a new call with a va_list has to go above it. */
    va_end(arguments);
}
