/*
 * Runs a block of machine code on a Unicorn engine until it returns, faults or uses up its
 * instruction budget. Emulation owns the engine: prepare maps the memory, installs the hooks and
 * sets the registers, and during the run the hooks judge accesses and instructions and note the
 * first fault. runCall does this in a single start, while SteppedCall keeps its Emulation between
 * resumes and lets the hooks halt it through Stepping. A run that was set up ends in checkReturn,
 * which tells a proper return from a spent budget or a changed register, and outcome then reads
 * the results back.
 */
#include "emulator/emulated_call.h"
#include "emulator/stepped_call.h"

#include "emulator/fault_explanation.h"
#include "emulator/unicorn/unicorn_library.h"

#include <algorithm>

namespace emulator {
namespace {

constexpr std::uint64_t PageSize = 0x1000;
constexpr std::uint32_t ArgumentSpacing = 0x1000;  // each argument on pages of its own
constexpr std::uint32_t StackSize = 0x10000;
constexpr std::uint32_t PointerSize = 4;
constexpr std::uint32_t StackAlignment = 8;
constexpr std::size_t RegisterArguments = 4;
// MIPS o32: the callee may store its four register arguments in 16 bytes above the stack
// pointer; stack arguments follow them. The kit's entry reads all six places of arguments five
// to ten, whatever the count, so they lie inside the stack.
constexpr std::uint32_t MipsArgumentSave = 16;
// The save area and six pointer places: 16 + 6 * 4 = 40 bytes.
constexpr std::uint32_t MipsMinimumReserve = 40;

// The exceptions of the emulated cores that mean an instruction the core lacks.
constexpr std::uint32_t ArmUndefinedInstruction = 1;
constexpr std::uint32_t MipsCoprocessorUnusable = 19;
constexpr std::uint32_t MipsReservedInstruction = 20;

// Where arguments, stack and return address lie: away from every load address a run uses.
struct MemoryPlan {
    // Arguments are laid out upward from here and have to end below stackBottom: that leaves
    // 0x800000 bytes in the ARM plan and 0x400000 in the MIPS plan.
    std::uint32_t arguments;
    std::uint32_t stackBottom;
    std::uint32_t returnAddress;
};
constexpr MemoryPlan ArmPlan{0x30000000, 0x30800000, 0x3FFFF000};
constexpr MemoryPlan MipsPlan{0xA0400000, 0xA0800000, 0xBFC00000};

// Half-open: start belongs to the range, start + size does not. A range of size 0 holds no byte.
struct Range {
    std::uint64_t start;
    std::uint64_t size;
    // The whole access has to fit, not just its first byte: with start 0x1000 and size 0x10, four
    // bytes at 0x100C are inside, four bytes at 0x100E are not.
    bool contains(std::uint64_t address, std::uint64_t length) const {
        return address >= start && address + length <= start + size;
    }
};

// What the interpreter keeps in the registers that a call must preserve, its $gp among them on
// MIPS: each gets a value of its own, which must be there again after the return. The stack
// pointer comes last and is compared with where it stood.
struct SavedRegister {
    int id;
    const char* name;
};
constexpr SavedRegister ArmSavedRegisters[] = {
    {UC_ARM_REG_R4, "r4"}, {UC_ARM_REG_R5, "r5"}, {UC_ARM_REG_R6, "r6"},   {UC_ARM_REG_R7, "r7"},
    {UC_ARM_REG_R8, "r8"}, {UC_ARM_REG_R9, "r9"}, {UC_ARM_REG_R10, "r10"}, {UC_ARM_REG_R11, "r11"},
};
constexpr SavedRegister MipsSavedRegisters[] = {
    {UC_MIPS_REG_S0, "$s0"}, {UC_MIPS_REG_S1, "$s1"}, {UC_MIPS_REG_S2, "$s2"}, {UC_MIPS_REG_S3, "$s3"},
    {UC_MIPS_REG_S4, "$s4"}, {UC_MIPS_REG_S5, "$s5"}, {UC_MIPS_REG_S6, "$s6"}, {UC_MIPS_REG_S7, "$s7"},
    {UC_MIPS_REG_GP, "$gp"}, {UC_MIPS_REG_FP, "$fp"},
};
// r4 starts as 0x5A5A0000, r5 as 0x5A5A0001 and so on, so even two registers swapped by the call
// are noticed.
constexpr std::uint32_t SavedRegisterMark = 0x5A5A0000;  // plus the register's place in the list
constexpr std::string_view RegisterChangedStart = "the call returned with ";
constexpr std::string_view RegisterChangedMiddle = ", not ";
constexpr std::string_view RegisterChangedEnd = ", which the interpreter keeps across a call";
constexpr const char* SetupFailed = "the emulator could not be set up";

// roundUp(20, 8) is 27 / 8 * 8 = 24; a multiple of the unit, 0 included, stays as it is.
std::uint32_t roundUp(std::uint32_t value, std::uint32_t unit) { return (value + unit - 1) / unit * unit; }

// A MIPS branch or jump, whose next instruction (its delay slot) runs before it takes effect.
bool mipsHasDelaySlot(std::uint32_t word) {
    // For example jr $ra is 0x03E00008: opcode 0 and function 8, so it has a delay slot. A nop is
    // the word 0 and has none.
    const std::uint32_t opcode = word >> 26;
    const std::uint32_t function = word & 0x3F;
    const std::uint32_t rt = word >> 16 & 0x1F;
    const std::uint32_t rs = word >> 21 & 0x1F;
    if (opcode == 0) return function == 8 || function == 9;               // jr, jalr
    if (opcode == 1) return rt <= 3 || (rt >= 16 && rt <= 19);            // bltz ... bgezall
    if (opcode == 17 || opcode == 18) return rs == 8;                     // bc1x, bc2x
    return (opcode >= 2 && opcode <= 7) || (opcode >= 20 && opcode <= 23);  // j, jal, beq ... bgtzl
}

}  // namespace

// How a debugger's resume goes on: where it stops besides the return and the faults.
struct Stepping {
    // Set only while resume runs the engine. The hooks take null to mean a plain run, in which
    // nothing is counted or watched here.
    const ResumeRequest* request = nullptr;
    std::uint64_t executed = 0;       // instructions run in all resumes so far
    std::uint64_t resumedAt = 0;      // executed when this resume began
    // Set once a stop has been asked for; later hook calls then neither count instructions nor
    // replace the stop, until the next resume clears it.
    bool stopPending = false;
    StepStop stop;
    // Kept for MIPS only: whether the instruction at previousAddress is a branch, so that the next
    // one can be recognised as its delay slot.
    bool previousHasDelaySlot = false;
    std::uint64_t previousAddress = 0;
};

// The state of one call on one engine. It keeps references to the library, the call and the plan,
// so all three must outlive it.
struct Emulation {
    const UnicornLibrary& uc;
    const EmulatedCall& call;
    const MemoryPlan& plan;
    // Owned: null until open succeeds in creating it, closed by the destructor even when a later
    // step of the setup failed.
    uc_engine* engine = nullptr;
    Range code{};
    Range interpreter{};
    // Filled by load in the order of call.arguments, with the exact sizes rather than the mapped
    // pages.
    std::vector<Range> arguments;
    Range stack{};
    std::string fault;
    std::string faultWhat;
    FaultKind faultKind = FaultKind::None;
    // The address the fault is about; for a processor exception its number, and 0 where no address
    // applies.
    std::uint64_t faultAddress = 0;
    std::uint64_t faultPc = 0;
    // Moved on by onCode before each instruction it lets run, so an access hook finds here the
    // instruction that made the access.
    std::uint64_t lastInstruction = 0;
    std::uint32_t entryStackPointer = 0;

