/*
 * elf2bas/refused.h - how the kit's C library headers declare what a block cannot have.
 *
 * A block has no console, no files, no heap, no clock and no writable static storage. The
 * functions that need them are declared all the same, so that a portable C file that merely
 * includes a header, or declares a function it never calls, still builds. Each such declaration
 * carries gcc's error attribute: a call that is still there after optimisation fails the build
 * with the message, which names the function and what to do instead:
 *
 *     error: call to 'printf' declared with attribute error: printf: a block has no console; ...
 *
 * A call that the optimiser removes (dead code, an unused static function) costs nothing.
 */
#ifndef ELF2BAS_REFUSED_H
#define ELF2BAS_REFUSED_H

/* Blocks are built with gcc. clang reads these headers only in the host tests, and refuses an
   error attribute on a function it knows as a builtin (strtok) where the declaration is not its
   first: there the refusals are left out. */
#if defined(__GNUC__) && !defined(__clang__)
#define ELF2BAS_REFUSED(message) __attribute__((__error__(message)))
#else
#define ELF2BAS_REFUSED(message)
#endif

/* The format checks of the formatting functions (printf-style and scanf-style arguments). */
#if defined(__GNUC__)
#define ELF2BAS_PRINTF_FORMAT(format, first) __attribute__((__format__(__printf__, format, first)))
#define ELF2BAS_SCANF_FORMAT(format, first) __attribute__((__format__(__scanf__, format, first)))
#else
#define ELF2BAS_PRINTF_FORMAT(format, first)
#define ELF2BAS_SCANF_FORMAT(format, first)
#endif

#ifdef __cplusplus
#define ELF2BAS_BEGIN_DECLARATIONS extern "C" {
#define ELF2BAS_END_DECLARATIONS }
#else
#define ELF2BAS_BEGIN_DECLARATIONS
#define ELF2BAS_END_DECLARATIONS
#endif

/* The messages' shared ends: what the block lacks, and the way out. */
#define ELF2BAS_NO_CONSOLE "a block has no console; "
#define ELF2BAS_NO_FILES "a block has no files; "
#define ELF2BAS_NO_HEAP "a block has no heap; "
#define ELF2BAS_KEEPS_STATE "keeps state between calls; "
#define ELF2BAS_NO_LOCALE "a block has only the C locale; "
#define ELF2BAS_NO_CLOCK "a block has no clock; "
#define ELF2BAS_NO_END "a block cannot end the program; "
#define ELF2BAS_NO_WIDE "the kit has no wide-character functions; "
#define ELF2BAS_SNPRINTF_OUT "format into a buffer with snprintf and hand it back in a BASIC string"
#define ELF2BAS_VSNPRINTF_OUT "format into a buffer with vsnprintf and hand it back in a BASIC string"
#define ELF2BAS_TEXT_OUT "copy the text into a buffer and hand it back in a BASIC string"
#define ELF2BAS_TEXT_IN "pass the text in as a BASIC string"
#define ELF2BAS_FILE_WAY "let the BASIC program read or write the file and pass its bytes in an array"
#define ELF2BAS_HEAP_WAY "pass a BASIC array as its memory"
#define ELF2BAS_RETURN_WAY "return to the BASIC program with a result it checks"
#define ELF2BAS_UTF8_WAY "work on char strings (UTF-8) instead"

#endif
