/*
 * <string.h> for blocks: the memory and string functions of the kit's runtime, which the kit
 * links into every block (only those a block calls come in). gcc itself may call memcpy, memset
 * and memmove for struct copies and initialisers, even in freestanding code.
 * Each works in the block wherever it is loaded: plain code, no data.
 */
#ifndef ELF2BAS_STRING_H
#define ELF2BAS_STRING_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

void *memcpy(void *destination, const void *source, size_t count);
void *memmove(void *destination, const void *source, size_t count);
void *memset(void *destination, int byte, size_t count);
int memcmp(const void *left, const void *right, size_t count);
void *memchr(const void *memory, int byte, size_t count);
size_t strlen(const char *text);
int strcmp(const char *left, const char *right);
int strncmp(const char *left, const char *right, size_t count);
char *strchr(const char *text, int character);
char *strrchr(const char *text, int character);
char *strcpy(char *destination, const char *source);
char *strncpy(char *destination, const char *source, size_t count);
char *strcat(char *destination, const char *source);
char *strstr(const char *text, const char *part);

#ifdef __cplusplus
}
#endif

#endif