    Emulation(const UnicornLibrary& uc, const EmulatedCall& call, const MemoryPlan& plan)
        : uc(uc), call(call), plan(plan) {}
    ~Emulation() {
        if (engine != nullptr) uc.close(engine);
    }
    // The hooks hold this object's address and the destructor closes the engine, so it must
    // neither be copied nor moved.
    Emulation(const Emulation&) = delete;
    Emulation& operator=(const Emulation&) = delete;

    // Every platform other than CMM2 is run as MIPS.
    bool arm() const { return call.platform == TargetPlatform::CMM2; }

    // The register of that role on the core of the call.
    int platformRegister(uc_arm_reg armRegister, UC_MIPS_REG mipsRegister) const {
        return arm() ? static_cast<int>(armRegister) : static_cast<int>(mipsRegister);
    }

    std::uint32_t programCounter() const { return readRegister(platformRegister(UC_ARM_REG_PC, UC_MIPS_REG_PC)); }

    // The instruction that ran last: in memory hooks the emulator's own pc may still name the
    // start of the instruction block.
    std::string where(std::uint64_t pc) const {
        std::string text = "at pc " + hexAddress(pc);
        if (code.contains(pc, 1)) text += " (byte " + std::to_string(pc - code.start) + " of the block)";
        return text;
    }

    void record(FaultKind kind, std::uint64_t address, std::uint64_t pc, const std::string& what) {
        // The first fault wins. The engine often reports an error of its own after a hook has
        // stopped it, and that must not replace the more exact description.
        if (faultKind != FaultKind::None) return;
        faultKind = kind;
        faultAddress = address;
        faultPc = pc;
        faultWhat = what;
        fault = what + " " + where(pc);
    }

    // For use inside hooks: blames the last instruction let through and asks the engine to end,
    // which makes uc.start return.
    void stop(FaultKind kind, std::uint64_t address, const std::string& what) {
        record(kind, address, lastInstruction, what);
        uc.stop(engine);
    }

