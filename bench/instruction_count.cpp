// Instructions per call of the block runtime's floating point, counted in the CPU emulator
// (Unicorn): the MM+ soft-float helpers as they are and as they were before they used the
// multiplier (the sources of the commit named below, read from git), sqrt, and the math library
// on both targets beside the Arm GNU toolchain's newlib libm on CMM2. Each function is linked
// alone into a measuring block (bench/instruction_count/measure.ld, with its entry point as the
// root of the garbage collection), so its size is what it brings into a block; each call starts
// at the function with its arguments in the registers and ends at its return.
// A benchmark run by hand, from the build folder: bench/instruction_count
#include <unicorn/unicorn.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "support/kit_flags.h"

namespace {

namespace fs = std::filesystem;

// The soft-float helpers before they used the multiplier and clz: their sources at this commit.
constexpr const char* BeforeCommit = "54a37d8";
// All five go side by side into one folder, where only soft_float.c is compiled; the headers are
// there for its includes.
constexpr const char* BeforeFiles[] = {"soft_float.c", "soft_float.h", "soft_float_format.h", "int64.h", "names.h"};
// The order matters: the linker takes libraries from left to right, so what libm needs is looked
// for in libc after it, and what both need in libgcc last.
constexpr const char* NewlibLibraries = "-lm -lc -lgcc";
constexpr const char* LibmFunctions[] = {"sin", "cos", "tan", "exp", "log", "pow", "atan2", "sqrt"};
constexpr std::size_t CallsPerFunction = 1000;
// A limit in instructions for one call. Running into it is not an error to the emulator, so call()
// finds a runaway function by where the program counter stopped.
constexpr std::uint64_t CallBudget = 1000000;
// The first address above the stack: it takes up 0x80E00000 up to, but not including, 0x80F00000.
// This range and the page at ReturnAddress must stay clear of the segments that measure.ld lays
// out.
constexpr std::uint32_t StackTop = 0x80F00000;
constexpr std::uint32_t StackSize = 0x100000;
constexpr std::uint32_t ReturnAddress = 0x81000000;
// Each measurement starts its generator from this number, so the helpers before and after, or ours
// and newlib's, get the same operands and their counts can be compared.
constexpr std::uint64_t Seed = 20261221;

// Single quotes keep spaces and dollar signs from the shell. The path itself must hold no single
// quote, which would end the quoting.
std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// A shell command's standard output; throws when it fails (its errors are on standard error).
std::string shell(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) throw std::runtime_error("cannot run: " + command);
    std::string output;
    std::array<char, 4096> buffer{};
    for (std::size_t got; (got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) output.append(buffer.data(), got);
    // pclose waits for the command to end, so files it writes are complete when shell returns. Its
    // status is nonzero for a failing exit code as well as for a signal.
    if (pclose(pipe) != 0) throw std::runtime_error("failed: " + command);
    return output;
}

// For commands whose failure is an answer and not an error: nothing is thrown and both outputs are
// dropped.
bool succeeds(const std::string& command) { return std::system((command + " > /dev/null 2>&1").c_str()) == 0; }

// Splits a text at its newlines and drops empty lines, so a trailing newline never turns into an
// empty path or symbol.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) result.push_back(line);
    return result;
}

// --- ELF files: the loadable segments, the entry point and the sizes of the sections ---

template <typename Word>
Word read(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    // Copied byte by byte because the offset need not be aligned for Word. The value comes out in
    // the host's byte order, so the host must be little-endian like both targets, and the whole
    // word must lie inside the bytes.
    Word value{};
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
}

struct Segment {
    std::uint32_t address = 0;
    std::vector<std::uint8_t> bytes;  // the file's, then zeros up to the size in memory
};

struct Elf {
    std::uint32_t entry = 0;
    std::vector<Segment> segments;
    std::uint32_t codeBytes = 0;      // .text and .rodata
    std::uint32_t writableBytes = 0;  // .data and .bss

