/*
 * A byte-oriented LZ77 compressor and its decompressor: the text is compressed into the
 * integers' memory, decompressed back over the text, and the compressed size is returned.
 */
#include <stddef.h>
#include <string.h>

/* With these limits a match token lies between 128 and 143, and a distance fits in one byte. */
enum { MinMatch = 3, MaxMatch = 18, Window = 64 };

/* A token byte: 0..127 a run of that many literals follows; 128+ a match of (t - 128 +
   MinMatch) bytes at the distance in the next byte. */
int compress(const unsigned char *in, int length, unsigned char *out)
{
    /* Bytes from literalStart up to at are pending: passed over but not yet written. For "aaaaaa"
       the first byte stays pending, then distance 1 matches the other five, giving the four bytes
       1, 'a', 130, 1. */
    int written = 0, literalStart = 0, at = 0;
    while (at < length) {
        int bestLength = 0, bestDistance = 0;
        for (int distance = 1; distance <= Window && distance <= at; distance++) {
            int matched = 0;
            /* The match may run past at into the bytes being matched, which is how a distance of 1
               can cover a long run. */
            while (matched < MaxMatch && at + matched < length && in[at + matched - distance] == in[at + matched])
                matched++;
            /* Strictly greater, so the nearest of equally long matches wins. */
            if (matched > bestLength) {
                bestLength = matched;
                bestDistance = distance;
            }
        }
        /* Pending literals are written out when a match starts, at the last byte, or when 126 are
           waiting: the current byte makes 127, the most a literal token can hold. */
        if (bestLength >= MinMatch || at + 1 == length || at - literalStart == 126) {
            /* Without a match the current byte joins the literals; with one it belongs to the
               match and is left out. */
            int literals = at - literalStart + (bestLength >= MinMatch ? 0 : 1);
            if (literals > 0) {
                out[written++] = (unsigned char)literals;
                memcpy(out + written, in + literalStart, (size_t)literals);
                written += literals;
            }
            if (bestLength >= MinMatch) {
                out[written++] = (unsigned char)(128 + bestLength - MinMatch);
                out[written++] = (unsigned char)bestDistance;
                at += bestLength;
            } else {
                at++;
            }
            literalStart = at;
        } else {
            at++;
        }
    }
    return written;
}

int decompress(const unsigned char *in, int length, unsigned char *out)
{
    int read = 0, written = 0;
    while (read < length) {
        int token = in[read++];
        if (token < 128) {
            memmove(out + written, in + read, (size_t)token);
            read += token;
            written += token;
        } else {
            int matched = token - 128 + MinMatch, distance = in[read++];
            /* Copies one byte at a time because source and target overlap when the distance is
               shorter than the match; each byte written can be the source of a later one. */
            for (int i = 0; i < matched; i++, written++)
                out[written] = out[written - distance];
        }
    }
    return written;
}

long long main(long long *values, long long *count, char *text)
{
    /* Text without matches grows by one byte per run of up to 127, so 255 characters need 258
       bytes here. */
    unsigned char *packed = (unsigned char *)values;
    int length = (unsigned char)text[0];
    int size = compress((const unsigned char *)text + 1, length, packed);
    unsigned char unpacked[256];
    int back = decompress(packed, size, unpacked);
    *count = back == length && memcmp(unpacked, text + 1, (size_t)length) == 0;
    /* The original is wiped only after the comparison above, so what text holds afterwards comes
       from the decompressor alone. */
    memset(text + 1, 0, (size_t)length);
    memcpy(text + 1, unpacked, (size_t)back);
    return size;
}