    bool open() {
        // The CPU model has to be chosen directly after opening, because Unicorn accepts it only
        // before the engine is first used for memory or registers.
        if (arm()) {
            if (uc.open(UC_ARCH_ARM, UC_MODE_THUMB, &engine) != UC_ERR_OK) return false;
            // The Cortex-M7 model has no double-precision arithmetic; an A-profile core in Thumb
            // state runs the same Thumb-2 and VFP code.
            return uc.setCpuModel(engine, UC_CPU_ARM_MAX) == UC_ERR_OK;
        }
        if (uc.open(UC_ARCH_MIPS, static_cast<uc_mode>(UC_MODE_MIPS32 | UC_MODE_LITTLE_ENDIAN), &engine) != UC_ERR_OK) {
            return false;
        }
        // A release 2 core without an FPU, as the interpreter's: FPU code faults as it would there.
        return uc.setCpuModel(engine, UC_CPU_MIPS32_4KEM) == UC_ERR_OK;
    }

    // Unicorn maps whole pages only, so the range is widened at both ends: 0x200 bytes at
    // 0x20001F00 become the pages from 0x20001000 up to 0x20003000. An empty range still gets one
    // page. All permissions are granted, which leaves it to the hooks to refuse an access.
    bool map(std::uint64_t start, std::uint64_t size) {
        const std::uint64_t first = start / PageSize * PageSize;
        const std::uint64_t end = (start + size + PageSize - 1) / PageSize * PageSize;
        return uc.mapMemory(engine, first, std::max<std::uint64_t>(end - first, PageSize), UC_PROT_ALL) == UC_ERR_OK;
    }

    bool store(std::uint64_t at, const void* bytes, std::size_t size) {
        // Nothing to write counts as success without asking the library, as the data pointer of an
        // empty vector may be null.
        return size == 0 || uc.writeMemory(engine, at, bytes, size) == UC_ERR_OK;
    }

    // Fills the ranges that the hooks and the register setup rely on, so it has to come before
    // both are used. The first failure ends it. The areas must not share a page, since Unicorn
    // refuses to map one twice.
    bool load() {
        code = {call.loadAddress, 4 * static_cast<std::uint64_t>(call.words.size())};
        if (!map(code.start, code.size) || !store(code.start, call.words.data(), code.size)) return false;
        interpreter = {call.interpreterAddress, 4 * static_cast<std::uint64_t>(call.interpreterWords.size())};
        if (!call.interpreterWords.empty() && (!map(interpreter.start, interpreter.size) ||
                                               !store(interpreter.start, call.interpreterWords.data(), interpreter.size))) {
            return false;
        }
        std::uint32_t at = plan.arguments;
        for (const Bytes& argument : call.arguments) {
            // The recorded range has the argument's exact size: a read one byte past its end lies
            // on a mapped page, yet onAccess reports it.
            arguments.push_back({at, argument.size()});
            if (!map(at, argument.size()) || !store(at, argument.data(), argument.size())) return false;
            // Goes to the next free page: 100 bytes advance by 0x1000, exactly 0x1000 bytes by
            // 0x2000, which leaves an unmapped page between.
            at += static_cast<std::uint32_t>((argument.size() / ArgumentSpacing + 1) * ArgumentSpacing);
        }
        stack = {plan.stackBottom, StackSize};
        // The page of the return address is mapped so that arriving there is not a fetch from
        // unmapped memory.
        return map(stack.start, stack.size) && map(plan.returnAddress, PageSize);
    }

    // The access has to lie within a single argument.
    bool inArguments(std::uint64_t address, std::uint64_t size) const {
        return std::any_of(arguments.begin(), arguments.end(),
                           [&](const Range& range) { return range.contains(address, size); });
    }

    static void onAccess(uc_engine*, uc_mem_type type, std::uint64_t address, int size, std::int64_t, void* data) {
        Emulation& self = *static_cast<Emulation*>(data);
        const auto length = static_cast<std::uint64_t>(size);
        // Watches come before the judgement. When the same access is also a fault, resume still
        // reports the fault, because it looks at faultKind before the pending stop.
        if (self.stepping.request != nullptr) self.watch(type == UC_MEM_WRITE, address, length);
        if (self.stack.contains(address, length) || self.inArguments(address, length)) return;
        const bool write = type == UC_MEM_WRITE;
        // The block may read its own words, such as constants between its instructions. The
        // interpreter's words may be run, but a load from them ends below as a read outside.
        if (!write && self.code.contains(address, length)) return;
        if (write && self.code.contains(address, length)) {
            return self.stop(FaultKind::WriteIntoBlock, address,
                             "write to " + hexAddress(address) + ", into the block's own words,");
        }
        self.stop(write ? FaultKind::WriteOutside : FaultKind::ReadOutside, address,
                  std::string(write ? "write to " : "read of ") + hexAddress(address) +
                      " outside the block, its arguments and its stack");
    }

