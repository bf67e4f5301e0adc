/* The host test names of the <math.h> functions (see ../names.h). */
/* sqrt */
#define sqrt elf2bas_host_sqrt
#define sqrtf elf2bas_host_sqrtf
