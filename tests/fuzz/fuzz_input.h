#pragma once
// The input of the call-format targets: the first line holds the function names, separated by
// blanks (the first maxNames of them are taken); the rest is the C source, as bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct CallFormatInput {
    std::vector<std::u16string> names;
    std::string source;
};

// One character per byte, as the names of a symbol table arrive.
inline std::u16string asWide(std::string_view bytes) {
    std::u16string wide;
    for (unsigned char c : bytes) wide.push_back(c);
    return wide;
}

inline CallFormatInput callFormatInput(const std::uint8_t* data, std::size_t size, std::size_t maxNames) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t lineEnd = input.find('\n');
    CallFormatInput parsed;
    if (lineEnd != std::string_view::npos) parsed.source = std::string(input.substr(lineEnd + 1));
    std::string name;
    for (char c : std::string(input.substr(0, lineEnd)) + ' ') {
        if (c != ' ') {
            name.push_back(c);
        } else if (!name.empty()) {
            if (parsed.names.size() < maxNames) parsed.names.push_back(asWide(name));
            name.clear();
        }
    }
    return parsed;
}
