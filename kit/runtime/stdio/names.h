/* The host test names of the <stdio.h> functions (see ../names.h). */
