/*
 * <time.h> for blocks: the types, and difftime. A block has no clock and no time zone: the
 * BASIC program has both (its DATE$, TIME$ and TIMER) and passes what the block needs. The
 * functions that return static storage (gmtime, ctime and the like) need writable storage a
 * block does not have.
 */
#ifndef ELF2BAS_TIME_H
#define ELF2BAS_TIME_H

#include <elf2bas/refused.h>
#include <stddef.h>

ELF2BAS_BEGIN_DECLARATIONS

#ifndef ELF2BAS_TIME_TYPES_DEFINED
#define ELF2BAS_TIME_TYPES_DEFINED
typedef long long time_t;
typedef long clock_t;
#endif

struct tm {
    int tm_sec;
    int tm_min;
    int tm_hour;
    int tm_mday;
    int tm_mon;
    int tm_year;
    int tm_wday;
    int tm_yday;
    int tm_isdst;
};

struct timespec {
    time_t tv_sec;
    long tv_nsec;
};

#define CLOCKS_PER_SEC ((clock_t)1000)
#define TIME_UTC 1

double difftime(time_t end, time_t start);

#define ELF2BAS_TIME_IN "pass the time in from the BASIC program"
clock_t clock(void) ELF2BAS_REFUSED("clock: " ELF2BAS_NO_CLOCK "pass TIMER in from the BASIC program");
time_t time(time_t *result) ELF2BAS_REFUSED("time: " ELF2BAS_NO_CLOCK ELF2BAS_TIME_IN);
int timespec_get(struct timespec *result, int base)
    ELF2BAS_REFUSED("timespec_get: " ELF2BAS_NO_CLOCK ELF2BAS_TIME_IN);
time_t mktime(struct tm *time)
    ELF2BAS_REFUSED("mktime: a block has no time zone; " ELF2BAS_TIME_IN " as a count of seconds");
struct tm *gmtime(const time_t *time)
    ELF2BAS_REFUSED("gmtime: returns static storage, which a block does not have; work out the fields in a struct tm of the program's");
struct tm *localtime(const time_t *time)
    ELF2BAS_REFUSED("localtime: a block has no time zone; " ELF2BAS_TIME_IN);
char *asctime(const struct tm *time)
    ELF2BAS_REFUSED("asctime: returns static storage, which a block does not have; format the fields with snprintf");
char *ctime(const time_t *time)
    ELF2BAS_REFUSED("ctime: returns static storage, which a block does not have; format the fields with snprintf");
size_t strftime(char *__restrict buffer, size_t size, const char *__restrict format,
                const struct tm *__restrict time)
    ELF2BAS_REFUSED("strftime: not in the kit; format the fields of the struct tm with snprintf");

ELF2BAS_END_DECLARATIONS

#endif
