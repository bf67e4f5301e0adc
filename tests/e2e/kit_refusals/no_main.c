/* Functions for JOIN blocks, linked as a plain executable: with no main and no JOIN link,
   nothing is kept. */
long long twice(long long *value) { return *value * 2; }