    // Reads the fields at their fixed places in a 32-bit ELF file: program headers of 32 bytes,
    // section headers of 40. Nothing is checked, so the path must be that of a file the linker has
    // just written.
    static Elf load(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Elf elf;
        // On Arm the entry of a Thumb function has bit 0 set. It is kept, as the emulator takes
        // the instruction set from that bit of the start address.
        elf.entry = read<std::uint32_t>(bytes, 24);
        const auto phoff = read<std::uint32_t>(bytes, 28), shoff = read<std::uint32_t>(bytes, 32);
        const auto phnum = read<std::uint16_t>(bytes, 44), shnum = read<std::uint16_t>(bytes, 48);
        const auto shstrndx = read<std::uint16_t>(bytes, 50);
        for (std::uint32_t i = 0; i < phnum; ++i) {
            const std::size_t at = phoff + 32 * i;
            if (read<std::uint32_t>(bytes, at) != 1) continue;  // PT_LOAD
            const auto offset = read<std::uint32_t>(bytes, at + 4), address = read<std::uint32_t>(bytes, at + 8);
            const auto fileSize = read<std::uint32_t>(bytes, at + 16), memorySize = read<std::uint32_t>(bytes, at + 20);
            Segment segment{address, std::vector<std::uint8_t>(bytes.begin() + offset, bytes.begin() + offset + fileSize)};
            // The size in memory is at least the size in the file, and resize fills the difference
            // with zeros: 0x100 bytes in the file and 0x180 in memory give 0x80 zeros, which is
            // how .bss starts out.
            segment.bytes.resize(memorySize);
            elf.segments.push_back(std::move(segment));
        }
        // Where the section names begin in the file: the offset field of the section header that
        // shstrndx selects. Each section's first word is then an offset into these names, which
        // end in a zero byte.
        const std::size_t names = read<std::uint32_t>(bytes, shoff + 40 * shstrndx + 16);
        for (std::uint32_t i = 0; i < shnum; ++i) {
            const std::size_t at = shoff + 40 * i;
            const std::string name(reinterpret_cast<const char*>(bytes.data() + names + read<std::uint32_t>(bytes, at)));
            const auto size = read<std::uint32_t>(bytes, at + 20);
            // Only these exact names count, so the linker script has to gather input sections such
            // as .text.sqrt into them for the sizes to be complete.
            if (name == ".text" || name == ".rodata") elf.codeBytes += size;
            if (name == ".data" || name == ".bss") elf.writableBytes += size;
        }
        return elf;
    }
};

// --- The targets and their builds ---

struct Target {
    const char* name;
    // Decides everything that differs between the targets: the binutils, the runtime's source
    // list, the emulated processor and the registers of a call.
    bool arm;
    std::string compiler;  // with the kit's flags
    const char* processor;  // runtime.cmake's name
};

Target mmplus() {
    return {"MM+", false, std::string("mipsel-linux-gnu-gcc ") + KitMmplusFlags + " " + KitCommonFlags, "mips"};
}

Target cmm2() {
    return {"CMM2", true, std::string("arm-none-eabi-gcc ") + KitCmm2Flags + " " + KitCommonFlags, "arm"};
}

// Sources compiled into a static library of the target, in a folder of their own.
fs::path archive(const Target& target, const std::vector<fs::path>& sources, const fs::path& folder,
                 const std::string& extraFlags = "") {
    fs::create_directories(folder);
    std::string objects;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        // The index keeps apart sources of the same name from different folders: the first
        // soft_float.c becomes 0-soft_float.o.
        const fs::path object = folder / (std::to_string(i) + "-" + sources[i].stem().string() + ".o");
        shell(target.compiler + " -I " + quoted(fs::path(ELF2BAS_SOURCE_DIR) / "kit/include") + " " + extraFlags +
              " -c " + quoted(sources[i]) + " -o " + quoted(object));
        objects += " " + quoted(object);
    }
    const fs::path library = folder / "library.a";
    // The old library goes first because ar only adds or replaces members; an object from an
    // earlier list would otherwise stay in it.
    shell("rm -f " + quoted(library) + " && " + (target.arm ? "arm-none-eabi-ar" : "mipsel-linux-gnu-ar") + " rcs " +
          quoted(library) + objects);
    return library;
}

std::vector<fs::path> runtimeSources(const Target& target) {
    std::vector<fs::path> sources;
    // The build passes each list as one string with a path per line.
    for (const std::string& line : lines(target.arm ? ELF2BAS_ARM_RUNTIME : ELF2BAS_MIPS_RUNTIME)) sources.emplace_back(line);
    return sources;
}

