/* The host test names of the <stdlib.h> functions (see ../names.h). */
/* Integer arithmetic, sorting and searching, random numbers, abort. */
#define abs elf2bas_host_abs
/* The macros rename declarations, definitions and calls alike, provided they are defined before
   <stdlib.h> is read; the sources therefore include ../names.h first. */
#define labs elf2bas_host_labs
#define llabs elf2bas_host_llabs
/* Only whole identifiers are replaced, so the type div_t keeps its name. */
#define div elf2bas_host_div
#define ldiv elf2bas_host_ldiv
#define lldiv elf2bas_host_lldiv
#define qsort elf2bas_host_qsort
#define bsearch elf2bas_host_bsearch
#define rand_r elf2bas_host_rand_r
#define abort elf2bas_host_abort
/* Number parsing, and its parts. */
#define strtol elf2bas_host_strtol
/* Calls inside the runtime follow the renaming too: atoi reaches the renamed strtol, not the host
   library's. */
#define strtoul elf2bas_host_strtoul
#define strtoll elf2bas_host_strtoll
#define strtoull elf2bas_host_strtoull
#define strtod elf2bas_host_strtod
#define strtof elf2bas_host_strtof
#define strtold elf2bas_host_strtold
#define atoi elf2bas_host_atoi
#define atol elf2bas_host_atol
#define atoll elf2bas_host_atoll
#define atof elf2bas_host_atof
/* The internal helpers cross source files, so the prototypes in parse.h must be read with these
   names in force as well. */
#define __elf2bas_parse_integer elf2bas_host___elf2bas_parse_integer
#define __elf2bas_parse_float elf2bas_host___elf2bas_parse_float
#define __elf2bas_round_binary elf2bas_host___elf2bas_round_binary
/* The tag of struct __elf2bas_big is a different identifier and stays as it is. */
#define __elf2bas_big_set elf2bas_host___elf2bas_big_set
#define __elf2bas_big_multiply_add elf2bas_host___elf2bas_big_multiply_add
#define __elf2bas_big_multiply_power_of_five elf2bas_host___elf2bas_big_multiply_power_of_five
#define __elf2bas_big_shift_left elf2bas_host___elf2bas_big_shift_left
#define __elf2bas_big_shift_right_one elf2bas_host___elf2bas_big_shift_right_one
#define __elf2bas_big_compare elf2bas_host___elf2bas_big_compare
#define __elf2bas_big_subtract elf2bas_host___elf2bas_big_subtract
#define __elf2bas_big_bit_length elf2bas_host___elf2bas_big_bit_length
#define __elf2bas_big_top_bits elf2bas_host___elf2bas_big_top_bits
