/*
 * Defines the powers of 3 from 3^0 to 3^15 and a name whose length is measured here, where the
 * size of its array is known.
 */
#include "shared_table.h"

const long long sharedPowers[16] = {
    1, 3, 9, 27, 81, 243, 729, 2187, 6561, 19683, 59049, 177147, 531441, 1594323, 4782969, 14348907,
};
const char sharedName[] = "shared across two files";
const int sharedNameLength = sizeof sharedName - 1;