// Whether a library defines a function (a text symbol of that name).
bool defines(const Target& target, const fs::path& library, const std::string& function) {
    const std::string nm = target.arm ? "arm-none-eabi-nm" : "mipsel-linux-gnu-nm";
    for (const std::string& line : lines(shell(nm + " --defined-only " + quoted(library)))) {
        // A line of nm ends in the type letter, a space and the name, as in "00000010 T sqrt".
        // With 15 characters and a name of 4, the space is at 10 and the letter at 9. The space
        // keeps "sqrt" from matching "__sqrt", setting bit 0x20 makes T and t alike, and the
        // length test keeps both indexes inside the line.
        if (line.size() > function.size() + 3 && line.compare(line.size() - function.size(), function.size(), function) == 0 &&
            line[line.size() - function.size() - 1] == ' ' && (line[line.size() - function.size() - 2] | 0x20) == 't')
            return true;
    }
    return false;
}

// The function linked alone from the libraries (with newlib's when given) into a measuring block.
Elf measuringBlock(const Target& target, const std::string& function, const std::string& libraries,
                   const fs::path& folder) {
    fs::create_directories(folder);
    const fs::path elf = folder / (function + ".elf");
    const fs::path script = fs::path(ELF2BAS_SOURCE_DIR) / "bench/instruction_count/measure.ld";
    // Nothing in the link calls the function, so -u makes the linker fetch it from its library and
    // -e keeps it, with all it uses, through the garbage collection. The libraries go in as given
    // because they may be several options; a caller with a path quotes it first.
    shell(target.compiler + " -Wl,--gc-sections -Wl,-u," + function + " -Wl,-e," + function + " -T " + quoted(script) +
          " -o " + quoted(elf) + " " + libraries);
    return Elf::load(elf);
}

// --- Calls in the emulator ---

// Where a function takes its arguments and gives its result.
enum class Shape {
    DoubleDouble,  // double f(double, double); and comparisons
    Double,        // double f(double); and the conversions from double
    FloatFloat,
    Float,
    Integer32,  // conversions from int and unsigned
    Integer64,
};

// A float or a 32-bit integer sits in the low half of its field, and a function of one argument
// leaves b at zero.
struct Arguments {
    std::uint64_t a = 0, b = 0;  // bit patterns
};

// One processor with one measured function in its memory. Memory and registers carry over from
// call to call, so each call sets its arguments, stack pointer and return address again. The hook
// keeps a pointer to this object, which therefore can't be copied and owns the engine until its
// end.
struct Emulator {
    uc_engine* engine = nullptr;
    bool arm = false;
    std::uint64_t counted = 0;

    explicit Emulator(const Target& target, const Elf& elf) : arm(target.arm) {
        if (arm) {
            uc_open(UC_ARCH_ARM, UC_MODE_THUMB, &engine);
            // The processor model can only be chosen before the engine is first used, so this
            // comes straight after uc_open and ahead of mapping memory or writing registers.
            uc_ctl(engine, UC_CTL_WRITE(UC_CTL_CPU_MODEL, 1), UC_CPU_ARM_MAX);
        } else {
            uc_open(UC_ARCH_MIPS, static_cast<uc_mode>(UC_MODE_MIPS32 | UC_MODE_LITTLE_ENDIAN), &engine);
            uc_ctl(engine, UC_CTL_WRITE(UC_CTL_CPU_MODEL, 1), UC_CPU_MIPS32_4KEM);
        }
        for (const Segment& segment : elf.segments) {
            // The emulator maps whole pages of 4 KB, so the start is rounded down and the end up:
            // 0x100 bytes at 0x1234 end at 0x1334 and get the page from 0x1000 to 0x2000.
            const std::uint32_t first = segment.address & ~0xFFFu;
            const std::uint32_t end = (segment.address + static_cast<std::uint32_t>(segment.bytes.size()) + 0xFFF) & ~0xFFFu;
            // An empty segment at the start of a page gives a length of zero, which the emulator
            // refuses, hence at least one page. Two segments must not share a page, as it can't be
            // mapped twice.
            uc_mem_map(engine, first, std::max<std::uint32_t>(end - first, 0x1000), UC_PROT_ALL);
            uc_mem_write(engine, segment.address, segment.bytes.data(), segment.bytes.size());
        }
        uc_mem_map(engine, StackTop - StackSize, StackSize, UC_PROT_ALL);
        // The function returns to this page, so it has to exist even though nothing in it is meant
        // to run.
        uc_mem_map(engine, ReturnAddress, 0x1000, UC_PROT_ALL);
        uc_hook hook;
        // A range whose start is above its end (1 and 0) means every address, so onCode sees each
        // instruction.
        uc_hook_add(engine, &hook, UC_HOOK_CODE, reinterpret_cast<void*>(&onCode), this, 1, 0);
        if (arm) {
            // The Arm floating-point unit is off after a reset. The first value opens coprocessors
            // 10 and 11, the second sets the enable bit of FPEXC; without both, the first
            // floating-point instruction would stop the call with an exception.
            std::uint32_t access = 0x00F00000, enable = 0x40000000;
            uc_reg_write(engine, UC_ARM_REG_C1_C0_2, &access);
            uc_reg_write(engine, UC_ARM_REG_FPEXC, &enable);
        }
    }
    ~Emulator() { uc_close(engine); }
    Emulator(const Emulator&) = delete;
    Emulator& operator=(const Emulator&) = delete;

