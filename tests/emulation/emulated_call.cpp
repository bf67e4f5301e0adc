/*
 * Runs one call of a block's machine code in Unicorn and reports whether it came back, what it
 * returned and what it did to its arguments. runCall picks a memory plan and hands over to an
 * Emulation, which opens the engine, maps and fills memory, installs hooks, sets registers, runs,
 * and reads everything back, in that order. The hooks share the Emulation object: they track the
 * current instruction and record the first fault, which also ends the run. Mapped pages are larger
 * than the data in them, so the hooks compare every access with exact byte ranges. A return counts
 * only when the saved registers hold their old values.
 */
#include "emulation/emulated_call.h"

#include <unicorn/unicorn.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

constexpr std::uint64_t PageSize = 0x1000;
constexpr std::uint32_t ArgumentSpacing = 0x1000;  // each argument on pages of its own
constexpr std::uint32_t StackSize = 0x10000;
// MIPS o32: the callee may store its four argument registers in the caller's frame, and reads
// arguments five to ten above them (the kit's entry forwards all ten).
constexpr std::uint32_t StackReserve = 40;

// Where arguments, stack and return address lie: away from every load address the tests use.
struct MemoryPlan {
    // The first argument's address. The others follow upwards and must end below stackBottom,
    // which leaves 8 MiB in ArmPlan and 4 MiB in MipsPlan.
    std::uint32_t arguments;
    std::uint32_t stackBottom;
    // Start of a page that load() maps too, so that arriving here is not an unmapped fetch. Bit 0
    // is clear, which leaves it free for the Thumb mark in lr.
    std::uint32_t returnAddress;
};
constexpr MemoryPlan ArmPlan{0x30000000, 0x30800000, 0x3FFFF000};
constexpr MemoryPlan MipsPlan{0xA0400000, 0xA0800000, 0xBFC00000};

struct Range {
    std::uint64_t start;
    std::uint64_t size;
    // The whole access must fit: a 4-byte read at the last 2 bytes of a range is outside it. The
    // sums are 64-bit, so a range near the top of the 32-bit space does not wrap, and a range of
    // size 0 contains no access of a byte or more.
    bool contains(std::uint64_t address, std::uint64_t length) const {
        return address >= start && address + length <= start + size;
    }
};

// What the interpreter keeps in the registers that a call must preserve, its $gp among them on
// MIPS: each gets a value of its own, which must be there again after the return.
struct SavedRegister {
    int id;
    const char* name;
};
constexpr SavedRegister ArmSavedRegisters[] = {
    {UC_ARM_REG_R4, "r4"}, {UC_ARM_REG_R5, "r5"}, {UC_ARM_REG_R6, "r6"},   {UC_ARM_REG_R7, "r7"},
    {UC_ARM_REG_R8, "r8"}, {UC_ARM_REG_R9, "r9"}, {UC_ARM_REG_R10, "r10"}, {UC_ARM_REG_R11, "r11"},
    {UC_ARM_REG_SP, "sp"},
};
constexpr SavedRegister MipsSavedRegisters[] = {
    {UC_MIPS_REG_S0, "$s0"}, {UC_MIPS_REG_S1, "$s1"}, {UC_MIPS_REG_S2, "$s2"}, {UC_MIPS_REG_S3, "$s3"},
    {UC_MIPS_REG_S4, "$s4"}, {UC_MIPS_REG_S5, "$s5"}, {UC_MIPS_REG_S6, "$s6"}, {UC_MIPS_REG_S7, "$s7"},
    {UC_MIPS_REG_GP, "$gp"}, {UC_MIPS_REG_FP, "$fp"}, {UC_MIPS_REG_SP, "$sp"},
};
constexpr std::uint32_t SavedRegisterMark = 0x5A5A0000;  // plus the register's place in the list

std::string hex(std::uint64_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08llX", static_cast<unsigned long long>(value));
    return text;
}

struct Emulation {
    // Both references are kept for the whole run, so the call and the plan must outlive this
    // object.
    const EmulatedCall& call;
    const MemoryPlan& plan;
    uc_engine* engine = nullptr;
    Range code{};
    Range interpreter{};
    std::vector<Range> arguments;
    Range stack{};
    // Empty as long as nothing has gone wrong; run() takes its verdict from that.
    std::string fault;
    // Set by onCode before each instruction, and read by where() when a fault is described.
    std::uint64_t lastInstruction = 0;

    Emulation(const EmulatedCall& call, const MemoryPlan& plan) : call(call), plan(plan) {}
    ~Emulation() {
        if (engine != nullptr) uc_close(engine);
    }

