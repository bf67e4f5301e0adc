/*
 * Structures passed and returned by value, small and large (the compiler copies the large
 * ones with memcpy), and arrays of them sorted by a field.
 */
#include <stdint.h>
#include <string.h>

struct Point {
    int32_t x, y;
};

struct Record {
    long long key;
    struct Point where;
    char name[24];
    int16_t flags;
};

/* The sums are made unsigned so that they wrap, as signed overflow is undefined. */
struct Point add(struct Point a, struct Point b)
{
    struct Point sum = {(int32_t)((uint32_t)a.x + (uint32_t)b.x), (int32_t)((uint32_t)a.y + (uint32_t)b.y)};
    return sum;
}

/* The memset also ends the name: at most 23 characters are copied, so the last byte of the 24
   stays zero and score can stop there. */
struct Record makeRecord(long long key, struct Point where, const char *name)
{
    struct Record record;
    memset(&record, 0, sizeof record);
    record.key = key;
    record.where = where;
    for (int i = 0; i < 23 && name[i] != 0; i++)
        record.name[i] = name[i];
    record.flags = (int16_t)(key & 0x7FFF);
    return record;
}

__attribute__((noinline)) long long score(struct Record record)
{
    /* flags holds the low 15 bits of the key, so the xor clears them: a key of 0x12345 has flags
       0x2345 and starts the total at 0x10000. */
    uint64_t total = (uint64_t)(record.key ^ record.flags);
    for (int i = 0; record.name[i] != 0; i++)
        total = total * 31 + (unsigned char)record.name[i];
    /* Widening through int64_t extends the sign, so negative coordinates count correctly modulo
       2^64. */
    return (long long)(total + (uint64_t)(int64_t)record.where.x - (uint64_t)(int64_t)record.where.y);
}

long long main(long long *values, long long *count, char *text)
{
    struct Record records[6];
    struct Point origin = {0, 0};
    char name[24];
    /* C's remainder takes the sign of the dividend; adding 6 brings it into 0 to 5. A count of -1
       gives 5, so n is 6. */
    int n = (int)(*count % 6 + 6) % 6 + 1;
    int nameLength = (unsigned char)text[0] < 23 ? (unsigned char)text[0] : 23;
    memcpy(name, text + 1, (size_t)nameLength);
    name[nameLength] = 0;
    for (int i = 0; i < n; i++) {
        struct Point step = {(int32_t)values[2 * i], (int32_t)(values[2 * i + 1] >> 32)};
        origin = add(origin, step);
        /* The offset reaches at most the terminator, where the record's name is empty. */
        records[i] = makeRecord(values[i + 20], origin, name + (i % (nameLength + 1)));
    }
    /* An insertion sort; the strict comparison leaves records with equal keys in their order. */
    for (int i = 1; i < n; i++)
        for (int j = i; j > 0 && records[j - 1].key > records[j].key; j--) {
            struct Record swap = records[j];
            records[j] = records[j - 1];
            records[j - 1] = swap;
        }
    long long total = 0;
    for (int i = 0; i < n; i++) {
        values[i] = score(records[i]);
        total += values[i] & 0xFFFF;
    }
    return total;
}