    static void onCode(uc_engine*, std::uint64_t address, std::uint32_t, void* data) {
        auto& self = *static_cast<Emulator*>(data);
        // What lies at the return address is not part of the function and must not add to its
        // count.
        if (address != ReturnAddress) ++self.counted;
    }

    // uc_reg_write gets a bare pointer and reads as many bytes as the register is wide, so the
    // 64-bit d registers need this one and the 32-bit registers set32.
    void set(int id, std::uint64_t value) { uc_reg_write(engine, id, &value); }
    void set32(int id, std::uint32_t value) { uc_reg_write(engine, id, &value); }
    std::uint32_t get32(int id) {
        std::uint32_t value = 0;
        uc_reg_read(engine, id, &value);
        return value;
    }

    void setMips(Shape shape, Arguments arguments) {
        // A 64-bit argument takes a pair of integer registers with its low word first, so the
        // second argument moves to a2 and a3. The double 1.0, 0x3FF0000000000000, goes in as a0 =
        // 0 and a1 = 0x3FF00000.
        const bool wideA = shape == Shape::DoubleDouble || shape == Shape::Double || shape == Shape::Integer64;
        if (wideA) {
            set32(UC_MIPS_REG_A0, static_cast<std::uint32_t>(arguments.a));
            set32(UC_MIPS_REG_A1, static_cast<std::uint32_t>(arguments.a >> 32));
            set32(UC_MIPS_REG_A2, static_cast<std::uint32_t>(arguments.b));
            set32(UC_MIPS_REG_A3, static_cast<std::uint32_t>(arguments.b >> 32));
        } else {
            set32(UC_MIPS_REG_A0, static_cast<std::uint32_t>(arguments.a));
            set32(UC_MIPS_REG_A1, static_cast<std::uint32_t>(arguments.b));
        }
        // The MIPS calling convention lets a function store its register arguments in 16 bytes
        // above the stack pointer it is given. The 64 bytes leave room for them; at StackTop
        // itself such a store would hit unmapped memory.
        set32(UC_MIPS_REG_SP, StackTop - 64);
        set32(UC_MIPS_REG_RA, ReturnAddress);
    }

    void setArm(Shape shape, Arguments arguments) {
        if (shape == Shape::DoubleDouble || shape == Shape::Double) {
            set(UC_ARM_REG_D0, arguments.a);
            set(UC_ARM_REG_D1, arguments.b);
        } else {
            // Only the float shapes get here: the integer shapes belong to the soft-float helpers,
            // which are measured on MM+ alone.
            set32(UC_ARM_REG_S0, static_cast<std::uint32_t>(arguments.a));
            set32(UC_ARM_REG_S1, static_cast<std::uint32_t>(arguments.b));
        }
        set32(UC_ARM_REG_SP, StackTop - 64);
        // Bit 0 keeps the processor in Thumb state when the function returns through lr.
        set32(UC_ARM_REG_LR, ReturnAddress | 1);
    }

