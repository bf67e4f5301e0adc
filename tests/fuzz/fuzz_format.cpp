// The block runtime's formatting and number parsing against the host's C library, on arbitrary
// bytes: after a first byte that chooses, either a conversion (flags, width, precision, length
// and letter from the next bytes, the value from the eight after them) that both snprintf
// write, a text that both strtod, strtof and strtoll read, or a text that both sscanf read
// with one of a few formats. Any difference aborts.
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "runtime/format_host.h"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

constexpr std::size_t SpecBytes = 6;
constexpr std::size_t OutputSize = 1600;

template <typename Value>
void sameFormatting(const std::string& format, Value value) {
    static char host[OutputSize], ours[OutputSize];
    std::memset(host, 1, sizeof host);
    std::memset(ours, 1, sizeof ours);
    const int hostLength = std::snprintf(host, sizeof host, format.c_str(), value);
    const int ourLength = elf2bas_host_snprintf(ours, sizeof ours, format.c_str(), value);
    require(hostLength == ourLength && std::memcmp(host, ours, sizeof host) == 0);
}

void fuzzFormat(const std::uint8_t* data, std::size_t size) {
    if (size < SpecBytes + 8) return;
    std::string format = "%";
    for (int bit = 0; bit < 5; ++bit)
        if (data[0] & (1 << bit)) format += "-+ #0"[bit];
    if (data[1] < 200) format += std::to_string(data[1] % 50);
    if (data[2] < 250) format += "." + std::to_string(data[2] < 240 ? data[2] % 40 : (data[2] - 240) * 110);
    static const char letters[] = "diouxXcseEfFgGaA";
    const char letter = letters[data[3] % (sizeof letters - 1)];
    std::uint64_t bits;
    std::memcpy(&bits, data + SpecBytes, sizeof bits);
    if (std::strchr("eEfFgGaA", letter)) {
        double value;
        std::memcpy(&value, &bits, sizeof value);
        sameFormatting(format + letter, value);
        return;
    }
    switch (letter) {
    case 'c': sameFormatting(format + letter, static_cast<int>(1 + bits % 255)); return;
    case 's': sameFormatting(format + letter, "a block has no console"); return;
    default: break;
    }
    static const char* const lengths[] = {"", "hh", "h", "l", "ll", "j", "z", "t"};
    const char* length = lengths[data[4] % 8];
    sameFormatting(format + length + letter, static_cast<long long>(bits));
}

bool sameFloat(double left, double right) {
    if (std::isnan(left) || std::isnan(right)) return std::isnan(left) && std::isnan(right) && std::signbit(left) == std::signbit(right);
    return std::memcmp(&left, &right, sizeof left) == 0;
}

void fuzzParse(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const char* c = text.c_str();
    char *hostEnd, *ourEnd;
    const double host = std::strtod(c, &hostEnd), ours = elf2bas_host_strtod(c, &ourEnd);
    require(sameFloat(host, ours) && hostEnd == ourEnd);
    float hostFloat = std::strtof(c, &hostEnd);
    const float ourFloat = elf2bas_host_strtof(c, &ourEnd);
    // The host's strtof truncates hexadecimal subnormals: its long double, rounded once, is
    // the reference there. It holds 16 hexadecimal digits exactly; longer texts are left out,
    // where its two roundings could differ from the one of strtof.
    if (std::fabs(hostFloat) < FLT_MIN && text.find_first_of("xX") != std::string::npos) {
        hostFloat = std::strlen(c) > 24 ? ourFloat : static_cast<float>(std::strtold(c, nullptr));
    }
    require(sameFloat(hostFloat, ourFloat) && hostEnd == ourEnd);
    const int base = size ? (data[0] % 4 == 0 ? 0 : 2 + data[0] % 35) : 10;
    const long long hostInteger = std::strtoll(c, &hostEnd, base);
    const long long ourInteger = elf2bas_host_strtoll(c, &ourEnd, base);
    require(hostInteger == ourInteger && hostEnd == ourEnd);
}

// What sscanf stores, compared whole.
struct Scanned {
    int result;
    int integer;
    long long wide;
    unsigned hex;
    double real;
    float single;
    char word[32];
    char rest[32];
    int count;
};

template <typename Scan>
Scanned scanned(Scan scan) {
    Scanned record;
    std::memset(&record, 0x5A, sizeof record);
    record.result = scan(record);
    return record;
}

// The host's %f reads as its strtof does, and so truncates hexadecimal subnormals (see
// fuzzParse): such a float is left out of the comparison. fuzzParse checks our strtof on such
// texts against the host's long double, and our %f reads with the same reader.
bool hostTruncatesHexSubnormal(const std::string& text, float host) {
    return std::fabs(host) < FLT_MIN && text.find_first_of("xX") != std::string::npos;
}

#define SAME_SCAN(format, ...)                                                                                 \
    do {                                                                                                       \
        Scanned host = scanned([&](Scanned& r) { return std::sscanf(c, format, __VA_ARGS__); });             \
        const Scanned ours = scanned([&](Scanned& r) { return elf2bas_host_sscanf(c, format, __VA_ARGS__); }); \
        if (hostTruncatesHexSubnormal(text, host.single)) host.single = ours.single;                         \
        require(std::memcmp(&host, &ours, sizeof host) == 0);                                                \
    } while (0)

void fuzzScan(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const char* c = text.c_str();
    switch (data[0] % 6) {
    case 0: SAME_SCAN("%d %lld%n", &r.integer, &r.wide, &r.count); break;
    case 1: SAME_SCAN("%x,%i%n", &r.hex, &r.integer, &r.count); break;
    case 2: SAME_SCAN("%lf %f%n", &r.real, &r.single, &r.count); break;
    case 3: SAME_SCAN(" %31[^=]=%31s%n", r.word, r.rest, &r.count); break;
    case 4: SAME_SCAN("%5c%3s %d%n", r.word, r.rest, &r.integer, &r.count); break;
    default: SAME_SCAN("%le:%31[a-z0-9]%n", &r.real, r.word, &r.count); break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    switch (data[0] % 3) {
    case 0: fuzzParse(data + 1, size - 1); break;
    case 1: fuzzFormat(data + 1, size - 1); break;
    default: fuzzScan(data + 1, size - 1); break;
    }
    return 0;
}