    static bool onUnmapped(uc_engine*, uc_mem_type type, std::uint64_t address, int, std::int64_t, void* data) {
        Emulation& self = *static_cast<Emulation*>(data);
        if (type == UC_MEM_FETCH_UNMAPPED) {
            self.stop(FaultKind::JumpOutside, address, "fetch from unmapped " + hexAddress(address));
        } else if (type == UC_MEM_WRITE_UNMAPPED) {
            self.stop(FaultKind::WriteOutside, address, "write to unmapped " + hexAddress(address));
        } else {
            self.stop(FaultKind::ReadOutside, address, "read of unmapped " + hexAddress(address));
        }
        // False tells Unicorn that the memory was not supplied, so the run ends with an error; the
        // fault recorded above stays the one reported.
        return false;
    }

    // Called before each instruction. When stepping, stopsBefore decides first, and a refused
    // instruction does not become lastInstruction, so fault texts name only what was let through.
    static void onCode(uc_engine*, std::uint64_t address, std::uint32_t size, void* data) {
        Emulation& self = *static_cast<Emulation*>(data);
        if (self.stepping.request != nullptr && self.stopsBefore(address)) return;
        // Kept so that a jump out of bounds is blamed on the instruction that jumped, not on its
        // target.
        const std::uint64_t previous = self.lastInstruction;
        self.lastInstruction = address;
        if (address == self.plan.returnAddress || self.code.contains(address, size) ||
            self.interpreter.contains(address, size)) {
            return;
        }
        // Uses record rather than stop, because stop would name lastInstruction, which is already
        // the target here.
        self.record(FaultKind::JumpOutside, address, previous,
                    "code run at " + hexAddress(address) + " outside the block, jumped to");
        self.uc.stop(self.engine);
    }

    static void onException(uc_engine*, std::uint32_t number, void* data) {
        Emulation& self = *static_cast<Emulation*>(data);
        const bool missing = self.arm() ? number == ArmUndefinedInstruction
                                        : number == MipsCoprocessorUnusable || number == MipsReservedInstruction;
        if (missing) {
            // For a missing instruction the fault address is that of the instruction itself; for
            // any other exception it is the exception's number.
            self.stop(FaultKind::MissingInstruction, self.lastInstruction, "an instruction the core lacks");
        } else {
            self.stop(FaultKind::Exception, number, "processor exception " + std::to_string(number));
        }
    }

    // A begin of 1 above an end of 0 makes Unicorn call a hook for every address. The handles are
    // dropped because the hooks stay until the engine is closed.
    bool hook() {
        uc_hook access, unmapped, instructions, exceptions;
        return uc.addHook(engine, &access, UC_HOOK_MEM_READ | UC_HOOK_MEM_WRITE,
                           reinterpret_cast<void*>(&onAccess), this, 1, 0) == UC_ERR_OK &&
               uc.addHook(engine, &unmapped, UC_HOOK_MEM_UNMAPPED, reinterpret_cast<void*>(&onUnmapped), this, 1,
                           0) == UC_ERR_OK &&
               uc.addHook(engine, &instructions, UC_HOOK_CODE, reinterpret_cast<void*>(&onCode), this, 1, 0) ==
                   UC_ERR_OK &&
               uc.addHook(engine, &exceptions, UC_HOOK_INTR, reinterpret_cast<void*>(&onException), this, 1, 0) ==
                   UC_ERR_OK;
    }

    // For 32-bit registers only: Unicorn copies as many bytes as the register has, so a 64-bit d
    // register would reach past the value. SteppedCall passes a 64-bit variable for those.
    void writeRegister(int id, std::uint32_t value) { uc.writeRegister(engine, id, &value); }
    std::uint32_t readRegister(int id) const {
        std::uint32_t value = 0;
        uc.readRegister(engine, id, &value);
        return value;
    }

    // The pointers beyond the fourth, from the stack pointer up (at an offset on MIPS).
    bool storeStackArguments(std::uint32_t firstAt) {
        // With seven arguments, the fifth to the seventh go to firstAt, firstAt + 4 and firstAt +
        // 8.
        for (std::size_t index = RegisterArguments; index < arguments.size(); ++index) {
            const auto pointer = static_cast<std::uint32_t>(arguments[index].start);
            const std::uint32_t at = firstAt + static_cast<std::uint32_t>(PointerSize * (index - RegisterArguments));
            if (!store(at, &pointer, sizeof pointer)) return false;
        }
        return true;
    }

    std::uint32_t stackArgumentBytes() const {
        // The comparison keeps the unsigned subtraction from wrapping when there are four
        // arguments or fewer. Seven arguments give 3 * 4 = 12 bytes.
        const std::size_t extra = arguments.size() > RegisterArguments ? arguments.size() - RegisterArguments : 0;
        return static_cast<std::uint32_t>(PointerSize * extra);
    }

    // With fewer than four arguments the remaining registers are left as the engine has them.
    void setArgumentRegisters(const int (&registers)[RegisterArguments]) {
        for (std::size_t index = 0; index < arguments.size() && index < RegisterArguments; ++index) {
            writeRegister(registers[index], static_cast<std::uint32_t>(arguments[index].start));
        }
    }

