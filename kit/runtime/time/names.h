/* The host test names of the <time.h> functions (see ../names.h). */
#define difftime elf2bas_host_difftime