    // The instructions of one call, and its result's bits (64 bits: r0:r1 or v0:v1, or d0).
    std::pair<std::uint64_t, std::uint64_t> call(std::uint32_t entry, Shape shape, Arguments arguments) {
        if (arm)
            setArm(shape, arguments);
        else
            setMips(shape, arguments);
        counted = 0;
        // Runs until the return address is reached. The zero means no time limit, leaving the
        // instruction budget as the only one.
        const uc_err error = uc_emu_start(engine, entry, ReturnAddress, 0, CallBudget);
        const std::uint32_t pc = get32(arm ? static_cast<int>(UC_ARM_REG_PC) : static_cast<int>(UC_MIPS_REG_PC));
        // Both tests are needed: a fault gives an error, while a used-up budget ends with
        // UC_ERR_OK and the program counter somewhere else.
        if (error != UC_ERR_OK || (pc & ~1u) != ReturnAddress)
            throw std::runtime_error(std::string("the call did not return: ") + uc_strerror(error));
        std::uint64_t result = 0;
        if (arm) {
            uc_reg_read(engine, shape == Shape::Float || shape == Shape::FloatFloat ? UC_ARM_REG_S0 : UC_ARM_REG_D0, &result);
            if (shape == Shape::Float || shape == Shape::FloatFloat) result &= 0xFFFFFFFFu;
        } else {
            // After a 32-bit result v1 holds whatever the function left there; measure masks it
            // off for functions without wideResult.
            result = get32(UC_MIPS_REG_V0) | static_cast<std::uint64_t>(get32(UC_MIPS_REG_V1)) << 32;
        }
        return {counted, result};
    }
};

// --- Operands ---

using Generator = std::function<Arguments(std::mt19937_64&)>;
using Reference = std::function<std::uint64_t(Arguments)>;  // the exact result's bits, or none

double uniform(std::mt19937_64& random, double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
}

// Numbers of both signs whose magnitudes spread over 2^-20 .. 2^20, random significands.
double spread(std::mt19937_64& random) {
    // The remainder runs from 0 to 40 and the exponent so from -20 to 20, with each power of two
    // equally likely. A plain uniform range would give almost only large numbers.
    const double magnitude = std::ldexp(uniform(random, 1, 2), static_cast<int>(random() % 41) - 20);
    return random() & 1 ? -magnitude : magnitude;
}

std::uint64_t bitsOf(double x) { return std::bit_cast<std::uint64_t>(x); }
// The upper half is zero, which the comparison of 32-bit results in measure counts on.
std::uint64_t bitsOf(float x) { return std::bit_cast<std::uint32_t>(x); }
double doubleOf(std::uint64_t bits) { return std::bit_cast<double>(bits); }
float floatOf(std::uint64_t bits) { return std::bit_cast<float>(static_cast<std::uint32_t>(bits)); }

// Braces evaluate from left to right, so a is always drawn before b and the sequence of pairs
// depends on the seed alone.
Generator doublePair() { return [](auto& r) { return Arguments{bitsOf(spread(r)), bitsOf(spread(r))}; }; }
Generator floatPair() {
    return [](auto& r) { return Arguments{bitsOf(static_cast<float>(spread(r))), bitsOf(static_cast<float>(spread(r)))}; };
}
Generator doubleOne() { return [](auto& r) { return Arguments{bitsOf(spread(r)), 0}; }; }
Generator floatOne() { return [](auto& r) { return Arguments{bitsOf(static_cast<float>(spread(r))), 0}; }; }
// Integers of every length up to the width, of both signs for the signed ones.
Generator integers(int width, bool isSigned) {
    return [=](auto& r) {
        // The shift leaves between 1 and width - 1 bits, so the value fits the signed type before
        // and after a change of sign. For width 32 the remainder is at most 30, the shift at least
        // 33 and the value at most 0x7FFFFFFF.
        std::uint64_t value = r() >> (64 - 1 - static_cast<int>(r() % static_cast<unsigned>(width - 1)));
        if (isSigned && (r() & 1)) value = 0 - value;
        // A negated value fills all 64 bits; the argument is the low 32 of them, so -5 becomes
        // 0xFFFFFFFB.
        if (width == 32) value &= 0xFFFFFFFFu;
        return Arguments{value, 0};
    };
}

struct Function {
    std::string name;
    Shape shape;
    Generator operands;
    Reference exact;  // empty: not checked
    bool wideResult = true;  // a double or a 64-bit integer, not 32 bits
};

template <typename Operation>
Reference doubles(Operation operation) {
    // The host's arithmetic gives the expected bits. The comparison is bit for bit, so a wrong
    // last digit or a wrong sign of zero counts as an error.
    return [=](Arguments x) { return bitsOf(static_cast<double>(operation(doubleOf(x.a), doubleOf(x.b)))); };
}
template <typename Operation>
Reference floats(Operation operation) {
    return [=](Arguments x) { return bitsOf(static_cast<float>(operation(floatOf(x.a), floatOf(x.b)))); };
}