    // checkSavedRegisters derives the expected values from the same list and positions, so both
    // must be given the same array.
    template <std::size_t Count>
    void markSavedRegisters(const SavedRegister (&saved)[Count]) {
        for (std::size_t index = 0; index < Count; ++index) {
            writeRegister(saved[index].id, SavedRegisterMark + static_cast<std::uint32_t>(index));
        }
    }

    void recordChange(const char* name, std::uint32_t value, std::uint32_t expected) {
        record(FaultKind::RegisterChanged, 0, lastInstruction,
               std::string(RegisterChangedStart) + name + " = " + hexAddress(value) + std::string(RegisterChangedMiddle) +
                   hexAddress(expected) + std::string(RegisterChangedEnd));
    }

    // The first register the caller keeps that the call left changed, as a fault.
    template <std::size_t Count>
    void checkSavedRegisters(const SavedRegister (&saved)[Count], int stackRegister, const char* stackName) {
        // Ends at the first difference, since record would keep only that one anyway. The stack
        // pointer is looked at only when all the marks are intact.
        for (std::size_t index = 0; index < Count; ++index) {
            const std::uint32_t expected = SavedRegisterMark + static_cast<std::uint32_t>(index);
            const std::uint32_t value = readRegister(saved[index].id);
            if (value != expected) return recordChange(saved[index].name, value, expected);
        }
        const std::uint32_t value = readRegister(stackRegister);
        if (value != entryStackPointer) recordChange(stackName, value, entryStackPointer);
    }

    bool setArmRegisters() {
        setArgumentRegisters({UC_ARM_REG_R0, UC_ARM_REG_R1, UC_ARM_REG_R2, UC_ARM_REG_R3});
        markSavedRegisters(ArmSavedRegisters);
        // The stack pointer has to be a multiple of 8 at a call. Five arguments need 4 bytes and
        // reserve 8, so sp is 0x30810000 - 8 = 0x3080FFF8; with up to four it is the very top of
        // the stack.
        const std::uint32_t reserve = roundUp(stackArgumentBytes(), StackAlignment);
        const auto sp = static_cast<std::uint32_t>(stack.start + stack.size - reserve);
        entryStackPointer = sp;
        writeRegister(UC_ARM_REG_SP, sp);
        // Bit 0 of a return address selects Thumb state. The program counter itself arrives
        // without it, so comparisons use plain returnAddress.
        writeRegister(UC_ARM_REG_LR, plan.returnAddress | 1);
        // The FPU on: coprocessors 10 and 11 accessible, and enabled.
        writeRegister(UC_ARM_REG_C1_C0_2, 0x00F00000);
        writeRegister(UC_ARM_REG_FPEXC, 0x40000000);
        return storeStackArguments(sp);
    }

    bool setMipsRegisters() {
        setArgumentRegisters({UC_MIPS_REG_A0, UC_MIPS_REG_A1, UC_MIPS_REG_A2, UC_MIPS_REG_A3});
        markSavedRegisters(MipsSavedRegisters);
        // Seven arguments need 16 + 12 = 28 bytes, rounded to 32, and still get 40; eleven need 16
        // + 28 = 44 and get 48.
        const std::uint32_t reserve =
            std::max(MipsMinimumReserve, roundUp(MipsArgumentSave + stackArgumentBytes(), StackAlignment));
        const auto sp = static_cast<std::uint32_t>(stack.start + stack.size - reserve);
        entryStackPointer = sp;
        writeRegister(UC_MIPS_REG_SP, sp);
        writeRegister(UC_MIPS_REG_RA, plan.returnAddress);
        // The fifth argument lies above the 16 bytes that the callee may use for its register
        // arguments.
        return storeStackArguments(sp + MipsArgumentSave);
    }

    // Also works after a fault, and then shows what the call had left in the registers and
    // arguments by that point.
    void collect(CallOutcome& outcome) const {
        const std::uint32_t low = readRegister(platformRegister(UC_ARM_REG_R0, UC_MIPS_REG_V0));
        const std::uint32_t high = readRegister(platformRegister(UC_ARM_REG_R1, UC_MIPS_REG_V1));
        // The second register is the upper half: low 1 and high 2 give 0x200000001.
        outcome.result = low | static_cast<std::uint64_t>(high) << 32;
        for (std::size_t index = 0; index < arguments.size(); ++index) {
            Bytes bytes(call.arguments[index].size());
            if (!bytes.empty()) uc.readMemory(engine, arguments[index].start, bytes.data(), bytes.size());
            outcome.arguments.push_back(std::move(bytes));
            outcome.argumentRanges.push_back({static_cast<std::uint32_t>(arguments[index].start),
                                              static_cast<std::uint32_t>(arguments[index].size)});
        }
        outcome.stack = {static_cast<std::uint32_t>(stack.start), static_cast<std::uint32_t>(stack.size)};
    }

    // The order matters: the engine must exist before anything is mapped, and the registers take
    // the argument addresses and the stack that load has laid out. The first failure skips the
    // rest.
    bool prepare() { return open() && load() && hook() && (arm() ? setArmRegisters() : setMipsRegisters()); }

