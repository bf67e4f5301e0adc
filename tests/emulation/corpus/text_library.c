/*
 * The C library at work in a block: the text split into words with strtok_r, the words sorted
 * with qsort and a callback, the integers sorted and searched, a recursive parser of
 * arithmetic that leaves its recursion with longjmp on the first error, and the string
 * functions that measure and compare, as a text utility uses them.
 */
#include <errno.h>
#include <setjmp.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>

/* Never called: its table of strings is dropped with it, so it does not stop the build. */
const char *unused_name(int index)
{
    static const char *const names[] = {"zero", "one", "two"};
    return names[index % 3];
}

static int by_value(const void *left, const void *right)
{
    long long l = *(const long long *)left;
    long long r = *(const long long *)right;
    return (l > r) - (l < r);
}

static int by_text(const void *left, const void *right)
{
    const char *l = *(const char *const *)left;
    const char *r = *(const char *const *)right;
    /* Words that differ only in case in a fixed order: qsort need not keep any. */
    int order = strcasecmp(l, r);
    return order ? order : strcmp(l, r);
}

struct parser {
    const char *at;
    int depth;
    double scale;
    jmp_buf failed;
};

enum { TooDeep = 1, Unexpected = 2, Unclosed = 3 };

static long long expression(struct parser *p);

static long long primary(struct parser *p)
{
    if (++p->depth > 20)
        longjmp(p->failed, TooDeep);
    long long value = 0;
    /* A double live across the recursion, in a register that each level saves and restores
       (except where longjmp leaves it). */
    double level = p->scale;
    p->scale = p->scale * 1.5 + 0.25;
    if (*p->at == '(') {
        ++p->at;
        value = expression(p);
        if (*p->at != ')')
            longjmp(p->failed, Unclosed);
        ++p->at;
        if (level < 0)
            value = -value;
    } else if (*p->at == '-') {
        ++p->at;
        value = (long long)(0ull - (unsigned long long)primary(p));
    } else if (*p->at >= '0' && *p->at <= '9') {
        size_t digits = strspn(p->at, "0123456789");
        for (size_t i = 0; i < digits && i < 12; ++i)
            value = value * 10 + (p->at[i] - '0');
        p->at += digits;
    } else {
        longjmp(p->failed, Unexpected);
    }
    --p->depth;
    return value;
}

static long long term(struct parser *p)
{
    long long value = primary(p);
    while (*p->at == '*') {
        ++p->at;
        value = (long long)((unsigned long long)value * (unsigned long long)primary(p));
    }
    return value;
}

static long long expression(struct parser *p)
{
    long long value = term(p);
    while (*p->at == '+' || *p->at == '-') {
        char operation = *p->at++;
        unsigned long long right = (unsigned long long)term(p);
        value = (long long)(operation == '+' ? (unsigned long long)value + right : (unsigned long long)value - right);
    }
    return value;
}

/* The value of the text, or the error's number (negative) and where it stopped. */
static long long evaluate(const char *text, long long *stopped)
{
    struct parser p;
    p.at = text;
    p.depth = 0;
    p.scale = 1.0;
    volatile long long value = 0;
    int error = setjmp(p.failed);
    if (error == 0) {
        value = expression(&p);
        if (*p.at)
            error = Unexpected;
    }
    *stopped = p.at - text;
    return error ? -error : value;
}

/* A double kept across a parse that may end in longjmp: it lies in a register that every call
   must keep (CMM2: d8 and up; MM+, soft float: $s registers), which longjmp puts back. */
__attribute__((noinline)) static double kept_across(double x, const char *text, long long *stopped,
                                                    long long *result)
{
    double kept = x * 3.0;
    *result = evaluate(text, stopped);
    return kept + 1.0;
}

long long main(long long *values, long long *count, char *text)
{
    char line[260];
    size_t length = (unsigned char)text[0];
    memcpy(line, text + 1, length);
    line[length] = 0;

    /* The measures of the text. */
    values[52] = (long long)strnlen(line, 50);
    values[53] = (long long)strspn(line, "abcdefghij ");
    values[54] = (long long)strcspn(line, "0123456789");
    const char *bracket = strpbrk(line, "[]{}");
    values[55] = bracket ? bracket - line : -1;
    values[56] = strncasecmp(line, "the an", 6) == 0;
    values[57] = ffs((int)values[57]);
    values[58] = (long long)strlen(strerror(ERANGE)) + (long long)strlen(strerror(EDOM));
    lldiv_t parts = lldiv((long long)((unsigned long long)values[59] + 1000003ull * (unsigned long long)values[58]),
                          (values[60] & 1023) | 1);
    values[59] = parts.quot;
    values[60] = parts.rem;

    /* Arithmetic in the text, as far as it goes; then the same after nested brackets. */
    values[49] = evaluate(line, &values[50]);
    char nested[120];
    int depth = (int)(values[51] & 31);
    memset(nested, '(', (size_t)depth);
    nested[depth] = 0;
    strcat(nested, "12*3-4");
    for (int i = 0; i < depth; ++i)
        strcat(nested, ")");
    values[62] = (long long)kept_across((double)(values[62] & 0xFFFFF) * 0.5, nested, &values[61], &values[51]);

    /* The integers sorted, and the first one searched for among them. */
    long long key = values[16];
    qsort(values + 16, 32, sizeof values[0], by_value);
    const long long *found = (const long long *)bsearch(&key, values + 16, 32, sizeof values[0], by_value);
    values[48] = found ? *found == key : -1;

    /* The words, sorted without regard to case, joined by '/'. */
    const char *words[64];
    int word_count = 0;
    char *place = NULL;
    for (char *word = strtok_r(line, " ,:", &place); word && word_count < 64;
         word = strtok_r(NULL, " ,:", &place))
        words[word_count++] = word;
    for (int i = 0; i < word_count && i < 16; ++i)
        values[i] = (long long)strlen(words[i]);
    qsort(words, (size_t)word_count, sizeof words[0], by_text);
    char joined[260];
    char *end = joined;
    *end = 0;
    for (int i = 0; i < word_count; ++i) {
        size_t size = strlen(words[i]);
        if ((size_t)(end - joined) + size + 2 > 250)
            break;
        if (i)
            *end++ = '/';
        memcpy(end, words[i], size);
        end += size;
        *end = 0;
    }
    length = strlen(joined);
    text[0] = (char)length;
    memcpy(text + 1, joined, length);
    *count = word_count;
    return values[49] ^ values[51];
}