// A conversion's exact result: the host's own, of the argument's bits read as From.
template <typename From, typename To>
Reference conversion() {
    return [](Arguments x) {
        From from;
        if constexpr (std::is_same_v<From, double>)
            from = doubleOf(x.a);
        else if constexpr (std::is_same_v<From, float>)
            from = floatOf(x.a);
        else
            from = static_cast<From>(x.a);
        // To an integer this cuts toward zero, as the helpers must. The operands from spread stay
        // below 2^21 in magnitude, so the value fits and the cast is defined.
        const To to = static_cast<To>(from);
        // An integer passes through the unsigned type of its own width, so that -1 from a 32-bit
        // conversion becomes 0xFFFFFFFF without sign bits above it, which is the form measure
        // compares.
        if constexpr (std::is_floating_point_v<To>)
            return bitsOf(to);
        else
            return static_cast<std::uint64_t>(static_cast<std::make_unsigned_t<To>>(to));
    };
}

std::vector<Function> softFloatHelpers() {
    // An empty reference turns the check off. The two comparisons need that: only the sign of
    // their result has a meaning, so there is no single right bit pattern.
    const Reference unchecked;
    constexpr bool narrow = false;
    return {
        {"__adddf3", Shape::DoubleDouble, doublePair(), doubles([](double a, double b) { return a + b; })},
        {"__subdf3", Shape::DoubleDouble, doublePair(), doubles([](double a, double b) { return a - b; })},
        {"__muldf3", Shape::DoubleDouble, doublePair(), doubles([](double a, double b) { return a * b; })},
        {"__divdf3", Shape::DoubleDouble, doublePair(), doubles([](double a, double b) { return a / b; })},
        {"__addsf3", Shape::FloatFloat, floatPair(), floats([](float a, float b) { return a + b; }), narrow},
        {"__subsf3", Shape::FloatFloat, floatPair(), floats([](float a, float b) { return a - b; }), narrow},
        {"__mulsf3", Shape::FloatFloat, floatPair(), floats([](float a, float b) { return a * b; }), narrow},
        {"__divsf3", Shape::FloatFloat, floatPair(), floats([](float a, float b) { return a / b; }), narrow},
        {"__ltdf2", Shape::DoubleDouble, doublePair(), unchecked},
        {"__ltsf2", Shape::FloatFloat, floatPair(), unchecked},
        {"__fixdfsi", Shape::Double, doubleOne(), conversion<double, std::int32_t>(), narrow},
        {"__floatsidf", Shape::Integer32, integers(32, true), conversion<std::int32_t, double>()},
        {"__floatdidf", Shape::Integer64, integers(64, true), conversion<std::int64_t, double>()},
        {"__fixsfsi", Shape::Float, floatOne(), conversion<float, std::int32_t>(), narrow},
        {"__floatsisf", Shape::Integer32, integers(32, true), conversion<std::int32_t, float>(), narrow},
        {"__extendsfdf2", Shape::Float, floatOne(), conversion<float, double>()},
        {"__truncdfsf2", Shape::Double, doubleOne(), conversion<double, float>(), narrow},
    };
}

// Square roots over 2^-60 .. 2^60, and libm's functions over ranges where they are used.
Generator positive(int lowPower, int highPower) {
    // The exponent is what is uniform, so every power of two in the range comes up equally often,
    // small numbers as much as large ones.
    return [=](auto& r) { return Arguments{bitsOf(std::exp2(uniform(r, lowPower, highPower))), 0}; };
}
Generator positiveFloat(int lowPower, int highPower) {
    return [=](auto& r) { return Arguments{bitsOf(std::exp2(static_cast<float>(uniform(r, lowPower, highPower)))), 0}; };
}
Generator between(double low, double high) {
    return [=](auto& r) { return Arguments{bitsOf(uniform(r, low, high)), 0}; };
}
Generator pairBetween(double lowX, double highX, double lowY, double highY) {
    return [=](auto& r) { return Arguments{bitsOf(uniform(r, lowX, highX)), bitsOf(uniform(r, lowY, highY))}; };
}

