/*
 * Two C files share a table: it is defined in shared_table_data.c and declared here.
 */
#include "shared_table.h"

long long main(long long *values, long long *count, char *text)
{
    long long total = 0;
    int n = (int)(*count & 63) + 1;
    for (int i = 0; i < n; i++) {
        values[i] = sharedPowers[values[i] & 15] * (values[i] & 0xFFF);
        total += values[i];
    }
    text[0] = (char)sharedNameLength;
    for (int i = 0; i < sharedNameLength; i++)
        text[i + 1] = sharedName[i];
    return total;
}