    std::uint32_t programCounter() const {
        std::uint32_t pc = 0;
        const int id = call.platform == TargetPlatform::CMM2 ? static_cast<int>(UC_ARM_REG_PC) : static_cast<int>(UC_MIPS_REG_PC);
        uc_reg_read(engine, id, &pc);
        return pc;
    }

    // The instruction that ran last: in memory hooks the emulator's own pc may still name the
    // start of the instruction block.
    std::string where() const {
        const std::uint64_t pc = lastInstruction;
        std::string text = "at pc " + hex(pc);
        if (code.contains(pc, 1)) text += " (byte " + std::to_string(pc - code.start) + " of the block)";
        return text;
    }

    // Keeps only the first fault, since later ones may merely follow from it. The stop request
    // makes uc_emu_start return without an error of its own, so this text is what tells run() of
    // the failure.
    void stop(const std::string& what) {
        if (fault.empty()) fault = what + " " + where();
        uc_emu_stop(engine);
    }

    // The CPU model has to be chosen before the engine initialises itself, hence before load()
    // maps any memory. If choosing it fails, the engine is already open and the destructor closes
    // it.
    bool open() {
        if (call.platform == TargetPlatform::CMM2) {
            if (uc_open(UC_ARCH_ARM, UC_MODE_THUMB, &engine) != UC_ERR_OK) return false;
            // The Cortex-M7 model has no double-precision arithmetic; an A-profile core in Thumb
            // state runs the same Thumb-2 and VFP code.
            return uc_ctl_set_cpu_model(engine, UC_CPU_ARM_MAX) == UC_ERR_OK;
        }
        if (uc_open(UC_ARCH_MIPS, static_cast<uc_mode>(UC_MODE_MIPS32 | UC_MODE_LITTLE_ENDIAN), &engine) !=
            UC_ERR_OK) {
            return false;
        }
        // The MM+ processor's core has no FPU: floating-point instructions must fault, as there.
        return uc_ctl_set_cpu_model(engine, UC_CPU_MIPS32_4KEM) == UC_ERR_OK;
    }

    // Unicorn maps whole pages only, so the range is widened to page bounds: 20 bytes at
    // 0x9D000100 map 0x9D000000 to 0x9D000FFF. An empty range at a page start would come to
    // nothing, so at least one page is mapped. Mapping a page twice fails, so no two areas may
    // share one.
    bool map(std::uint64_t start, std::uint64_t size) {
        const std::uint64_t first = start / PageSize * PageSize;
        const std::uint64_t end = (start + size + PageSize - 1) / PageSize * PageSize;
        return uc_mem_map(engine, first, std::max<std::uint64_t>(end - first, PageSize), UC_PROT_ALL) == UC_ERR_OK;
    }

    bool load() {
        code = {call.loadAddress, 4 * static_cast<std::uint64_t>(call.words.size())};
        if (!map(code.start, code.size)) return false;
        // The words are copied in the host's byte order, which must be little-endian to match both
        // targets.
        if (!call.words.empty() && uc_mem_write(engine, code.start, call.words.data(), code.size) != UC_ERR_OK) {
            return false;
        }
        interpreter = {call.interpreterAddress, 4 * static_cast<std::uint64_t>(call.interpreterWords.size())};
        // Mapped only when there are words. They need pages apart from the block's, or the second
        // mapping fails and the set-up with it.
        if (!call.interpreterWords.empty() &&
            (!map(interpreter.start, interpreter.size) ||
             uc_mem_write(engine, interpreter.start, call.interpreterWords.data(), interpreter.size) != UC_ERR_OK)) {
            return false;
        }
        std::uint32_t at = plan.arguments;
        for (const std::vector<std::uint8_t>& argument : call.arguments) {
            // The exact size is recorded, not the page's: after a 12-byte argument, the byte at
            // offset 12 is mapped but still faults.
            arguments.push_back({at, argument.size()});
            if (!map(at, argument.size())) return false;
            if (!argument.empty() && uc_mem_write(engine, at, argument.data(), argument.size()) != UC_ERR_OK) {
                return false;
            }
            // Moves on to the next free page start: 16 bytes take one step of 0x1000, while
            // exactly 0x1000 bytes take two and leave an unmapped page between.
            at += static_cast<std::uint32_t>((argument.size() / ArgumentSpacing + 1) * ArgumentSpacing);
        }
        stack = {plan.stackBottom, StackSize};
        return map(stack.start, stack.size) && map(plan.returnAddress, PageSize);
    }