    std::uint64_t entryAddress() const {
        const std::uint64_t entry = code.start + call.entryOffset;
        // Unicorn takes bit 0 of a start address as the request for Thumb state.
        return arm() ? entry | 1 : entry;
    }

    // An error of the emulator that no hook has told, as a fault.
    void recordError(uc_err error) {
        if (faultKind == FaultKind::None && error != UC_ERR_OK) {
            record(FaultKind::Exception, 0, lastInstruction, uc.errorText(error));
        }
    }

    // After the run: no return within the budget is a fault, and so is a register that the
    // caller keeps and the call left changed.
    void checkReturn() {
        // Without an error or a fault, the engine stopped either at the return address or because
        // its instruction count ran out, so any other program counter means the latter.
        if (faultKind == FaultKind::None && programCounter() != plan.returnAddress) {
            record(FaultKind::BudgetExhausted, 0, lastInstruction,
                   "no return within " + std::to_string(call.instructionBudget) + " instructions,");
        }
        // Only a call that came back has restored its registers; after another fault their values
        // say nothing.
        if (faultKind == FaultKind::None) {
            if (arm()) {
                checkSavedRegisters(ArmSavedRegisters, UC_ARM_REG_SP, "sp");
            } else {
                checkSavedRegisters(MipsSavedRegisters, UC_MIPS_REG_SP, "$sp");
            }
        }
    }

    CallOutcome outcome() const {
        CallOutcome outcome;
        // A changed register also makes this false, although the block did reach its return
        // address. No fault is recorded before something goes wrong, so the value counts only once
        // the run has ended.
        outcome.returned = faultKind == FaultKind::None;
        outcome.fault = fault;
        outcome.faultWhat = faultWhat;
        outcome.faultKind = faultKind;
        outcome.faultAddress = faultAddress;
        outcome.faultPc = faultPc;
        collect(outcome);
        return outcome;
    }

    CallOutcome run() {
        if (!prepare()) {
            CallOutcome outcome;
            outcome.fault = SetupFailed;
            outcome.faultKind = FaultKind::Setup;
            return outcome;
        }
        // The last two arguments are the time limit and the instruction count; Unicorn reads 0 in
        // either as no limit. An error is recorded before checkReturn, which would otherwise take
        // it for a spent budget.
        recordError(uc.start(engine, entryAddress(), plan.returnAddress, 0, call.instructionBudget));
        checkReturn();
        return outcome();
    }

    // Stepping: the hooks' part of a debugger's resume.
    Stepping stepping;

    bool inDelaySlot(std::uint64_t address) const {
        // MIPS instructions are 4 bytes long, so the slot is the address directly after the
        // branch. A stop there would separate the branch from the instruction that belongs to it.
        return !arm() && stepping.previousHasDelaySlot && address == stepping.previousAddress + 4;
    }

    // Only asks: the engine winds down by itself, and resume returns the stop noted here once
    // uc.start has come back.
    void requestStop(StopKind kind) {
        stepping.stopPending = true;
        stepping.stop.kind = kind;
        uc.stop(engine);
    }

    // Whether the run stops before the instruction at address, which then has not run.
    bool stopsBefore(std::uint64_t address) {
        // The hook may be called again before the engine has really stopped; that instruction must
        // not be counted.
        if (stepping.stopPending) return true;
        const ResumeRequest& request = *stepping.request;
        // At least one instruction runs in each resume, otherwise going on from a breakpoint would
        // stop at the same breakpoint again. Stepping over a MIPS branch runs the branch, passes
        // its slot here and stops before the instruction after that.
        if (stepping.executed != stepping.resumedAt && !inDelaySlot(address)) {
            const bool breakpoint =
                std::find(request.breakpoints.begin(), request.breakpoints.end(), address) != request.breakpoints.end();
            // At least, not exactly, because a delay slot can carry the count one past the slice.
            // When several reasons apply, Step goes before Breakpoint and Breakpoint before Slice.
            if (request.step || breakpoint || stepping.executed - stepping.resumedAt >= request.slice) {
                requestStop(request.step ? StopKind::Step : breakpoint ? StopKind::Breakpoint : StopKind::Slice);
                return true;
            }
        }
        // executed is not reset between resumes, so many short steps spend the same budget as one
        // long run.
        if (stepping.executed >= call.instructionBudget) {
            record(FaultKind::BudgetExhausted, 0, lastInstruction,
                   "no return within " + std::to_string(call.instructionBudget) + " instructions,");
            uc.stop(engine);
            return true;
        }
        ++stepping.executed;
        if (!arm()) {
            // Looked up before the instruction runs, so that the next call knows whether it is in
            // a delay slot. If the read fails the word stays 0, a nop.
            std::uint32_t word = 0;
            uc.readMemory(engine, address, &word, sizeof word);
            stepping.previousHasDelaySlot = mipsHasDelaySlot(word);
            stepping.previousAddress = address;
        }
        return false;
    }

