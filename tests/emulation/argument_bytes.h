#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// The memory that BASIC hands a block through a pointer: INTEGER and FLOAT values (long long,
// double) and strings, whose first byte is their length.
using Bytes = std::vector<std::uint8_t>;

template <typename Value>
Bytes bytesOf(const std::vector<Value>& values) {
    Bytes bytes(values.size() * sizeof(Value));
    if (!bytes.empty()) std::memcpy(bytes.data(), values.data(), bytes.size());
    return bytes;
}

inline Bytes integers(const std::vector<long long>& values) { return bytesOf(values); }
inline Bytes floats(const std::vector<double>& values) { return bytesOf(values); }

// A BASIC string in a buffer of 256 bytes, the largest a string can take.
inline Bytes basicString(const std::string& text) {
    Bytes bytes(256, 0);
    bytes[0] = static_cast<std::uint8_t>(text.size());
    std::memcpy(bytes.data() + 1, text.data(), text.size());
    return bytes;
}

template <typename Value>
Value* as(Bytes& bytes) {
    return reinterpret_cast<Value*>(bytes.data());
}
