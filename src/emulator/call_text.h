#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "emulator/argument_bytes.h"

// A call written as in BASIC: `Demo 5, 1.5, "abc"` calls a CSUB, `Demo(5, 1.5, "abc")` a
// CFUNCTION. Integers are 64-bit, floats double, strings a length byte and up to 255 bytes
// (quoted pieces and CHR$(n) joined by +), and an array a bracketed list, `[2.5, 0, 0]`, of
// floats when any element has a point or an exponent, else of integers.
namespace emulator {

enum class ValueType { Integer, Float, String, IntegerArray, FloatArray };

struct CallArgument {
    ValueType type = ValueType::Integer;
    Bytes memory;  // what the pointer passed for it points at
};

struct CallText {
    std::string name;
    bool functionForm = false;  // written with parentheses: a CFUNCTION, whose result counts
    std::vector<CallArgument> arguments;
};

// The call, or what is wrong with the text, in one line.
struct CallParse {
    std::optional<CallText> call;
    std::string problem;
};

CallParse parseCall(std::string_view text);

// A value as BASIC writes it: integers in decimal; floats as the shortest number that reads
// back as the same double, always with a point or an exponent; strings quoted, a byte that is
// no printable ASCII character or a quote as CHR$(n); arrays bracketed.
std::string basicValue(ValueType type, const Bytes& memory);

}  // namespace emulator
