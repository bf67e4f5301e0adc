/*
 * toolbox.c - a set of CSUBs for the one-block-per-function (JOIN) layout on the ARM interpreter.
 *
 * Every global function becomes a CSUB of its own name. There is no constant data (the JOIN
 * layout refuses files that have any) and no main. BASIC calls them like this:
 *   sumIntegers values%(), n%, total%
 *   scaleFloats values!(), n%, factor!
 *   sumFloats values!(), n%, total!
 *   averageFloats values!(), n%, mean!
 *   reverseText text$
 *   countChar text$, c$, count%
 */

typedef double MMFLOAT;

void sumIntegers(long long values[], long long *n, long long *total)
{
    long long sum = 0;
    for (long long i = 0; i < *n; i++)
        sum += values[i];
    *total = sum;
}

void scaleFloats(MMFLOAT values[], long long *n, MMFLOAT *factor)
{
    for (long long i = 0; i < *n; i++)
        values[i] *= *factor;
}

/* Kept out of line so that averageFloats calls it. */
__attribute__((noipa)) void sumFloats(MMFLOAT values[], long long *n, MMFLOAT *total)
{
    MMFLOAT sum = 0;
    for (long long i = 0; i < *n; i++)
        sum += values[i];
    *total = sum;
}

void averageFloats(MMFLOAT values[], long long *n,
                   MMFLOAT *mean)
{
    MMFLOAT sum;
    sumFloats(values, n, &sum);
    *mean = *n > 0 ? sum / (int)*n : 0;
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

void countChar(char *text, char *c, long long *count)
{
    unsigned char length = (unsigned char)text[0];
    long long found = 0;
    for (int i = 1; i <= length; i++)
        if (text[i] == c[1])
            found++;
    *count = found;
}