    // The stack and the arguments may be read and written, the block's own words only read. The
    // interpreter's words are in neither group: they may run, but loading data from them is a
    // fault.
    bool allowedData(std::uint64_t address, int size, bool write) const {
        if (stack.contains(address, static_cast<std::uint64_t>(size))) return true;
        if (!write && code.contains(address, static_cast<std::uint64_t>(size))) return true;
        return std::any_of(arguments.begin(), arguments.end(),
                           [&](const Range& range) { return range.contains(address, static_cast<std::uint64_t>(size)); });
    }

    // Catches accesses that the page mapping lets through. With the block at 0x9D000100, a read of
    // 0x9D000010 hits the same mapped page, yet lies before the first word.
    static void onAccess(uc_engine*, uc_mem_type type, std::uint64_t address, int size, std::int64_t, void* data) {
        Emulation& self = *static_cast<Emulation*>(data);
        const bool write = type == UC_MEM_WRITE;
        if (!self.allowedData(address, size, write)) {
            self.stop(std::string(write ? "write to " : "read of ") + hex(address) +
                      " outside the block, its arguments and its stack");
        }
    }

    static bool onUnmapped(uc_engine*, uc_mem_type type, std::uint64_t address, int, std::int64_t, void* data) {
        Emulation& self = *static_cast<Emulation*>(data);
        const char* what = type == UC_MEM_FETCH_UNMAPPED ? "fetch from " : type == UC_MEM_WRITE_UNMAPPED ? "write to "
                                                                                                         : "read of ";
        self.stop(std::string(what) + "unmapped " + hex(address));
        // False tells Unicorn that the access was not repaired, so it gives up with an error.
        // run() keeps the more precise text stored above.
        return false;
    }

    static void onCode(uc_engine*, std::uint64_t address, std::uint32_t size, void* data) {
        Emulation& self = *static_cast<Emulation*>(data);
        // Must come before the check, so that the fault names this instruction and not the one
        // before it.
        self.lastInstruction = address;
        if (address != self.plan.returnAddress && !self.code.contains(address, size) &&
            !self.interpreter.contains(address, size)) {
            self.stop("code run outside the block");
        }
    }

    bool hook() {
        // The handles are not kept because no hook is removed before the engine closes. The
        // callbacks are static, as a C interface needs, and get this object as their data pointer.
        // The bounds 1, 0 (begin above end) mean every address.
        uc_hook access, unmapped, code;
        return uc_hook_add(engine, &access, UC_HOOK_MEM_READ | UC_HOOK_MEM_WRITE,
                           reinterpret_cast<void*>(&onAccess), this, 1, 0) == UC_ERR_OK &&
               uc_hook_add(engine, &unmapped, UC_HOOK_MEM_UNMAPPED, reinterpret_cast<void*>(&onUnmapped), this, 1,
                           0) == UC_ERR_OK &&
               uc_hook_add(engine, &code, UC_HOOK_CODE, reinterpret_cast<void*>(&onCode), this, 1, 0) == UC_ERR_OK;
    }

    void writeRegister(int id, std::uint32_t value) { uc_reg_write(engine, id, &value); }
    std::uint32_t readRegister(int id) const {
        std::uint32_t value = 0;
        uc_reg_read(engine, id, &value);
        return value;
    }

    template <std::size_t Count>
    void markSavedRegisters(const SavedRegister (&saved)[Count]) {
        for (std::size_t index = 0; index < Count; ++index) {
            if (saved[index].id != UC_ARM_REG_SP && saved[index].id != UC_MIPS_REG_SP) {
                writeRegister(saved[index].id, SavedRegisterMark + static_cast<std::uint32_t>(index));
            }
        }
    }

    // The first saved register that the call left changed, or "".
    template <std::size_t Count>
    std::string changedSavedRegister(const SavedRegister (&saved)[Count], std::uint32_t stackPointer) const {
        for (std::size_t index = 0; index < Count; ++index) {
            const bool stack = saved[index].id == UC_ARM_REG_SP || saved[index].id == UC_MIPS_REG_SP;
            const std::uint32_t expected = stack ? stackPointer : SavedRegisterMark + static_cast<std::uint32_t>(index);
            const std::uint32_t value = readRegister(saved[index].id);
            if (value != expected) {
                return std::string("the call returned with ") + saved[index].name + " = " + hex(value) + ", not " +
                       hex(expected);
            }
        }
        return {};
    }

