/* The host test names of the <setjmp.h> functions (see ../names.h). */