// Can be checked bit for bit, because IEEE arithmetic requires a correctly rounded square root and
// so allows one result only.
Function sqrtDouble() {
    return {"sqrt", Shape::Double, positive(-60, 60), [](Arguments x) { return bitsOf(std::sqrt(doubleOf(x.a))); }};
}
Function sqrtFloat() {
    return {"sqrtf", Shape::Float, positiveFloat(-60, 60), [](Arguments x) { return bitsOf(std::sqrt(floatOf(x.a))); },
            false};
}

// These functions go unchecked: a math library need not round them correctly, so two good ones may
// differ in the last bits.
Function libmFunction(const std::string& name) {
    const Reference unchecked;
    if (name == "sin" || name == "cos" || name == "tan") return {name, Shape::Double, between(-10, 10), unchecked};
    if (name == "exp") return {name, Shape::Double, between(-20, 20), unchecked};
    if (name == "log") return {name, Shape::Double, positive(-20, 20), unchecked};
    // The base stays positive, since a negative one with a fractional exponent would only measure
    // the way to NaN.
    if (name == "pow") return {name, Shape::DoubleDouble, pairBetween(0.01, 10, -10, 10), unchecked};
    if (name == "atan2") return {name, Shape::DoubleDouble, pairBetween(-10, 10, -10, 10), unchecked};
    // Every name not handled above ends up here, so a new entry in LibmFunctions needs a line of
    // its own or it is measured as sqrt.
    return sqrtDouble();
}

struct Measurement {
    std::uint64_t median = 0;
    std::uint64_t maximum = 0;
    std::uint32_t bytes = 0;
    std::uint32_t writable = 0;
    std::size_t wrong = 0;  // results unlike the exact ones
};

// Links and loads the function once, then makes all the calls in the same emulator. Data that the
// function keeps between calls therefore survives, and a first call that sets something up shows
// in the maximum more than in the median.
Measurement measure(const Target& target, const Function& function, const std::string& libraries, const fs::path& folder) {
    const Elf elf = measuringBlock(target, function.name, libraries, folder);
    Emulator emulator(target, elf);
    std::mt19937_64 random(Seed);
    Measurement result{0, 0, elf.codeBytes, elf.writableBytes, 0};
    std::vector<std::uint64_t> counts;
    for (std::size_t i = 0; i < CallsPerFunction; ++i) {
        const Arguments arguments = function.operands(random);
        auto [count, bits] = emulator.call(elf.entry, function.shape, arguments);
        counts.push_back(count);
        // A 32-bit result is compared without the upper half, which may hold leftovers from the
        // function.
        if (function.exact && (function.wideResult ? bits : bits & 0xFFFFFFFFu) != function.exact(arguments)) ++result.wrong;
    }
    std::sort(counts.begin(), counts.end());
    // With 1000 counts this is the element at index 500, the upper of the two in the middle, so
    // the median is a count that really occurred.
    result.median = counts[counts.size() / 2];
    result.maximum = counts.back();
    return result;
}

void printRow(const std::string& name, const std::vector<std::string>& cells) {
    std::printf("  %-14s", name.c_str());
    for (const std::string& cell : cells) std::printf(" %16s", cell.c_str());
    std::printf("\n");
}

// A median of 120 in 300 bytes gives "120 / 300", and two results unlike the exact ones add " (2
// wrong)".
std::string figures(const Measurement& m) {
    std::string text = std::to_string(m.median) + " / " + std::to_string(m.bytes);
    if (m.wrong) text += " (" + std::to_string(m.wrong) + " wrong)";
    return text;
}

// The soft-float sources of the commit before the multiplier, from git; empty without git.
fs::path beforeSources(const fs::path& folder) {
    const fs::path source = ELF2BAS_SOURCE_DIR;
    fs::create_directories(folder);
    for (const char* file : BeforeFiles) {
        const std::string command = "git -C " + quoted(source) + " show " + BeforeCommit + ":kit/runtime/" + file;
        // Tried out first, because shell would throw and end the whole run; the empty path makes
        // softFloatTable leave its column blank instead.
        if (!succeeds(command)) return {};
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before the compiler reads it.
        std::ofstream(folder / file) << shell(command);
    }
    return folder / "soft_float.c";
}

