/* <memory.h>: the old name of the memory functions' header, which is <string.h>. */
#include <string.h>
