#include "emulator/unicorn/unicorn_library.h"

#include <dlfcn.h>

namespace emulator {
namespace {

// The library as the system's loader finds it, then where the build found it.
constexpr const char* LibraryNames[] = {ELF2BAS_UNICORN_SONAME, ELF2BAS_UNICORN_PATH};
constexpr std::string_view NotLoadedStart = "the CPU emulator library ";
constexpr std::string_view NotLoadedEnd = " (Unicorn) cannot be loaded: ";
constexpr std::string_view MissingFunction = " lacks the function ";

// The library binds some 37,000 references of its own when it is loaded, most of them to its
// own functions: looked up in the library first, each is found at once rather than after every
// library of the program. The address sanitizer refuses that order, as its allocator would be
// passed by.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ELF2BAS_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(ELF2BAS_ADDRESS_SANITIZER) || !defined(RTLD_DEEPBIND)
constexpr int OwnReferencesFirst = 0;
#else
constexpr int OwnReferencesFirst = RTLD_DEEPBIND;
#endif

void* openLibrary(std::string& problem) {
    for (const char* name : LibraryNames) {
        if (void* handle = dlopen(name, RTLD_NOW | RTLD_LOCAL | OwnReferencesFirst)) return handle;
        const char* error = dlerror();
        if (problem.empty()) {
            problem = std::string(NotLoadedStart) + ELF2BAS_UNICORN_SONAME + std::string(NotLoadedEnd) +
                      (error != nullptr ? error : "");
        }
    }
    return nullptr;
}

template <typename Function>
void bind(void* handle, const char* name, Function& function, std::string& problem) {
    function = reinterpret_cast<Function>(dlsym(handle, name));
    if (function == nullptr && problem.empty()) {
        problem = std::string(NotLoadedStart) + ELF2BAS_UNICORN_SONAME + std::string(MissingFunction) + name;
    }
}

UnicornLibrary load() {
    UnicornLibrary library;
    void* handle = openLibrary(library.problem);
    if (handle == nullptr) return library;
    library.problem.clear();
    bind(handle, "uc_open", library.open, library.problem);
    bind(handle, "uc_close", library.close, library.problem);
    bind(handle, "uc_ctl", library.control, library.problem);
    bind(handle, "uc_mem_map", library.mapMemory, library.problem);
    bind(handle, "uc_mem_write", library.writeMemory, library.problem);
    bind(handle, "uc_mem_read", library.readMemory, library.problem);
    bind(handle, "uc_hook_add", library.addHook, library.problem);
    bind(handle, "uc_reg_write", library.writeRegister, library.problem);
    bind(handle, "uc_reg_read", library.readRegister, library.problem);
    bind(handle, "uc_emu_start", library.start, library.problem);
    bind(handle, "uc_emu_stop", library.stop, library.problem);
    bind(handle, "uc_strerror", library.errorText, library.problem);
    return library;
}

}  // namespace

const UnicornLibrary& unicornLibrary() {
    static const UnicornLibrary library = load();
    return library;
}

}  // namespace emulator
