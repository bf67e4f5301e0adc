/* Built for size (-Os) by hand: a function of one halfword puts main on a halfword (CMM2). */
__attribute__((noipa)) void nothing(long long *n) { (void)n; }

long long main(long long *n)
{
    nothing(n);
    return *n;
}
