/*
 * A table-driven CRC-32 of the text and of the integers, and a small S-box cipher over the
 * integers: constant tables reached from plain C.
 */
#include <stdint.h>

/* One entry per nibble value, so each byte takes two lookups. */
static const uint32_t crcTable[16] = {
    0x00000000u, 0x1DB71064u, 0x3B6E20C8u, 0x26D930ACu, 0x76DC4190u, 0x6B6B51F4u,
    0x4DB26158u, 0x5005713Cu, 0xEDB88320u, 0xF00F9344u, 0xD6D6A3E8u, 0xCB61B38Cu,
    0x9B64C2B0u, 0x86D3D2D4u, 0xA00AE278u, 0xBDBDF21Cu,
};

static const unsigned char sbox[16] = {
    0xC, 0x5, 0x6, 0xB, 0x9, 0x0, 0xA, 0xD, 0x3, 0xE, 0xF, 0x8, 0x4, 0x7, 0x1, 0x2,
};

/* Neither presets nor inverts the checksum, so calls can be chained over separate pieces; main
   supplies the starting value and the final complement. */
uint32_t crcUpdate(uint32_t crc, const unsigned char *bytes, int length)
{
    for (int i = 0; i < length; i++) {
        crc ^= bytes[i];
        crc = (crc >> 4) ^ crcTable[crc & 15];
        crc = (crc >> 4) ^ crcTable[crc & 15];
    }
    return crc;
}

uint64_t scramble(uint64_t block, uint64_t key)
{
    for (int round = 0; round < 8; round++) {
        block ^= key;
        uint64_t out = 0;
        for (int nibble = 0; nibble < 16; nibble++)
            out |= (uint64_t)sbox[(block >> (4 * nibble)) & 15] << (4 * nibble);
        /* A left rotation by 13 bits. As 13 is not a multiple of 4, bits from one nibble spread
           over two in the next round. */
        block = (out << 13) | (out >> 51);
        key = key * 6364136223846793005ull + 1442695040888963407ull;
    }
    return block;
}

long long main(long long *values, long long *count, char *text)
{
    /* From 0 to 63; with 0 the integers stay as they are and only the text is summed. */
    int n = (int)(*count & 63);
    uint32_t crc = crcUpdate(0xFFFFFFFFu, (const unsigned char *)text + 1, (unsigned char)text[0]);
    for (int i = 0; i < n; i++) {
        unsigned char bytes[8];
        /* Shifts put the low byte first whatever the machine's byte order. */
        for (int b = 0; b < 8; b++)
            bytes[b] = (unsigned char)((uint64_t)values[i] >> (8 * b));
        /* Must come before the overwrite below: the checksum covers the plain integer, and then
           serves as its key, so each result depends on the text and on the integers up to it. */
        crc = crcUpdate(crc, bytes, 8);
        values[i] = (long long)scramble((uint64_t)values[i], crc);
    }
    /* The complement is still 32 bits wide, so the result is never negative. */
    return (long long)~crc;
}
