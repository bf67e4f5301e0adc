/* JOIN blocks with a function address: no JOIN block sets $gp. */
long long twice(long long x) { return 2 * x; }

long long (*chosen(void))(long long) { return twice; }
