/* sscanf: vsscanf with its arguments gathered. */
#include "../names.h"

#include <stdarg.h>
#include <stdio.h>

/* Scans text through vsscanf and returns its result unchanged, kept until va_end has closed the
   argument list. */
int sscanf(const char *__restrict text, const char *__restrict format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    int assigned = vsscanf(text, format, arguments);
    va_end(arguments);
    return assigned;
}
