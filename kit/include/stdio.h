/*
 * <stdio.h> for blocks: formatting into memory and reading from it.
 *
 * snprintf, vsnprintf, sprintf and vsprintf write into a buffer the block owns (a BASIC
 * string's bytes, a local array), sscanf and vsscanf read from one; they are the kit's runtime
 * and come into a block only when it calls them. A block has no console and no files: the rest
 * of <stdio.h> is declared so that a file including it builds, and a call of it that survives
 * optimisation fails the build naming the way out (elf2bas/refused.h).
 */
#ifndef ELF2BAS_STDIO_H
#define ELF2BAS_STDIO_H

#include <elf2bas/refused.h>
#include <stdarg.h>
#include <stddef.h>

/* Splits the standard functions into two groups. The four writers into memory and the two readers
   from it are plain declarations, with compile-time checks of their format strings. Everything
   that needs a console or a stream is declared with its usual signature plus a refusal message, so
   code naming it still type-checks. FILE stays an incomplete struct here, which allows pointers to
   it but no object, size or member access. The three standard streams are macros that expand to
   refused calls, so merely using one counts as a call. */
ELF2BAS_BEGIN_DECLARATIONS

#ifndef ELF2BAS_FILE_DEFINED
#define ELF2BAS_FILE_DEFINED
typedef struct elf2bas_file FILE;
#endif
/* A plain 64-bit integer rather than a struct. Only fgetpos and fsetpos take it, and both are
   refused, so no function here ever fills one in. */
typedef long long fpos_t;

/* Negative, so it differs from every character value held as an unsigned char. Keep such a result
   in an int: in a char, a real character could compare equal to it. */
#define EOF (-1)
/* Code often sizes a local array with this, and in a block that array comes out of the stack: 256
   bytes for each one. */
#define BUFSIZ 256
/* This and the next three limits serve array sizes and loop bounds in code being ported. The
   functions they describe, fopen, tmpnam and tmpfile, are all refused. */
#define FILENAME_MAX 256
#define FOPEN_MAX 8
#define L_tmpnam 16
#define TMP_MAX 1
/* The three values of fseek's whence argument. */
#define SEEK_SET 0
#define SEEK_CUR 1
#define SEEK_END 2
/* The three values of setvbuf's mode argument. */
#define _IOFBF 0
#define _IOLBF 1
#define _IONBF 2

/* The formatting that works: into memory and out of it. */
int snprintf(char *__restrict buffer, size_t size, const char *__restrict format, ...)
    ELF2BAS_PRINTF_FORMAT(3, 4);
/* The 3 is the position of the format string. The 0 says there are no arguments to check against
   it, because a va_list hides their types, whereas snprintf above gives 4, where its own arguments
   start. A va_list is used up by one pass: to measure first and write second, take a va_copy
   before the first call. */
int vsnprintf(char *__restrict buffer, size_t size, const char *__restrict format, va_list arguments)
    ELF2BAS_PRINTF_FORMAT(3, 0);
/* No size is passed, so the buffer must hold the whole result and its closing zero. The smallest
   32-bit int, -2147483648, needs 11 characters under %d and so 12 bytes. */
int sprintf(char *__restrict buffer, const char *__restrict format, ...) ELF2BAS_PRINTF_FORMAT(2, 3);
int vsprintf(char *__restrict buffer, const char *__restrict format, va_list arguments)
    ELF2BAS_PRINTF_FORMAT(2, 0);
/* A %s without a width writes as much as the text holds. For a char[16] use %15s, which leaves one
   byte for the closing zero. */
int sscanf(const char *__restrict text, const char *__restrict format, ...) ELF2BAS_SCANF_FORMAT(2, 3);
int vsscanf(const char *__restrict text, const char *__restrict format, va_list arguments)
    ELF2BAS_SCANF_FORMAT(2, 0);

/* The standard streams: a use of one is a call of a refused function. */
FILE *elf2bas_stdin(void) ELF2BAS_REFUSED("stdin: " ELF2BAS_NO_CONSOLE ELF2BAS_TEXT_IN);
FILE *elf2bas_stdout(void) ELF2BAS_REFUSED("stdout: " ELF2BAS_NO_CONSOLE ELF2BAS_SNPRINTF_OUT);
FILE *elf2bas_stderr(void) ELF2BAS_REFUSED("stderr: " ELF2BAS_NO_CONSOLE ELF2BAS_SNPRINTF_OUT);
/* The macro is a function call in parentheses, so it is neither a constant nor assignable: it
   cannot initialise a static FILE pointer in C, and an assignment to it does not compile. An
   #ifdef on the name still succeeds. */
