/*
 * Advises the kernel to back a memory range with huge pages, where the system defines that advice.
 */
#include "platform/large_pages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace platform {

void preferLargePages(void* start, std::size_t size) {
#if defined(MADV_HUGEPAGE)
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<std::uintptr_t>(start);
    // madvise wants a page-aligned start, so the range shrinks to the whole pages inside it: with
    // 4096-byte pages, 5000 to 20000 becomes 8192 to 16384.
    const std::uintptr_t first = (begin + page - 1) / page * page;
    const std::uintptr_t last = (begin + size) / page * page;
    if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
    (void)start;
    (void)size;
#endif
}

}  // namespace platform
