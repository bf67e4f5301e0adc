/* The host test names of the <math.h> functions (see ../names.h). */
