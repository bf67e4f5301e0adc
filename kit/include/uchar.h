/*
 * <uchar.h> for blocks: the UTF-16 and UTF-32 character types. The conversions from and to
 * multibyte text depend on the locale's encoding, which a block does not have.
 */
#ifndef ELF2BAS_UCHAR_H
#define ELF2BAS_UCHAR_H

#include <elf2bas/refused.h>
#include <stddef.h>
#include <stdint.h>

ELF2BAS_BEGIN_DECLARATIONS

#ifndef ELF2BAS_MBSTATE_DEFINED
#define ELF2BAS_MBSTATE_DEFINED
typedef struct {
    unsigned int pending;
    unsigned int count;
} mbstate_t;
#endif

#ifndef __cplusplus
typedef uint_least16_t char16_t;
typedef uint_least32_t char32_t;
#endif

size_t mbrtoc16(char16_t *__restrict wide, const char *__restrict text, size_t size,
                mbstate_t *__restrict state)
    ELF2BAS_REFUSED("mbrtoc16: " ELF2BAS_NO_WIDE ELF2BAS_UTF8_WAY);
size_t c16rtomb(char *__restrict text, char16_t wide, mbstate_t *__restrict state)
    ELF2BAS_REFUSED("c16rtomb: " ELF2BAS_NO_WIDE ELF2BAS_UTF8_WAY);
size_t mbrtoc32(char32_t *__restrict wide, const char *__restrict text, size_t size,
                mbstate_t *__restrict state)
    ELF2BAS_REFUSED("mbrtoc32: " ELF2BAS_NO_WIDE ELF2BAS_UTF8_WAY);
size_t c32rtomb(char *__restrict text, char32_t wide, mbstate_t *__restrict state)
    ELF2BAS_REFUSED("c32rtomb: " ELF2BAS_NO_WIDE ELF2BAS_UTF8_WAY);

ELF2BAS_END_DECLARATIONS

#endif
