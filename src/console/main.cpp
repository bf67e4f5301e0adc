// PLACEHOLDER: the entry point is to be written.
int main() { return 1; }
