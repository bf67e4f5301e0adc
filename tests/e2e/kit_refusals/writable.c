/* A small variable, which -G would put beside the constants. */
static int calls;

long long main(long long *n) { return *n + ++calls; }
