/*
 * <sys/types.h> for blocks: the system types that portable code names, sized for the 32-bit
 * targets, and the BSD names of the exact-width types.
 */
#ifndef ELF2BAS_SYS_TYPES_H
#define ELF2BAS_SYS_TYPES_H

#include <stddef.h>
#include <stdint.h>

#ifndef ELF2BAS_TIME_TYPES_DEFINED
#define ELF2BAS_TIME_TYPES_DEFINED
typedef long long time_t;
typedef long clock_t;
#endif

typedef __PTRDIFF_TYPE__ ssize_t;
typedef long long off_t;
typedef int pid_t;
typedef unsigned int uid_t;
typedef unsigned int gid_t;
typedef unsigned int mode_t;
typedef unsigned int dev_t;
typedef unsigned int ino_t;
typedef unsigned int nlink_t;
typedef long blksize_t;
typedef long long blkcnt_t;
typedef long suseconds_t;
typedef unsigned int useconds_t;

typedef unsigned char u_char;
typedef unsigned short u_short;
typedef unsigned int u_int;
typedef unsigned long u_long;
typedef uint8_t u_int8_t;
typedef uint16_t u_int16_t;
typedef uint32_t u_int32_t;
typedef uint64_t u_int64_t;

#endif
