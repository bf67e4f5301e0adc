/* The kit's <ctype.h> (inline code, so it exists only where it is compiled) compiled here as
   block code is, in C, and reached from the C++ tests by the class's index. */
#include <ctype.h>

int elf2bas_host_ctype(int class_index, int character);

int elf2bas_host_ctype(int class_index, int character)
{
    switch (class_index) {
    case 0: return isalpha(character);
    case 1: return isdigit(character);
    case 2: return isalnum(character);
    case 3: return isspace(character);
    case 4: return isupper(character);
    case 5: return islower(character);
    case 6: return isxdigit(character);
    case 7: return ispunct(character);
    case 8: return isprint(character);
    case 9: return isgraph(character);
    case 10: return iscntrl(character);
    case 11: return isblank(character);
    case 12: return toupper(character);
    case 13: return tolower(character);
    default: return -1;
    }
}
