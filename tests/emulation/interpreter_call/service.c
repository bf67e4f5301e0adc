/*
 * Calls a service of the interpreter through the pointer BASIC hands over (the interpreter's
 * code, which on MM+ needs its own $gp), and a function of the block through a pointer.
 */
typedef long long (*Service)(long long);

long long nextOf(long long x) { return x + 1; }

long long main(long long *service, long long *x)
{
    Service interpreter = (Service)(unsigned)*service;
    Service chosen = *x > 5 ? nextOf : interpreter;
    return interpreter(*x) * 1000 + chosen(*x);
}
