#pragma once
#include <cstdint>
#include <string>

// Where one JOIN block's call-format comment goes: at the end of its header text,
// counted in characters of the OutputText before any comment was inserted.
struct JoinEntry {
    std::u16string name;
    std::uint32_t insertOffset = 0;
};
