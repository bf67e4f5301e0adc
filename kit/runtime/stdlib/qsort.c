/*
 * qsort of <stdlib.h>, without memory but the stack: an introsort.
 *
 * Quicksort with the median of three as pivot partitions in place; it recurses into the
 * smaller part only and loops on the larger, so the recursion is never deeper than log2 n.
 * Should the pivots be bad again and again (a sequence made to defeat the median of three),
 * the part is heap-sorted after 2 log2 n partitions, which bounds the time by n log n. Short
 * parts are finished by insertion sort. Elements are swapped byte by byte: their size is any.
 * Like every qsort, it is not stable.
 */
#include "../names.h"

#include <stdlib.h>

typedef int (*order_t)(const void *, const void *);

/* Below this many elements, insertion sort is quicker than another partition. */
#define SHORT_PART 8

static void swap(unsigned char *left, unsigned char *right, size_t size)
{
    while (size--) {
        unsigned char byte = *left;
        *left++ = *right;
        *right++ = byte;
    }
}

static void insertion_sort(unsigned char *base, size_t count, size_t size, order_t compare)
{
    for (size_t i = 1; i < count; ++i) {
        for (unsigned char *at = base + i * size; at > base && compare(at - size, at) > 0; at -= size)
            swap(at - size, at, size);
    }
}

/* Moves the element at root down the heap of count elements until its children are smaller. */
static void sift_down(unsigned char *base, size_t root, size_t count, size_t size, order_t compare)
{
    for (;;) {
        size_t child = 2 * root + 1;
        if (child >= count)
            return;
        if (child + 1 < count && compare(base + child * size, base + (child + 1) * size) < 0)
            ++child;
        if (compare(base + root * size, base + child * size) >= 0)
            return;
        swap(base + root * size, base + child * size, size);
        root = child;
    }
}

static void heap_sort(unsigned char *base, size_t count, size_t size, order_t compare)
{
    for (size_t root = count / 2; root-- > 0;)
        sift_down(base, root, count, size, compare);
    for (size_t end = count; end-- > 1;) {
        swap(base, base + end * size, size);
        sift_down(base, 0, end, size, compare);
    }
}

/* Puts the median of the first, middle and last elements first, and an element no smaller
   than it last: the partition's scans then stop at both ends. */
static void choose_pivot(unsigned char *base, size_t count, size_t size, order_t compare)
{
    unsigned char *first = base;
    unsigned char *middle = base + count / 2 * size;
    unsigned char *last = base + (count - 1) * size;
    if (compare(middle, first) < 0)
        swap(middle, first, size);
    if (compare(last, middle) < 0) {
        swap(last, middle, size);
        if (compare(middle, first) < 0)
            swap(middle, first, size);
    }
    swap(first, middle, size);
}

/* Partitions around the pivot in the first place (Hoare's scheme: the scans stop at elements
   equal to the pivot, which spreads runs of equal elements over both parts) and gives the
   pivot's final index; the elements before it are no larger, those after it no smaller. */
static size_t partition(unsigned char *base, size_t count, size_t size, order_t compare)
{
    size_t low = 1;
    size_t high = count - 1;
    for (;;) {
        while (compare(base + low * size, base) < 0)
            ++low;
        while (compare(base, base + high * size) < 0)
            --high;
        if (low >= high)
            break;
        swap(base + low * size, base + high * size, size);
        ++low;
        --high;
    }
    swap(base, base + high * size, size);
    return high;
}

static void introsort(unsigned char *base, size_t count, size_t size, order_t compare, unsigned depth)
{
    while (count > SHORT_PART) {
        if (depth == 0) {
            heap_sort(base, count, size, compare);
            return;
        }
        --depth;
        choose_pivot(base, count, size, compare);
        size_t pivot = partition(base, count, size, compare);
        size_t before = pivot;
        size_t after = count - pivot - 1;
        unsigned char *rest = base + (pivot + 1) * size;
        if (before < after) {
            introsort(base, before, size, compare, depth);
            base = rest;
            count = after;
        } else {
            introsort(rest, after, size, compare, depth);
            count = before;
        }
    }
    insertion_sort(base, count, size, compare);
}

void qsort(void *base, size_t count, size_t size, int (*compare)(const void *, const void *))
{
    unsigned depth = 0;
    for (size_t n = count; n > 1; n >>= 1)
        depth += 2;
    if (size)
        introsort((unsigned char *)base, count, size, compare, depth);
}
