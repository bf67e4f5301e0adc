/* More constants than the $gp window reaches. */
static const unsigned char big[70000] = {1, 2, 3};

long long main(long long *n) { return big[*n % 70000]; }