    void watch(bool write, std::uint64_t address, std::uint64_t length) {
        // Only the first watched access of an instruction is reported.
        if (stepping.stopPending) return;
        for (const Watch& watched : stepping.request->watches) {
            // Access matches both directions; otherwise a Write watch needs a write and a Read
            // watch a read.
            const bool kindMatches = watched.kind == WatchKind::Access || (watched.kind == WatchKind::Write) == write;
            if (!kindMatches || !watched.covers(address, length)) continue;
            // An access may begin below the watch: four bytes at 0x30000000 with a watch on
            // 0x30000002 report 0x30000002, the first watched byte touched.
            stepping.stop.watchedAddress = std::max<std::uint64_t>(address, watched.address);
            stepping.stop.watchKind = watched.kind;
            return requestStop(StopKind::Watched);
        }
    }

    // The pages that hold the block's words, zeros around them: gdb reads a few words before
    // a MIPS function that it steps into, and there the device has memory too.
    Range codePages() const {
        const std::uint64_t first = code.start / PageSize * PageSize;
        const std::uint64_t end = (code.start + code.size + PageSize - 1) / PageSize * PageSize;
        return {first, end - first};
    }

    // Uses the exact ranges, without the rest of their pages. The pointer refers to this object's
    // own members and is valid as long as it is.
    const Range* rangeHolding(std::uint64_t address) const {
        if (code.contains(address, 1)) return &code;
        if (interpreter.contains(address, 1)) return &interpreter;
        if (stack.contains(address, 1)) return &stack;
        for (const Range& range : arguments) {
            if (range.contains(address, 1)) return &range;
        }
        return nullptr;
    }
};

// Each call gets an engine of its own, closed on return, so nothing carries over from one call to
// the next.
CallOutcome runCall(const EmulatedCall& call) {
    const UnicornLibrary& library = unicornLibrary();
    if (!library.problem.empty()) {
        CallOutcome outcome;
        outcome.fault = library.problem;
        outcome.faultKind = FaultKind::Setup;
        return outcome;
    }
    Emulation emulation(library, call, call.platform == TargetPlatform::CMM2 ? ArmPlan : MipsPlan);
    return emulation.run();
}

// Says only that the emulator was compiled in; whether its library can be used is told by
// emulatorUnavailable, whose text is empty when there is no problem.
bool emulatorBuiltIn() { return true; }

std::string emulatorUnavailable() { return unicornLibrary().problem; }

}  // namespace emulator

