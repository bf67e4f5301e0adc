/*
 * Sums the squares of 0 to n%-1 (n% up to 8) into total%:
 *   Squares total%, n%
 * by way of a local table that a helper fills.
 */

__attribute__((noinline)) int squareOf(int n)
{
    return n * n;
}

__attribute__((noinline)) void fillSquares(long long *table, int count)
{
    for (int i = 0; i < count; i++)
        table[i] = squareOf(i);
}

void main(long long *total, long long *n)
{
    long long table[8];
    int count = (int)(*n & 7);
    fillSquares(table, 8);
    long long sum = 0;
    for (int i = 0; i < count; i++)
        sum += table[i];
    *total = sum;
}
