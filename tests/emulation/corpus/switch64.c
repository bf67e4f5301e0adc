/*
 * A switch on a long long (compares of 64-bit values), with 64-bit shifts by a variable count.
 */
long long classify(long long value)
{
    /* Both halves of the value count: 0x100000000 has the same low word as 0, yet has a case of
       its own. */
    switch (value) {
    case 0: return 100;
    case 1: return 101;
    case -1: return 99;
    case 0x100000000LL: return 1 << 20;
    case 0x7FFFFFFFFFFFFFFFLL: return 7;
    case -0x7FFFFFFFFFFFFFFFLL - 1: return -7;
    case 42: return 4242;
    case 1000000000000LL: return 12;
    default: return value & 3;
    }
}

long long main(long long *values, long long *count, char *text)
{
    (void)text;
    long long total = 0;
    int n = (int)(*count & 31) + 1;
    for (int i = 0; i < n; i++) {
        /* The mask keeps shift, and 63 - shift below, within 0 to 63, the counts defined for a
           64-bit value. */
        unsigned shift = (unsigned)values[i + 32] & 63;
        /* The left shift is unsigned to avoid signed overflow; of the two right shifts, the first
           copies the sign and the second brings in zeros. */
        unsigned long long mixed = (unsigned long long)classify(values[i]) + ((unsigned long long)values[i] << shift) +
                                   (unsigned long long)(values[i] >> shift) +
                                   ((unsigned long long)values[i] >> (63 - shift));
        values[i] = (long long)mixed;
        total += classify(values[i] & 0xFF);
    }
    return total;
}
