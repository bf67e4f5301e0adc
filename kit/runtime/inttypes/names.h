/* The host test names of the <inttypes.h> functions (see ../names.h). */
#define imaxabs elf2bas_host_imaxabs
#define imaxdiv elf2bas_host_imaxdiv
#define strtoimax elf2bas_host_strtoimax
#define strtoumax elf2bas_host_strtoumax