void softFloatTable(const fs::path& work) {
    const Target target = mmplus();
    const fs::path after = archive(target, {fs::path(ELF2BAS_SOURCE_DIR) / "kit/runtime/soft_float.c"}, work / "after");
    const fs::path beforeSource = beforeSources(work / "before-source");
    const fs::path before = beforeSource.empty() ? fs::path() : archive(target, {beforeSource}, work / "before");
    std::printf("MM+ soft-float helpers: instructions per call (median of %zu) / bytes of code\n", CallsPerFunction);
    if (before.empty()) std::printf("  (no git checkout: the figures before are left out)\n");
    printRow("", {before.empty() ? "" : std::string("before ") + BeforeCommit, "after", "after, maximum"});
    for (const Function& function : softFloatHelpers()) {
        std::string beforeCell;
        // Both versions link to a file named after the function, and the separate folders keep the
        // two apart.
        if (!before.empty()) beforeCell = figures(measure(target, function, quoted(before), work / "before"));
        const Measurement now = measure(target, function, quoted(after), work / "after");
        printRow(function.name, {beforeCell, figures(now), std::to_string(now.maximum)});
    }
}

// The block runtime built for each target, as a block's project builds it.
struct Runtimes {
    fs::path mips;
    fs::path arm;

    static Runtimes build(const fs::path& work) {
        return {archive(mmplus(), runtimeSources(mmplus()), work / "runtime-mips"),
                archive(cmm2(), runtimeSources(cmm2()), work / "runtime-arm")};
    }
    const fs::path& of(const Target& target) const { return target.arm ? arm : mips; }
};

// The runtime's function on the target, or why there is none.
std::string oursCell(const Target& target, const Runtimes& runtimes, const Function& function, const fs::path& work) {
    const fs::path& library = runtimes.of(target);
    // Asked before linking, so that a function the runtime lacks shows as a cell of the table and
    // does not end the run.
    if (!defines(target, library, function.name)) return "not yet";
    return figures(measure(target, function, quoted(library), work / (std::string("ours-") + target.processor)));
}

void sqrtTable(const Runtimes& runtimes, const fs::path& work) {
    std::printf("\nsqrt: instructions per call (median of %zu) / bytes of code\n", CallsPerFunction);
    printRow("", {"MM+", "CMM2"});
    for (const Function& function : {sqrtDouble(), sqrtFloat()})
        printRow(function.name, {oursCell(mmplus(), runtimes, function, work), oursCell(cmm2(), runtimes, function, work)});
}

void libmTable(const Runtimes& runtimes, const fs::path& work) {
    std::printf("\nlibm: instructions per call (median of %zu) / bytes of code (+ bytes of writable data)\n",
                CallsPerFunction);
    printRow("", {"ours CMM2", "newlib CMM2", "ours MM+"});
    for (const char* name : LibmFunctions) {
        const Function function = libmFunction(name);
        // No library path here: the toolchain's own libraries are named by options, which
        // measuringBlock passes on unquoted.
        const Measurement newlib = measure(cmm2(), function, NewlibLibraries, work / "newlib");
        printRow(name, {oursCell(cmm2(), runtimes, function, work), figures(newlib) + " + " + std::to_string(newlib.writable),
                        oursCell(mmplus(), runtimes, function, work)});
    }
    std::printf("  (not yet: the runtime has no such function yet)\n");
}

// A folder of its own under the temporary folder, removed at the end.
struct WorkFolder {
    // The random number lets two runs at the same time work without touching each other's files.
    fs::path path = fs::temp_directory_path() / ("elf2bas-count-" + std::to_string(std::random_device()()));
    WorkFolder() { fs::create_directories(path); }
    ~WorkFolder() {
        std::error_code ignored;
        // The form with an error code does not throw; an exception leaving a destructor would end
        // the program, and could hide the error being reported.
        fs::remove_all(path, ignored);
    }
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;
};

}  // namespace

int main() {
    try {
        // Declared inside the try block, so the folder is removed when an exception leaves it too.
        // It comes before the runtimes because their libraries lie in it and must last as long as
        // the tables need them.
        WorkFolder work;
        softFloatTable(work.path);
        const Runtimes runtimes = Runtimes::build(work.path);
        sqrtTable(runtimes, work.path);
        libmTable(runtimes, work.path);
    } catch (const std::exception& error) {
        // Rows printed so far may still be in the buffer; flushing puts them ahead of the error
        // message when both go to the same place.
        std::fflush(stdout);
        std::fprintf(stderr, "instruction_count: %s\n", error.what());
        return 1;
    }
    return 0;
}
