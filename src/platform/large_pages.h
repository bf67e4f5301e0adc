#pragma once
#include <cstddef>

// Memory that a large file is read into: asked for in the system's large pages where it has
// them, so that filling it costs a few page faults rather than one per 4 KB.
namespace platform {

// Advice only, given before the memory is first touched; nothing where there is no such advice.
void preferLargePages(void* start, std::size_t size);

}  // namespace platform
