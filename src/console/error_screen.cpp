#include "console/error_screen.h"
// PLACEHOLDER: to be written.
void reportError(std::int32_t) {}
