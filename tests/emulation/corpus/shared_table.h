/* The shared constants of shared_table.c, defined in shared_table_data.c. */
extern const long long sharedPowers[16];
extern const char sharedName[];
extern const int sharedNameLength;
