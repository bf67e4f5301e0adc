/* The host test names of the <stdlib.h> functions (see ../names.h). */
