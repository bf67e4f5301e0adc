/*
 * <wctype.h> for blocks: the wide character classes of the C locale, which are <ctype.h>'s
 * ASCII classes (every character past 127 belongs to none), as inline code. wctype and wctrans
 * look classes up by name, which the kit does not do.
 */
#ifndef ELF2BAS_WCTYPE_H
#define ELF2BAS_WCTYPE_H

#include <ctype.h>
#include <elf2bas/refused.h>

ELF2BAS_BEGIN_DECLARATIONS

#ifndef ELF2BAS_WINT_DEFINED
#define ELF2BAS_WINT_DEFINED
typedef __WINT_TYPE__ wint_t;
#define WEOF ((wint_t)-1)
#endif
typedef unsigned int wctype_t;
typedef unsigned int wctrans_t;

/* The ASCII character, or -1 (no class's) for anything else. */
static inline int elf2bas_ascii(wint_t c) { return c < 128u ? (int)c : -1; }
static inline int iswalnum(wint_t c) { return isalnum(elf2bas_ascii(c)); }
static inline int iswalpha(wint_t c) { return isalpha(elf2bas_ascii(c)); }
static inline int iswblank(wint_t c) { return isblank(elf2bas_ascii(c)); }
static inline int iswcntrl(wint_t c) { return iscntrl(elf2bas_ascii(c)); }
static inline int iswdigit(wint_t c) { return isdigit(elf2bas_ascii(c)); }
static inline int iswgraph(wint_t c) { return isgraph(elf2bas_ascii(c)); }
static inline int iswlower(wint_t c) { return islower(elf2bas_ascii(c)); }
static inline int iswprint(wint_t c) { return isprint(elf2bas_ascii(c)); }
static inline int iswpunct(wint_t c) { return ispunct(elf2bas_ascii(c)); }
static inline int iswspace(wint_t c) { return isspace(elf2bas_ascii(c)); }
static inline int iswupper(wint_t c) { return isupper(elf2bas_ascii(c)); }
static inline int iswxdigit(wint_t c) { return isxdigit(elf2bas_ascii(c)); }
static inline wint_t towlower(wint_t c) { return c < 128u ? (wint_t)tolower((int)c) : c; }
static inline wint_t towupper(wint_t c) { return c < 128u ? (wint_t)toupper((int)c) : c; }

#define ELF2BAS_CLASS_WAY "the kit has no classes by name; call the isw... function itself"
wctype_t wctype(const char *name) ELF2BAS_REFUSED("wctype: " ELF2BAS_CLASS_WAY);
int iswctype(wint_t c, wctype_t class_) ELF2BAS_REFUSED("iswctype: " ELF2BAS_CLASS_WAY);
wctrans_t wctrans(const char *name) ELF2BAS_REFUSED("wctrans: " ELF2BAS_CLASS_WAY);
wint_t towctrans(wint_t c, wctrans_t mapping) ELF2BAS_REFUSED("towctrans: " ELF2BAS_CLASS_WAY);

ELF2BAS_END_DECLARATIONS

#endif
