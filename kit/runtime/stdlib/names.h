/* The host test names of the <stdlib.h> functions (see ../names.h). */
/* Integer arithmetic, sorting and searching, random numbers, abort. */
#define abs elf2bas_host_abs
#define labs elf2bas_host_labs
#define llabs elf2bas_host_llabs
#define div elf2bas_host_div
#define ldiv elf2bas_host_ldiv
#define lldiv elf2bas_host_lldiv
#define qsort elf2bas_host_qsort
#define bsearch elf2bas_host_bsearch
#define rand_r elf2bas_host_rand_r
#define abort elf2bas_host_abort
