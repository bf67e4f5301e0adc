/*
 * A library's function that the block never calls, and that calls something no block has
 * (a C library's printf): the link drops it instead of failing.
 */
int printf(const char *format, ...);

void report(long long value) { printf("%lld\n", value); }

long long main(long long *values, long long *count, char *text)
{
    (void)text;
    long long total = 0;
    for (int i = 0; i < (int)(*count & 63); i++)
        total += values[i] & 0xFFFF;
    return total;
}
