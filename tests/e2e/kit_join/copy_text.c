/* A JOIN block that calls the block runtime: memcpy comes in as a block of its own, and
   none of the runtime's other functions with it. */
#include <string.h>

void copyText(char *to, char *from) { memcpy(to, from, (unsigned char)from[0] + 1u); }
