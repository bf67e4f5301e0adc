/*
 * <strings.h> for blocks: the older string functions real code still calls, from the kit's
 * runtime. Case is compared as in the C locale: ASCII letters only.
 */
#ifndef ELF2BAS_STRINGS_H
#define ELF2BAS_STRINGS_H

#include <elf2bas/refused.h>
#include <stddef.h>

ELF2BAS_BEGIN_DECLARATIONS

int ffs(int value);
int strcasecmp(const char *left, const char *right);
int strncasecmp(const char *left, const char *right, size_t count);
void bzero(void *destination, size_t count);
int bcmp(const void *left, const void *right, size_t count);
void bcopy(const void *source, void *destination, size_t count);

ELF2BAS_END_DECLARATIONS

#endif
