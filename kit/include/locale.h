/*
 * <locale.h> for blocks: a block works in the C locale only, the one every C program starts
 * in; there is nothing to choose and nothing to ask.
 */
#ifndef ELF2BAS_LOCALE_H
#define ELF2BAS_LOCALE_H

#include <elf2bas/refused.h>
#include <stddef.h>

ELF2BAS_BEGIN_DECLARATIONS

struct lconv {
    char *decimal_point;
    char *thousands_sep;
    char *grouping;
    char *mon_decimal_point;
    char *mon_thousands_sep;
    char *mon_grouping;
    char *positive_sign;
    char *negative_sign;
    char *currency_symbol;
    char frac_digits;
    char p_cs_precedes;
    char n_cs_precedes;
    char p_sep_by_space;
    char n_sep_by_space;
    char p_sign_posn;
    char n_sign_posn;
    char *int_curr_symbol;
    char int_frac_digits;
    char int_p_cs_precedes;
    char int_n_cs_precedes;
    char int_p_sep_by_space;
    char int_n_sep_by_space;
    char int_p_sign_posn;
    char int_n_sign_posn;
};

#define LC_CTYPE 0
#define LC_NUMERIC 1
#define LC_TIME 2
#define LC_COLLATE 3
#define LC_MONETARY 4
#define LC_ALL 6

char *setlocale(int category, const char *locale)
    ELF2BAS_REFUSED("setlocale: " ELF2BAS_NO_LOCALE "leave the call out");
struct lconv *localeconv(void)
    ELF2BAS_REFUSED("localeconv: " ELF2BAS_NO_LOCALE "its decimal point is '.'");

ELF2BAS_END_DECLARATIONS

#endif
