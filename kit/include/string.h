/*
 * <string.h> for blocks: the memory and string functions of the kit's runtime (only those a
 * block calls come into it). gcc itself may call memcpy, memset and memmove for struct copies
 * and initialisers, even in freestanding code. Each works in the block wherever it is loaded:
 * plain code, no data. strtok keeps its place in the string between calls, which would need
 * writable storage: strtok_r takes that place from the caller.
 */
#ifndef ELF2BAS_STRING_H
#define ELF2BAS_STRING_H

#include <elf2bas/refused.h>
#include <stddef.h>

ELF2BAS_BEGIN_DECLARATIONS

void *memcpy(void *__restrict destination, const void *__restrict source, size_t count);
void *memmove(void *destination, const void *source, size_t count);
void *memset(void *destination, int byte, size_t count);
int memcmp(const void *left, const void *right, size_t count);
void *memchr(const void *memory, int byte, size_t count);
void *memccpy(void *__restrict destination, const void *__restrict source, int byte, size_t count);

size_t strlen(const char *text);
size_t strnlen(const char *text, size_t count);
int strcmp(const char *left, const char *right);
int strncmp(const char *left, const char *right, size_t count);
int strcoll(const char *left, const char *right);
size_t strxfrm(char *__restrict destination, const char *__restrict source, size_t count);
char *strchr(const char *text, int character);
char *strrchr(const char *text, int character);
size_t strspn(const char *text, const char *accepted);
size_t strcspn(const char *text, const char *rejected);
char *strpbrk(const char *text, const char *wanted);
char *strstr(const char *text, const char *part);
char *strcpy(char *__restrict destination, const char *__restrict source);
char *strncpy(char *__restrict destination, const char *__restrict source, size_t count);
char *stpcpy(char *__restrict destination, const char *__restrict source);
char *strcat(char *__restrict destination, const char *__restrict source);
char *strncat(char *__restrict destination, const char *__restrict source, size_t count);
char *strtok_r(char *__restrict text, const char *__restrict separators, char **__restrict place);
char *strerror(int error);

char *strtok(char *__restrict text, const char *__restrict separators)
    ELF2BAS_REFUSED("strtok: " ELF2BAS_KEEPS_STATE "use strtok_r with a place the program keeps");
char *strdup(const char *text)
    ELF2BAS_REFUSED("strdup: " ELF2BAS_NO_HEAP "copy into a buffer of the program's with strcpy");
char *strndup(const char *text, size_t count)
    ELF2BAS_REFUSED("strndup: " ELF2BAS_NO_HEAP "copy into a buffer of the program's with memcpy");

ELF2BAS_END_DECLARATIONS

#endif