    void setArmRegisters() {
        const int argumentRegisters[] = {UC_ARM_REG_R0, UC_ARM_REG_R1, UC_ARM_REG_R2, UC_ARM_REG_R3};
        for (std::size_t index = 0; index < arguments.size() && index < 4; ++index) {
            writeRegister(argumentRegisters[index], static_cast<std::uint32_t>(arguments[index].start));
        }
        markSavedRegisters(ArmSavedRegisters);
        // One past the end of the stack: a push lowers sp before it stores, so the first word
        // lands inside.
        writeRegister(UC_ARM_REG_SP, static_cast<std::uint32_t>(stack.start + stack.size));
        // Bit 0 keeps the core in Thumb state when the block returns with bx lr; without it the
        // core would switch to ARM state.
        writeRegister(UC_ARM_REG_LR, plan.returnAddress | 1);
        // The FPU on: coprocessors 10 and 11 accessible, and enabled.
        writeRegister(UC_ARM_REG_C1_C0_2, 0x00F00000);
        writeRegister(UC_ARM_REG_FPEXC, 0x40000000);
    }

    void setMipsRegisters() {
        const int argumentRegisters[] = {UC_MIPS_REG_A0, UC_MIPS_REG_A1, UC_MIPS_REG_A2, UC_MIPS_REG_A3};
        for (std::size_t index = 0; index < arguments.size() && index < 4; ++index) {
            writeRegister(argumentRegisters[index], static_cast<std::uint32_t>(arguments[index].start));
        }
        markSavedRegisters(MipsSavedRegisters);
        // The reserve keeps the caller's frame inside the mapped stack: sp is 0xA080FFD8, and the
        // 40 bytes from there up to 0xA0810000 hold ten words.
        writeRegister(UC_MIPS_REG_SP, static_cast<std::uint32_t>(stack.start + stack.size - StackReserve));
        writeRegister(UC_MIPS_REG_RA, plan.returnAddress);
    }

    CallOutcome run() {
        CallOutcome outcome;
        if (!open() || !load() || !hook()) {
            outcome.fault = "the emulator could not be set up";
            return outcome;
        }
        const bool arm = call.platform == TargetPlatform::CMM2;
        arm ? setArmRegisters() : setMipsRegisters();
        const std::uint64_t entry = code.start + call.entryOffset;
        // Bit 0 of the entry selects Thumb state. The run ends at the return address or after the
        // budget; the 0 before it sets no time limit, and a budget of 0 would likewise set no
        // limit.
        const uc_err error = uc_emu_start(engine, arm ? entry | 1 : entry, plan.returnAddress, 0, call.instructionBudget);
        // Reached by errors that no hook reports, such as an instruction the chosen core does not
        // have.
        if (fault.empty() && error != UC_ERR_OK) fault = std::string(uc_strerror(error)) + " " + where();
        // Using up the budget is no error to Unicorn, so only the program counter tells an
        // unfinished run from a return.
        if (fault.empty() && programCounter() != plan.returnAddress) {
            fault = "no return within " + std::to_string(call.instructionBudget) + " instructions, " + where();
        }
        if (fault.empty()) {
            fault = arm ? changedSavedRegister(ArmSavedRegisters, static_cast<std::uint32_t>(stack.start + stack.size))
                        : changedSavedRegister(MipsSavedRegisters,
                                               static_cast<std::uint32_t>(stack.start + stack.size - StackReserve));
        }
        outcome.returned = fault.empty();
        outcome.fault = fault;
        // Read after a fault too, when they hold whatever the stop left there; the result means
        // something only if returned is true.
        const std::uint32_t low = arm ? readRegister(UC_ARM_REG_R0) : readRegister(UC_MIPS_REG_V0);
        const std::uint32_t high = arm ? readRegister(UC_ARM_REG_R1) : readRegister(UC_MIPS_REG_V1);
        // With 0x2A in the low register and 5 in the high one the result is 0x50000002A. The cast
        // comes before the shift, as shifting a 32-bit value by 32 is undefined.
        outcome.result = low | static_cast<std::uint64_t>(high) << 32;
        for (std::size_t index = 0; index < arguments.size(); ++index) {
            std::vector<std::uint8_t> bytes(call.arguments[index].size());
            if (!bytes.empty()) uc_mem_read(engine, arguments[index].start, bytes.data(), bytes.size());
            outcome.arguments.push_back(std::move(bytes));
        }
        return outcome;
    }
};

}  // namespace

CallOutcome runCall(const EmulatedCall& call) {
    // Any platform but CMM2 is run as MIPS, here and in open() and run() alike.
    Emulation emulation(call, call.platform == TargetPlatform::CMM2 ? ArmPlan : MipsPlan);
    return emulation.run();
}
