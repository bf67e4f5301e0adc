/*
 * toolbox.c - a set of CFUNCTIONs or CSUBs for the one-block-per-function (JOIN) layout on the
 * MIPS interpreter.
 *
 * Every global function becomes a block of its own name. There is no constant data (the JOIN
 * layout refuses files that have any) and no main. As CFUNCTIONs BASIC calls them like this:
 *   total% = sumIntegers(values%(), n%)
 *   total% = sumRange(values%(), first%, last%)
 *   fillFloats values!(), n%, value!
 *   reverseText text$
 *   count% = countChar(text$, c$)
 * Built without a floating-point unit, so the code only moves MMFLOAT values around.
 */

typedef double MMFLOAT;

/* Kept out of line so that sumRange calls it. */
__attribute__((noipa)) long long sumIntegers(long long values[], long long *n)
{
    long long sum = 0;
    for (long long i = 0; i < *n; i++)
        sum += values[i];
    return sum;
}

long long sumRange(long long values[], long long *first,
                   long long *last)
{
    long long n = *last - *first + 1;
    return sumIntegers(values + *first, &n);
}

void fillFloats(MMFLOAT values[], long long *n, MMFLOAT *value)
{
    for (long long i = 0; i < *n; i++)
        values[i] = *value;
}

/* A BASIC string starts with its length byte. */
void reverseText(char *text)
{
    unsigned char length = (unsigned char)text[0];
    for (int i = 1, j = length; i < j; i++, j--) {
        char c = text[i];
        text[i] = text[j];
        text[j] = c;
    }
}

long long countChar(char *text, char *c)
{
    unsigned char length = (unsigned char)text[0];
    long long found = 0;
    for (int i = 1; i <= length; i++)
        if (text[i] == c[1])
            found++;
    return found;
}