#define stdin (elf2bas_stdin())
#define stdout (elf2bas_stdout())
#define stderr (elf2bas_stderr())

/* Output to the console. */
int printf(const char *__restrict format, ...) ELF2BAS_PRINTF_FORMAT(1, 2)
    ELF2BAS_REFUSED("printf: " ELF2BAS_NO_CONSOLE ELF2BAS_SNPRINTF_OUT);
/* Both attributes apply, so the format string is checked even though the call itself is refused. */
int vprintf(const char *__restrict format, va_list arguments) ELF2BAS_PRINTF_FORMAT(1, 0)
    ELF2BAS_REFUSED("vprintf: " ELF2BAS_NO_CONSOLE ELF2BAS_VSNPRINTF_OUT);
int puts(const char *text) ELF2BAS_REFUSED("puts: " ELF2BAS_NO_CONSOLE ELF2BAS_TEXT_OUT);
int putchar(int character) ELF2BAS_REFUSED("putchar: " ELF2BAS_NO_CONSOLE ELF2BAS_TEXT_OUT);
void perror(const char *text)
    ELF2BAS_REFUSED("perror: " ELF2BAS_NO_CONSOLE "hand an error code back to the BASIC program");

/* Input from the console. */
int scanf(const char *__restrict format, ...) ELF2BAS_SCANF_FORMAT(1, 2)
    ELF2BAS_REFUSED("scanf: " ELF2BAS_NO_CONSOLE ELF2BAS_TEXT_IN " and read it with sscanf");
/* The message is built from adjacent string literals, which the compiler joins. Each macro in the
   list must therefore expand to a string literal, and the spaces between the parts must be inside
   the quotes. */
int vscanf(const char *__restrict format, va_list arguments) ELF2BAS_SCANF_FORMAT(1, 0)
    ELF2BAS_REFUSED("vscanf: " ELF2BAS_NO_CONSOLE ELF2BAS_TEXT_IN " and read it with vsscanf");
int getchar(void) ELF2BAS_REFUSED("getchar: " ELF2BAS_NO_CONSOLE ELF2BAS_TEXT_IN);
/* C11 dropped this function. Declaring it gives old code the refusal message instead of an
   undeclared name. */
char *gets(char *buffer) ELF2BAS_REFUSED("gets: " ELF2BAS_NO_CONSOLE ELF2BAS_TEXT_IN);

/* Streams and files. */
FILE *fopen(const char *__restrict name, const char *__restrict mode)
    ELF2BAS_REFUSED("fopen: " ELF2BAS_NO_FILES ELF2BAS_FILE_WAY);
FILE *freopen(const char *__restrict name, const char *__restrict mode, FILE *__restrict stream)
    ELF2BAS_REFUSED("freopen: " ELF2BAS_NO_FILES ELF2BAS_FILE_WAY);
int fclose(FILE *stream) ELF2BAS_REFUSED("fclose: " ELF2BAS_NO_FILES ELF2BAS_FILE_WAY);
/* The refusal belongs to the call and not to its argument, so fflush(NULL) is refused as well. */
int fflush(FILE *stream) ELF2BAS_REFUSED("fflush: " ELF2BAS_NO_FILES ELF2BAS_FILE_WAY);
void setbuf(FILE *__restrict stream, char *__restrict buffer)
    ELF2BAS_REFUSED("setbuf: " ELF2BAS_NO_FILES ELF2BAS_FILE_WAY);
int setvbuf(FILE *__restrict stream, char *__restrict buffer, int mode, size_t size)
    ELF2BAS_REFUSED("setvbuf: " ELF2BAS_NO_FILES ELF2BAS_FILE_WAY);
/* With stderr as the stream, the line holds two refused calls: this one and the one inside the
   macro. */
int fprintf(FILE *__restrict stream, const char *__restrict format, ...) ELF2BAS_PRINTF_FORMAT(2, 3)
    ELF2BAS_REFUSED("fprintf: " ELF2BAS_NO_FILES ELF2BAS_SNPRINTF_OUT);
int vfprintf(FILE *__restrict stream, const char *__restrict format, va_list arguments)
    ELF2BAS_PRINTF_FORMAT(2, 0) ELF2BAS_REFUSED("vfprintf: " ELF2BAS_NO_FILES ELF2BAS_VSNPRINTF_OUT);
