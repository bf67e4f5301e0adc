/*
 * demo.c - one CSUB for the single-block (MERGE) layout on the ARM interpreter.
 *
 * BASIC calls main with three arguments, passed as pointers:
 *   Demo n%, values!(), text$
 * main writes a banner into text$, weights the first n% values (at most 8) with a constant
 * table and stores the sum in values(n%), and adds the squared length of text$ to n%.
 * The banner and the weights are constant data: they end up in .rodata, after the code.
 */

typedef double MMFLOAT;

static const MMFLOAT weights[8] = { 0.1, 0.2, 0.3, 0.4, 0.6, 0.7, 0.8, 0.9 };
static const char banner[] = "Made by elf2bas";

/* A BASIC string starts with its length byte. */
__attribute__((noinline)) void putText(char *dest, const char *text)
{
    int length = 0;
    while (text[length] != 0) {
        dest[length + 1] = text[length];
        length++;
    }
    dest[0] = (char)length;
}

__attribute__((noinline)) MMFLOAT weigh(const MMFLOAT *values, long long n)
{
    MMFLOAT total = 0;
    for (int i = 0; i < n && i < 8; i++)
        total += weights[i] * values[i];
    return total;
}

__attribute__((noinline)) long long square(long long x)
{
    return x * x;
}

void main(long long *count, MMFLOAT *values, char *text)
{
    putText(text, banner);
    values[*count] = weigh(values, *count);
    *count += square((unsigned char)text[0]);
}
