/* snprintf, sprintf and vsprintf: vsnprintf with its arguments gathered, or with a buffer
   taken to be large enough. */
#include "../names.h"

#include <stdarg.h>
#include <stddef.h>
#include <stdint.h>

#include <stdio.h>

int snprintf(char *buffer, size_t size, const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    int length = vsnprintf(buffer, size, format, arguments);
    va_end(arguments);
    return length;
}

int vsprintf(char *buffer, const char *format, va_list arguments)
{
    return vsnprintf(buffer, SIZE_MAX, format, arguments);
}

int sprintf(char *buffer, const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    int length = vsnprintf(buffer, SIZE_MAX, format, arguments);
    va_end(arguments);
    return length;
}
