/* A constant table of function addresses: words fixed when the block is linked. */
typedef long long (*Operation)(long long);

long long twice(long long x) { return 2 * x; }
long long thrice(long long x) { return 3 * x; }

static const Operation operations[2] = {twice, thrice};

long long main(long long *n) { return operations[*n & 1](*n); }
