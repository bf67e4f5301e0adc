#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// The memory that BASIC hands a block through a pointer: INTEGER and FLOAT values (long long,
// double) and strings, whose first byte is their length.
namespace emulator {

using Bytes = std::vector<std::uint8_t>;

// The largest string BASIC holds: a length byte and 255 bytes of text.
inline constexpr std::size_t StringBufferSize = 256;
inline constexpr std::size_t StringCapacity = StringBufferSize - 1;

template <typename Value>
Bytes bytesOf(const std::vector<Value>& values) {
    Bytes bytes(values.size() * sizeof(Value));
    if (!bytes.empty()) std::memcpy(bytes.data(), values.data(), bytes.size());
    return bytes;
}

template <typename Value>
std::vector<Value> valuesOf(const Bytes& bytes) {
    std::vector<Value> values(bytes.size() / sizeof(Value));
    if (!values.empty()) std::memcpy(values.data(), bytes.data(), values.size() * sizeof(Value));
    return values;
}

inline Bytes integers(const std::vector<long long>& values) { return bytesOf(values); }
inline Bytes floats(const std::vector<double>& values) { return bytesOf(values); }

// A BASIC string in a buffer of the largest size a string can take; longer text is cut.
inline Bytes basicString(const std::string& text) {
    Bytes bytes(StringBufferSize, 0);
    const std::size_t length = text.size() < StringCapacity ? text.size() : StringCapacity;
    bytes[0] = static_cast<std::uint8_t>(length);
    if (length != 0) std::memcpy(bytes.data() + 1, text.data(), length);
    return bytes;
}

template <typename Value>
Value* as(Bytes& bytes) {
    return reinterpret_cast<Value*>(bytes.data());
}

}  // namespace emulator
