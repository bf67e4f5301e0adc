/*
 * String functions of the block runtime with <ctype.h>: the words of the text capitalised,
 * counted and searched, as a text utility does it.
 */
#include <ctype.h>
#include <string.h>

/* Works in place and returns how many words begin with a letter; a letter after anything but white
   space is lowered. "3rd PLACE" becomes "3rd Place" and counts 1. */
int capitalise(char *s)
{
    int words = 0;
    for (int i = 0; s[i] != 0; i++) {
        /* The <ctype.h> functions accept only unsigned char values and EOF, so a negative char
           must be converted first. */
        unsigned char c = (unsigned char)s[i];
        if (isalpha(c) && (i == 0 || isspace((unsigned char)s[i - 1]))) {
            s[i] = (char)toupper(c);
            words++;
        } else if (isupper(c)) {
            s[i] = (char)tolower(c);
        }
    }
    return words;
}

long long main(long long *values, long long *count, char *text)
{
    /* Room for the longest text a length byte can announce, 255 characters, and the terminator. */
    char line[300];
    int length = (unsigned char)text[0];
    memcpy(line, text + 1, (size_t)length);
    line[length] = 0;
    values[0] = capitalise(line);
    values[1] = (long long)strlen(line);
    /* The search follows the capitalising, so a capital A can only stand at the start of a word. */
    const char *found = strstr(line, "An");
    values[2] = found ? found - line : -1;
    const char *comma = strchr(line, ',');
    values[3] = comma ? comma - line : -1;
    const char *last = strrchr(line, 'e');
    values[4] = last ? last - line : -1;
    int digits = 0, punctuation = 0;
    for (int i = 0; i < length; i++) {
        digits += isdigit((unsigned char)line[i]) != 0;
        punctuation += ispunct((unsigned char)line[i]) != 0;
    }
    values[5] = digits;
    values[6] = punctuation;
    /* Only the sign of strcmp's result is specified, so the comparison is stored rather than the
       number. */
    values[7] = strcmp(line, "Hello") > 0;
    values[8] = strncmp(line, "The", 3) == 0;
    char joined[320];
    strcpy(joined, "<");
    /* strncpy writes no terminator when line has 200 characters or more; the next statement sets
       one, which strcat needs. */
    strncpy(joined + 1, line, 200);
    joined[201] = 0;
    strcat(joined, ">");
    length = (int)strlen(joined);
    if (length > 250)
        length = 250;
    text[0] = (char)length;
    memcpy(text + 1, joined, (size_t)length);
    *count = length;
    return values[0];
}
