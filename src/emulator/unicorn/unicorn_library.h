#pragma once
#include <unicorn/unicorn.h>

#include <string>

// Unicorn's functions, loaded from its shared library when a block first runs: a conversion
// without --run never pays for mapping a library of some 20 MB.
namespace emulator {

struct UnicornLibrary {
    decltype(&::uc_open) open = nullptr;
    decltype(&::uc_close) close = nullptr;
    decltype(&::uc_ctl) control = nullptr;
    decltype(&::uc_mem_map) mapMemory = nullptr;
    decltype(&::uc_mem_write) writeMemory = nullptr;
    decltype(&::uc_mem_read) readMemory = nullptr;
    decltype(&::uc_hook_add) addHook = nullptr;
    decltype(&::uc_reg_write) writeRegister = nullptr;
    decltype(&::uc_reg_read) readRegister = nullptr;
    decltype(&::uc_emu_start) start = nullptr;
    decltype(&::uc_emu_stop) stop = nullptr;
    decltype(&::uc_strerror) errorText = nullptr;
    std::string problem;  // empty once every function is there

    uc_err setCpuModel(uc_engine* engine, int model) const {
        return control(engine, UC_CTL_WRITE(UC_CTL_CPU_MODEL, 1), model);
    }
};

// The library, loaded on the first call; its problem says why it could not be.
const UnicornLibrary& unicornLibrary();

}  // namespace emulator
