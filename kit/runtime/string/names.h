/* The host test names of the <string.h> functions (see ../names.h). */
