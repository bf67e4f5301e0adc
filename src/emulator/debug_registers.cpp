/*
 * Builds the register lists of the two platforms in a fixed order, the core registers first and
 * the floating-point ones, marked "float", after them. Both lists are made on the first call to
 * debugRegisters and kept until the program ends, so callers share them by reference and the
 * reference stays valid.
 */
#include "emulator/stepped_call.h"

namespace emulator {
namespace {

// Counted from 0, r0 to r12 stand at 0 to 12, sp at 13, pc at 15, d0 at 17 and fpscr at 33; an
// entry put in between moves the ones after it.
std::vector<DebugRegister> armRegisters() {
    static const char* const Names[] = {"r0", "r1", "r2", "r3", "r4", "r5", "r6", "r7", "r8", "r9", "r10", "r11", "r12"};
    std::vector<DebugRegister> registers;
    for (const char* name : Names) registers.push_back({name, 32, "int", ""});
    registers.push_back({"sp", 32, "data_ptr", ""});
    registers.push_back({"lr", 32, "int", ""});
    registers.push_back({"pc", 32, "code_ptr", ""});
    registers.push_back({"xpsr", 32, "int", ""});
    static const char* const Doubles[] = {"d0", "d1", "d2",  "d3",  "d4",  "d5",  "d6",  "d7",
                                          "d8", "d9", "d10", "d11", "d12", "d13", "d14", "d15"};
    for (const char* name : Doubles) registers.push_back({name, 64, "ieee_double", "float"});
    registers.push_back({"fpscr", 32, "int", "float"});
    return registers;
}

// Here status stands at 32, right after r31, pc at 37, f0 at 38, fcsr at 70 and fir at 71, which
// is the order in which GDB numbers MIPS registers.
std::vector<DebugRegister> mipsRegisters() {
    static const char* const Names[] = {"r0",  "r1",  "r2",  "r3",  "r4",  "r5",  "r6",  "r7",  "r8",  "r9",  "r10",
                                        "r11", "r12", "r13", "r14", "r15", "r16", "r17", "r18", "r19", "r20", "r21",
                                        "r22", "r23", "r24", "r25", "r26", "r27", "r28", "r29", "r30", "r31"};
    std::vector<DebugRegister> registers;
    for (const char* name : Names) registers.push_back({name, 32, "int", ""});
    registers.push_back({"status", 32, "int", ""});
    registers.push_back({"lo", 32, "int", ""});
    registers.push_back({"hi", 32, "int", ""});
    registers.push_back({"badvaddr", 32, "int", ""});
    registers.push_back({"cause", 32, "int", ""});
    registers.push_back({"pc", 32, "code_ptr", ""});
    static const char* const Floats[] = {"f0",  "f1",  "f2",  "f3",  "f4",  "f5",  "f6",  "f7",  "f8",  "f9",  "f10",
                                         "f11", "f12", "f13", "f14", "f15", "f16", "f17", "f18", "f19", "f20", "f21",
                                         "f22", "f23", "f24", "f25", "f26", "f27", "f28", "f29", "f30", "f31"};
    for (const char* name : Floats) registers.push_back({name, 32, "ieee_single", "float"});
    registers.push_back({"fcsr", 32, "int", "float"});
    registers.push_back({"fir", 32, "int", "float"});
    return registers;
}

}  // namespace

const std::vector<DebugRegister>& debugRegisters(TargetPlatform platform) {
    static const std::vector<DebugRegister> arm = armRegisters();
    static const std::vector<DebugRegister> mips = mipsRegisters();
    // Any value other than CMM2 gets the MIPS list, None included.
    return platform == TargetPlatform::CMM2 ? arm : mips;
}

}  // namespace emulator