int fscanf(FILE *__restrict stream, const char *__restrict format, ...) ELF2BAS_SCANF_FORMAT(2, 3)
    ELF2BAS_REFUSED("fscanf: " ELF2BAS_NO_FILES ELF2BAS_TEXT_IN " and read it with sscanf");
int vfscanf(FILE *__restrict stream, const char *__restrict format, va_list arguments)
    ELF2BAS_SCANF_FORMAT(2, 0)
    ELF2BAS_REFUSED("vfscanf: " ELF2BAS_NO_FILES ELF2BAS_TEXT_IN " and read it with vsscanf");
int fgetc(FILE *stream) ELF2BAS_REFUSED("fgetc: " ELF2BAS_NO_FILES ELF2BAS_FILE_WAY);
int getc(FILE *stream) ELF2BAS_REFUSED("getc: " ELF2BAS_NO_FILES ELF2BAS_FILE_WAY);
char *fgets(char *__restrict buffer, int size, FILE *__restrict stream)
    ELF2BAS_REFUSED("fgets: " ELF2BAS_NO_FILES ELF2BAS_FILE_WAY);
int ungetc(int character, FILE *stream) ELF2BAS_REFUSED("ungetc: " ELF2BAS_NO_FILES ELF2BAS_FILE_WAY);
/* The character and string writers point to handing text out, while the reading functions from
   fgetc on point to the file advice. */
int fputc(int character, FILE *stream) ELF2BAS_REFUSED("fputc: " ELF2BAS_NO_FILES ELF2BAS_TEXT_OUT);
int putc(int character, FILE *stream) ELF2BAS_REFUSED("putc: " ELF2BAS_NO_FILES ELF2BAS_TEXT_OUT);
int fputs(const char *__restrict text, FILE *__restrict stream)
    ELF2BAS_REFUSED("fputs: " ELF2BAS_NO_FILES ELF2BAS_TEXT_OUT);
size_t fread(void *__restrict buffer, size_t size, size_t count, FILE *__restrict stream)
    ELF2BAS_REFUSED("fread: " ELF2BAS_NO_FILES ELF2BAS_FILE_WAY);
size_t fwrite(const void *__restrict buffer, size_t size, size_t count, FILE *__restrict stream)
    ELF2BAS_REFUSED("fwrite: " ELF2BAS_NO_FILES ELF2BAS_FILE_WAY);
int fgetpos(FILE *__restrict stream, fpos_t *__restrict position)
    ELF2BAS_REFUSED("fgetpos: " ELF2BAS_NO_FILES ELF2BAS_FILE_WAY);
int fsetpos(FILE *stream, const fpos_t *position)
    ELF2BAS_REFUSED("fsetpos: " ELF2BAS_NO_FILES ELF2BAS_FILE_WAY);
/* The offset is a long, 32 bits on a 32-bit target, while fpos_t above is 64 bits wide. */
int fseek(FILE *stream, long offset, int whence)
    ELF2BAS_REFUSED("fseek: " ELF2BAS_NO_FILES ELF2BAS_FILE_WAY);
long ftell(FILE *stream) ELF2BAS_REFUSED("ftell: " ELF2BAS_NO_FILES ELF2BAS_FILE_WAY);
void rewind(FILE *stream) ELF2BAS_REFUSED("rewind: " ELF2BAS_NO_FILES ELF2BAS_FILE_WAY);
void clearerr(FILE *stream) ELF2BAS_REFUSED("clearerr: " ELF2BAS_NO_FILES ELF2BAS_FILE_WAY);
int feof(FILE *stream) ELF2BAS_REFUSED("feof: " ELF2BAS_NO_FILES ELF2BAS_FILE_WAY);
int ferror(FILE *stream) ELF2BAS_REFUSED("ferror: " ELF2BAS_NO_FILES ELF2BAS_FILE_WAY);
int remove(const char *name) ELF2BAS_REFUSED("remove: " ELF2BAS_NO_FILES ELF2BAS_FILE_WAY);
int rename(const char *old_name, const char *new_name)
    ELF2BAS_REFUSED("rename: " ELF2BAS_NO_FILES ELF2BAS_FILE_WAY);
FILE *tmpfile(void) ELF2BAS_REFUSED("tmpfile: " ELF2BAS_NO_FILES ELF2BAS_FILE_WAY);
char *tmpnam(char *name) ELF2BAS_REFUSED("tmpnam: " ELF2BAS_NO_FILES ELF2BAS_FILE_WAY);

/* New declarations belong above this line, so that they fall inside the pair opened near the top. */
ELF2BAS_END_DECLARATIONS

#endif
