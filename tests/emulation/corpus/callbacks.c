/*
 * Callbacks through function pointers: an insertion sort with a comparison function chosen at
 * run time, a handler table filled at run time, and a function that returns a function.
 */
typedef int (*Compare)(long long a, long long b);
typedef long long (*Operation)(long long value);

/* Compares instead of subtracting, since a - b could overflow for distant 64-bit values. */
int ascending(long long a, long long b) { return a < b ? -1 : a > b; }
int descending(long long a, long long b) { return ascending(b, a); }
/* 0x200 sorts before 0x1FF, as 0 is below 255. */
int byLowByte(long long a, long long b) { return ascending(a & 0xFF, b & 0xFF); }

/* Doubling in unsigned arithmetic wraps, where signed overflow would be undefined; negate and the
   total in main do the same. */
long long twice(long long value) { return (long long)((unsigned long long)value * 2); }
long long negate(long long value) { return (long long)(0 - (unsigned long long)value); }
long long lowBits(long long value) { return value & 0xFFFF; }

__attribute__((noinline)) void sortWith(long long *values, int n, Compare compare)
{
    /* Only a result above 0 swaps, so equal elements keep their order. That shows with byLowByte,
       where different values can compare equal. */
    for (int i = 1; i < n; i++)
        for (int j = i; j > 0 && compare(values[j - 1], values[j]) > 0; j--) {
            long long swap = values[j];
            values[j] = values[j - 1];
            values[j - 1] = swap;
        }
}

__attribute__((noinline)) Compare chooseOrder(long long selector)
{
    switch (selector & 3) {
    case 0: return ascending;
    case 1: return descending;
    default: return byLowByte;
    }
}

long long main(long long *values, long long *count, char *text)
{
    Operation operations[3];
    operations[0] = twice;
    operations[1] = negate;
    operations[2] = lowBits;
    /* From 1 to 32 elements, chosen by the low five bits; the order comes from bits 8 and 9. */
    int n = (int)(*count & 31) + 1;
    sortWith(values, n, chooseOrder(*count >> 8));
    long long total = 0;
    for (int i = 0; i < n; i++) {
        /* Cycles through text[1] to text[8] whatever the text's length, so those bytes must exist.
           The cast keeps the index from going negative where char is signed: 'a' is 97, and 97 % 3
           picks negate. */
        Operation operation = operations[(unsigned char)text[1 + i % 8] % 3];
        total = (long long)((unsigned long long)total + (unsigned long long)operation(values[i]));
    }
    return total;
}
