/*
 * <ctype.h> for blocks: the ASCII character classes of the "C" locale, as inline code.
 *
 * A C library's classes read a table, which a block could only reach through a GOT or an
 * absolute address, neither of which exists where the interpreter loads it. Each class here is
 * a comparison or two on the character, so no table, no call and no data. The argument is an
 * int holding an unsigned char's value or EOF, as for every <ctype.h>; characters 128 to 255
 * belong to no class.
 */
#ifndef ELF2BAS_CTYPE_H
#define ELF2BAS_CTYPE_H

#ifdef __cplusplus
extern "C" {
#endif

/* (unsigned)c - first < count: c lies in first .. first + count - 1, EOF and 128..255 not. */
static inline int isdigit(int c) { return (unsigned)c - '0' < 10u; }
static inline int isupper(int c) { return (unsigned)c - 'A' < 26u; }
static inline int islower(int c) { return (unsigned)c - 'a' < 26u; }
/* Upper and lower case letters differ only in the bit of 32. */
static inline int isalpha(int c) { return ((unsigned)c | 32u) - 'a' < 26u; }
static inline int isalnum(int c) { return isalpha(c) || isdigit(c); }
static inline int isxdigit(int c) { return isdigit(c) || ((unsigned)c | 32u) - 'a' < 6u; }
/* Space, and tab, line feed, vertical tab, form feed, carriage return (9 to 13). */
static inline int isspace(int c) { return c == ' ' || (unsigned)c - '\t' < 5u; }
static inline int isblank(int c) { return c == ' ' || c == '\t'; }
static inline int iscntrl(int c) { return (unsigned)c < 32u || c == 127; }
static inline int isprint(int c) { return (unsigned)c - ' ' < 95u; }
static inline int isgraph(int c) { return (unsigned)c - '!' < 94u; }
static inline int ispunct(int c) { return isgraph(c) && !isalnum(c); }
static inline int toupper(int c) { return islower(c) ? c - ('a' - 'A') : c; }
static inline int tolower(int c) { return isupper(c) ? c + ('a' - 'A') : c; }

#ifdef __cplusplus
}
#endif

#endif