namespace emulator {
namespace {

constexpr std::size_t ArmXpsr = 16;
constexpr std::uint32_t XpsrThumb = 1u << 24;
constexpr std::uint32_t XpsrFromCpsr = 0xF80F0000;  // the flags and the GE bits, at the same places
constexpr int NoRegister = -1;

// The emulator's register for a debugger's number; the xpsr is made from the cpsr.
int unicornRegister(TargetPlatform platform, std::size_t number) {
    if (platform == TargetPlatform::CMM2) {
        // The offsets rely on Unicorn numbering the registers of a group consecutively: number 20
        // becomes UC_ARM_REG_D0 + 3, which is d3.
        if (number <= 12) return UC_ARM_REG_R0 + static_cast<int>(number);
        if (number == 13) return UC_ARM_REG_SP;
        if (number == 14) return UC_ARM_REG_LR;
        if (number == 15) return UC_ARM_REG_PC;
        if (number == ArmXpsr) return UC_ARM_REG_CPSR;
        if (number >= 17 && number <= 32) return UC_ARM_REG_D0 + static_cast<int>(number - 17);
        if (number == 33) return UC_ARM_REG_FPSCR;
        return NoRegister;
    }
    // Numbers 35 and 36 and those above 37 have no match and end in NoRegister.
    if (number <= 31) return UC_MIPS_REG_0 + static_cast<int>(number);
    if (number == 32) return UC_MIPS_REG_CP0_STATUS;
    if (number == 33) return UC_MIPS_REG_LO;
    if (number == 34) return UC_MIPS_REG_HI;
    if (number == 37) return UC_MIPS_REG_PC;
    return NoRegister;
}

}  // namespace

SteppedCall::SteppedCall(const EmulatedCall& call) : call(call) {
    // Holds for each early return below and is cleared only when the setup is complete.
    ended = true;
    const UnicornLibrary& library = unicornLibrary();
    if (!library.problem.empty()) {
        problem = library.problem;
        return;
    }
    // The member is passed, not the parameter of the same name: Emulation keeps a reference, and
    // the caller's object may be gone by the next resume.
    emulation = std::make_unique<Emulation>(library, this->call,
                                            call.platform == TargetPlatform::CMM2 ? ArmPlan : MipsPlan);
    if (!emulation->prepare()) {
        problem = SetupFailed;
        return;
    }
    // On ARM the entry carries bit 0, and writing it to the pc puts the core in Thumb state.
    const auto entry = static_cast<std::uint32_t>(emulation->entryAddress());
    emulation->writeRegister(emulation->platformRegister(UC_ARM_REG_PC, UC_MIPS_REG_PC), entry);
    ended = false;
}

// Defined here, where Emulation is a complete type that the unique_ptr can delete.
SteppedCall::~SteppedCall() = default;

StepStop SteppedCall::resume(const ResumeRequest& request) {
    if (ended) return {StopKind::Faulted};
    Emulation& run = *emulation;
    // Points at the caller's request, so it is cleared again as soon as the engine has stopped.
    run.stepping.request = &request;
    run.stepping.resumedAt = run.stepping.executed;
    run.stepping.stopPending = false;
    run.stepping.stop = {};
    const std::uint64_t pc = run.programCounter();
    // The pc reads back without the Thumb bit, which has to be set again for each start. No count
    // is passed, because stopsBefore counts slices and the budget.
    run.recordError(run.uc.start(run.engine, run.arm() ? pc | 1 : pc, run.plan.returnAddress, 0, 0));
    run.stepping.request = nullptr;
    // A pending stop counts only if no fault came up and the block has not returned meanwhile; in
    // all other cases the call is over.
    if (run.faultKind == FaultKind::None && run.programCounter() != run.plan.returnAddress && run.stepping.stopPending) {
        return run.stepping.stop;
    }
    ended = true;
    run.checkReturn();
    // A block that came back with a changed register is still Returned; the fault shows in
    // outcome.
    const bool returned = run.programCounter() == run.plan.returnAddress &&
                          (run.faultKind == FaultKind::None || run.faultKind == FaultKind::RegisterChanged);
    return {returned ? StopKind::Returned : StopKind::Faulted};
}

CallOutcome SteppedCall::outcome() const {
    if (!emulation) {
        CallOutcome outcome;
        outcome.fault = problem;
        outcome.faultKind = FaultKind::Setup;
        return outcome;
    }
    return emulation->outcome();
}

std::uint32_t SteppedCall::programCounter() const { return emulation ? emulation->programCounter() : 0; }

std::optional<std::uint64_t> SteppedCall::readRegister(std::size_t number) const {
    const int id = unicornRegister(call.platform, number);
    if (!emulation || id == NoRegister) return std::nullopt;
    // Wide enough for the d registers; a 32-bit register fills only the low half.
    std::uint64_t value = 0;
    emulation->uc.readRegister(emulation->engine, id, &value);
    if (call.platform == TargetPlatform::CMM2 && number == ArmXpsr) {
        // The cpsr has its Thumb bit at another place, so the mask drops it and the xpsr's own is
        // set.
        value = (value & XpsrFromCpsr) | XpsrThumb;
    }
    // The table must list each number that unicornRegister maps, as at throws for one beyond its
    // end.
    if (debugRegisters(call.platform).at(number).bits == 32) value &= 0xFFFFFFFFu;
    return value;
}

bool SteppedCall::writeRegister(std::size_t number, std::uint64_t value) {
    const int id = unicornRegister(call.platform, number);
    if (!emulation || ended || id == NoRegister) return false;
    Emulation& run = *emulation;
    if (call.platform == TargetPlatform::CMM2 && number == ArmXpsr) {
        const std::uint32_t cpsr = run.readRegister(UC_ARM_REG_CPSR);
        // Only the flags and GE bits are taken from the debugger; mode and Thumb state stay as the
        // core has them.
        value = (cpsr & ~XpsrFromCpsr) | (value & XpsrFromCpsr);
    }
    // The core runs Thumb code only: a pc written keeps it in Thumb state.
    if (call.platform == TargetPlatform::CMM2 && number == 15) value |= 1;
    return run.uc.writeRegister(run.engine, id, &value) == UC_ERR_OK;
}

std::vector<std::uint8_t> SteppedCall::readMemory(std::uint64_t address, std::size_t size) const {
    if (!emulation) return {};
    const Range pages = emulation->codePages();
    // The block's whole pages are tried first, so the zeros around its words can be read; other
    // areas end at their exact size.
    const Range* range = pages.contains(address, 1) ? &pages : emulation->rangeHolding(address);
    if (range == nullptr) return {};
    // Cut off at the end of the range: 64 bytes asked for 16 bytes before the end of the stack
    // give 16.
    std::vector<std::uint8_t> bytes(std::min<std::uint64_t>(size, range->start + range->size - address));
    if (!bytes.empty() && emulation->uc.readMemory(emulation->engine, address, bytes.data(), bytes.size()) != UC_ERR_OK) {
        return {};
    }
    return bytes;
}

bool SteppedCall::writeMemory(std::uint64_t address, const std::vector<std::uint8_t>& bytes) {
    // Unlike reading, writing is limited to exact ranges, so the zeros around the block are
    // refused. The block's own words may be changed here, though a store into them by the running
    // code is a fault.
    const Range* range = emulation ? emulation->rangeHolding(address) : nullptr;
    if (range == nullptr || !range->contains(address, bytes.size())) return false;
    return bytes.empty() || emulation->store(address, bytes.data(), bytes.size());
}

}  // namespace emulator
