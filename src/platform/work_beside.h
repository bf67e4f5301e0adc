#pragma once
#include <future>
#include <system_error>

// Work that may run on a thread of its own while the caller goes on: started there when it is
// worth a thread and one can be had, else done where its result is first asked for. Either way
// the result, or what it threw, comes from get().
namespace platform {

template <typename Work>
auto startBeside(bool worthAThread, Work work) -> std::future<decltype(work())> {
    if (worthAThread) {
        try {
            return std::async(std::launch::async, work);
        } catch (const std::system_error&) {
            // no thread to be had: done when it is asked for
        }
    }
    return std::async(std::launch::deferred, work);
}

}  // namespace platform
