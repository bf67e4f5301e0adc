/* abort of <stdlib.h>: a block cannot end the program, so abort stops the processor where it is
   called, as a failed assert does (<assert.h>): the exception is a defined, visible stop. */
#include "../names.h"

#include <stdlib.h>

void abort(void)
{
    __builtin_trap();
}
