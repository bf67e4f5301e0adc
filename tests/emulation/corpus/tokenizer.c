/*
 * A JSON-style tokenizer over the text: each token's kind and length into the integers, the
 * number of tokens returned. A switch on the character, keywords from a table of strings.
 */
#include <stdbool.h>
#include <string.h>

/* The numbers are stored in values as they stand, so a change of order changes the results. */
enum Kind { Invalid, Punctuation, Number, String, Keyword, Word };

static const char keywords[3][6] = {"true", "false", "null"};

static bool isDigit(char c) { return c >= '0' && c <= '9'; }
static bool isWordChar(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }

/* Needs at < end, as it reads the first character at once. It returns at least 1, which keeps the
   caller's loop moving. */
__attribute__((noinline)) int scanToken(const char *at, const char *end, int *kind)
{
    const char *start = at;
    switch (*at) {
    case '{': case '}': case '[': case ']': case ':': case ',':
        *kind = Punctuation;
        return 1;
    case '"':
        /* A backslash takes the next character with it, so an escaped quote does not end the
           string: "a\"b" has a length of 6, both outer quotes included. */
        for (at++; at < end && *at != '"'; at++)
            if (*at == '\\' && at + 1 < end)
                at++;
        *kind = at < end ? String : Invalid;
        /* The closing quote is added only if there was one; an unclosed string takes the rest of
           the text as Invalid. */
        return (int)(at - start) + (at < end);
    case '-': case '0': case '1': case '2': case '3': case '4':
    case '5': case '6': case '7': case '8': case '9':
        /* A sign is accepted only in front, so 1e-5 gives two numbers, 1e and -5. */
        for (at++; at < end && (isDigit(*at) || *at == '.' || *at == 'e' || *at == 'E'); at++)
            ;
        *kind = Number;
        return (int)(at - start);
    default:
        if (!isWordChar(*at)) {
            *kind = Invalid;
            return 1;
        }
        while (at < end && isWordChar(*at))
            at++;
        *kind = Word;
        /* Comparing lengths first keeps a longer word such as "nullable" from matching on its
           beginning. */
        for (int k = 0; k < 3; k++)
            if ((size_t)(at - start) == strlen(keywords[k]) && memcmp(start, keywords[k], (size_t)(at - start)) == 0)
                *kind = Keyword;
        return (int)(at - start);
    }
}

long long main(long long *values, long long *count, char *text)
{
    const char *at = text + 1, *end = text + 1 + (unsigned char)text[0];
    int tokens = 0;
    /* Each token takes two integers, so 32 tokens fill 64 of them. */
    while (at < end && tokens < 32) {
        if (*at == ' ' || *at == '\n' || *at == '\t') {
            at++;
            continue;
        }
        int kind = Invalid;
        int length = scanToken(at, end, &kind);
        values[2 * tokens] = kind;
        values[2 * tokens + 1] = length;
        tokens++;
        at += length;
    }
    *count = tokens;
    return (long long)(at - (text + 1));
}
