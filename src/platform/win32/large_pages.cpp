#include "platform/large_pages.h"

namespace platform {

// Large pages on Windows need a privilege that a console tool does not have.
void preferLargePages(void*, std::size_t) {}

}  // namespace platform
