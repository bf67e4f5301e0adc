/*
 * Reads one call written in BASIC notation into a block name and the memory behind each argument,
 * and writes such memory back in the same notation. Reading goes from left to right with a single
 * position in the text: the character at that position picks the kind of value, and each reader
 * leaves the position just behind what it took. The first problem found stops the reading and is
 * the one returned. Writing is told the type by its caller, since raw bytes do not carry it.
 */
#include "emulator/call_text.h"

#include <charconv>
#include <cmath>

#include "emulator/emulated_call.h"

namespace emulator {
namespace {

constexpr std::string_view NoName = "the call must begin with the name of a block";
constexpr std::string_view UnclosedParenthesis = "the argument list has no closing ')'";
constexpr std::string_view TextAfterCall = "there is text after the closing ')': '";
constexpr std::string_view TooManyStart = "at most ";
constexpr std::string_view TooManyEnd = " arguments can be passed, as the interpreter passes them";
constexpr std::string_view ArgumentPrefix = "argument ";
constexpr std::string_view NotANumberStart = ": '";
constexpr std::string_view NotANumberEnd = "' is not a number";
constexpr std::string_view MissingValue = ": a value is missing";
constexpr std::string_view EmptyArray = ": an array needs at least one element";
constexpr std::string_view UnclosedArray = ": the array has no closing ']'";
constexpr std::string_view UnclosedString = ": the string has no closing '\"'";
constexpr std::string_view BadCharacter = ": CHR$ takes a number from 0 to 255";
constexpr std::string_view StringTooLongStart = ": a string holds at most 255 bytes, this one ";
constexpr std::string_view ExpectedComma = ": a ',' is missing before '";
constexpr std::string_view QuoteEnd = "'";
constexpr std::string_view HexPrefix = "&H";
constexpr std::string_view CharacterFunction = "CHR$(";
constexpr std::string_view Separator = ", ";
constexpr std::string_view Joiner = " + ";
constexpr std::string_view FloatSuffix = ".0";

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isNameCharacter(char c) { return isLetter(c) || isDigit(c) || c == '_' || c == '.'; }
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Only the text is folded to upper case, so the prefix must be given in capitals: &h1F matches &H,
// but a lower-case prefix would never match a letter.
bool startsWithFolded(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t index = 0; index < prefix.size(); ++index) {
        if (upper(text[index]) != prefix[index]) return false;
    }
    return true;
}

// A number as it stands: an integer, or a float when it has a point or an exponent.
struct Number {
    bool isFloat = false;
    long long integer = 0;
    double real = 0;
};

// This also holds for hexadecimal digits such as &H1E, so the &H form must be tested first.
bool isFloatText(std::string_view text) { return text.find_first_of(".eE") != std::string_view::npos; }

// Succeeds only if the whole text is used up: 12x stops at the x and is refused, as are an empty
// text and a value out of range.
template <typename Value>
bool readWhole(std::string_view text, Value& value, int base = 10) {
    if (text.empty()) return false;
    const char* const end = text.data() + text.size();
    std::from_chars_result read{};
    if constexpr (std::is_floating_point_v<Value>) {
        read = std::from_chars(text.data(), end, value);
    } else {
        read = std::from_chars(text.data(), end, value, base);
    }
    return read.ec == std::errc() && read.ptr == end;
}

// BASIC's &H form: up to 16 hexadecimal digits, read as the 64 bits of an INTEGER.
bool readHex(std::string_view digits, long long& value) {
    // Reading into an unsigned type refuses a minus sign after &H and lets the top bit be set:
    // &HFFFFFFFFFFFFFFFF gives -1.
    unsigned long long bits = 0;
    if (!readWhole(digits, bits, 16)) return false;
    value = static_cast<long long>(bits);
    return true;
}

// One sign is taken off first and put back by each form in its own way. The result is empty for
// anything that is not a number in full.
std::optional<Number> readNumber(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    // A second sign is refused here, because from_chars takes a minus itself and would read +-5 as
    // -5.
    if (text.empty() || text[0] == '-' || text[0] == '+') return std::nullopt;
    Number number;
    if (startsWithFolded(text, HexPrefix)) {
        if (!readHex(text.substr(HexPrefix.size()), number.integer)) return std::nullopt;
        // Negated as unsigned, where overflow wraps: the smallest INTEGER has no positive
        // counterpart, and negating it as signed would be undefined.
        if (negative) number.integer = static_cast<long long>(0ULL - static_cast<unsigned long long>(number.integer));
        return number;
    }
    if (isFloatText(text)) {
        number.isFloat = true;
        // The text must start with a digit or a point, so a word that merely contains an e is no
        // float. 1e400 passes this test and then fails as out of range.
        if (!isDigit(text[0]) && text[0] != '.') return std::nullopt;
        if (!readWhole(text, number.real) || !std::isfinite(number.real)) return std::nullopt;
        // Changing the sign of the finished value keeps -0.0 as a negative zero.
        if (negative) number.real = -number.real;
        return number;
    }
    // The sign is read with the digits, so that the smallest INTEGER is in range.
    const std::string signedText = (negative ? "-" : "") + std::string(text);
    // -9223372036854775808 passes, while the same digits without the sign are out of range.
    if (!readWhole(std::string_view(signedText), number.integer)) return std::nullopt;
    return number;
}

// The state of one reading: the position moves forward only, and a non-empty problem marks
// failure. A reader that returns nothing, or false, has already set the problem, so callers just
// pass the failure on.
struct Parser {
    std::string_view text;
    std::size_t at = 0;
    std::string problem;
    // Raised before each argument is read, so messages count from 1.
    std::size_t argumentNumber = 0;

    bool failed() const { return !problem.empty(); }
    void fail(std::string_view what) {
        // The first problem wins; a later one would often be just a consequence of it.
        if (problem.empty()) problem = what;
    }
    void failArgument(std::string_view what, std::string_view detail = {}, std::string_view end = {}) {
        // Builds, for example: argument 2: 'abc' is not a number.
        std::string line(ArgumentPrefix);
        line += std::to_string(argumentNumber);
        line += what;
        line += detail;
        line += end;
        fail(line);
    }

    void skipBlanks() {
        while (at < text.size() && isBlank(text[at])) ++at;
    }
    bool atEnd() const { return at >= text.size(); }
    // The end of the text reads as a zero character, which lets callers compare without a bounds
    // check and serves as the closing character of the statement form.
    char peek() const { return atEnd() ? '\0' : text[at]; }

    std::string readName() {
        skipBlanks();
        const std::size_t start = at;
        // A name starts with a letter or an underscore; digits and points may follow. Otherwise
        // the result is empty, which run reports.
        if (!atEnd() && (isLetter(text[at]) || text[at] == '_')) {
            while (!atEnd() && isNameCharacter(text[at])) ++at;
        }
        return std::string(text.substr(start, at - start));
    }

    // The text of a number: up to the next blank, comma or closing bracket.
    std::string_view numberText() {
        const std::size_t start = at;
        while (!atEnd() && !isBlank(text[at]) && text[at] != ',' && text[at] != ']' && text[at] != ')') ++at;
        // The character that stopped the scan is left for the caller, and the text is empty when
        // it stands right at the start.
        return text.substr(start, at - start);
    }

    std::optional<Number> number() {
        const std::string_view written = numberText();
        if (written.empty()) {
            failArgument(MissingValue);
            return std::nullopt;
        }
        std::optional<Number> read = readNumber(written);
        if (!read) failArgument(NotANumberStart, written, NotANumberEnd);
        return read;
    }

    // "text" or CHR$(n): one piece of a string.
    bool stringPiece(std::string& value) {
        // The caller must have seen a quote or CHR$( at this position, since the code below steps
        // over that prefix without testing it.
        if (peek() == '"') {
            // A quoted piece has no escape: the next quote ends it, so a quote inside a string is
            // written as CHR$(34).
            const std::size_t close = text.find('"', at + 1);
            if (close == std::string_view::npos) {
                failArgument(UnclosedString);
                return false;
            }
            value += text.substr(at + 1, close - at - 1);
            at = close + 1;
            return true;
        }
        at += CharacterFunction.size();
        skipBlanks();
        const std::size_t close = text.find(')', at);
        long long code = -1;
        const std::string_view digits = close == std::string_view::npos ? text.substr(at) : text.substr(at, close - at);
        // Blanks before the bracket are cut because readWhole accepts nothing after the digits:
        // CHR$( 65 ) becomes 65 and adds the letter A.
        std::string_view trimmed = digits;
        while (!trimmed.empty() && isBlank(trimmed.back())) trimmed.remove_suffix(1);
        if (close == std::string_view::npos || !readWhole(trimmed, code) || code < 0 || code > 255) {
            failArgument(BadCharacter);
            return false;
        }
        value += static_cast<char>(code);
        at = close + 1;
        return true;
    }

    std::optional<CallArgument> string() {
        std::string value;
        while (true) {
            if (!stringPiece(value)) return std::nullopt;
            skipBlanks();
            if (peek() != '+') break;
            ++at;
            skipBlanks();
            // Keeps the condition stringPiece relies on for the next round, and catches a + with
            // nothing fit to join after it.
            if (peek() != '"' && !startsWithFolded(text.substr(at), CharacterFunction)) {
                failArgument(MissingValue);
                return std::nullopt;
            }
        }
        // Measured on the joined bytes, not on the written text: a CHR$ piece counts as one byte.
        // The length must fit the single length byte in front.
        if (value.size() > StringCapacity) {
            failArgument(StringTooLongStart, std::to_string(value.size()));
            return std::nullopt;
        }
        return CallArgument{ValueType::String, basicString(value)};
    }

    std::optional<CallArgument> array() {
        ++at;
        std::vector<Number> elements;
        skipBlanks();
        if (peek() == ']') {
            failArgument(EmptyArray);
            return std::nullopt;
        }
        while (true) {
            skipBlanks();
            // After a comma an element must follow, so [1,] ends here with a missing value.
            const std::optional<Number> element = number();
            if (!element) return std::nullopt;
            elements.push_back(*element);
            skipBlanks();
            if (peek() == ',') {
                ++at;
                continue;
            }
            if (peek() == ']') break;
            // Any other character, or the end of the text, counts as a missing bracket; [1 2] is
            // refused this way.
            failArgument(UnclosedArray);
            return std::nullopt;
        }
        ++at;
        return arrayOf(elements);
    }

    static CallArgument arrayOf(const std::vector<Number>& elements) {
        // The type is settled over the whole list before any value is stored, because one float
        // turns every element into a float: [1, 2e0] is stored as the doubles 1 and 2. Integers
        // beyond 2^53 may be rounded then.
        bool anyFloat = false;
        for (const Number& element : elements) anyFloat = anyFloat || element.isFloat;
        if (!anyFloat) {
            std::vector<long long> values;
            for (const Number& element : elements) values.push_back(element.integer);
            return {ValueType::IntegerArray, integers(values)};
        }
        std::vector<double> values;
        for (const Number& element : elements) {
            values.push_back(element.isFloat ? element.real : static_cast<double>(element.integer));
        }
        return {ValueType::FloatArray, floats(values)};
    }

    // What is neither a bracket, a quote nor CHR$( is read as a number, so a bare word gets the
    // message for a bad number. A single number is stored as a list of one element.
    std::optional<CallArgument> argument() {
        skipBlanks();
        if (peek() == '[') return array();
        if (peek() == '"' || startsWithFolded(text.substr(at), CharacterFunction)) return string();
        const std::optional<Number> read = number();
        if (!read) return std::nullopt;
        if (read->isFloat) return CallArgument{ValueType::Float, floats({read->real})};
        return CallArgument{ValueType::Integer, integers({read->integer})};
    }

    // The arguments up to the end of the text or, for the function form, the closing ')'.
    std::vector<CallArgument> arguments(char closing) {
        std::vector<CallArgument> list;
        skipBlanks();
        // No arguments at all is valid in both forms. Past this point each comma promises a value,
        // so a trailing comma is told as a missing one.
        if (peek() == closing) return list;
        while (!failed()) {
            ++argumentNumber;
            std::optional<CallArgument> read = argument();
            if (!read) break;
            list.push_back(std::move(*read));
            skipBlanks();
            if (peek() == closing) break;
            if (peek() == ',') {
                ++at;
                continue;
            }
            if (atEnd()) break;  // the function form then misses its ')'
            // For Demo 5 6 this tells that a comma is missing before '6', under argument 1, the
            // last one read.
            failArgument(ExpectedComma, text.substr(at), QuoteEnd);
        }
        return list;
    }

    CallParse run() {
        CallText call;
        call.name = readName();
        if (call.name.empty()) fail(NoName);
        skipBlanks();
        // Blanks before the bracket have been skipped, so Demo (5) is the function form as well.
        call.functionForm = peek() == '(';
        if (call.functionForm) ++at;
        // The statement form closes with the zero character that peek gives at the end of the
        // text.
        if (!failed()) call.arguments = arguments(call.functionForm ? ')' : '\0');
        if (!failed() && call.functionForm) closeFunctionForm();
        // Counted last, so a mistake in the text is told before an excess of arguments.
        if (!failed() && call.arguments.size() > MaxArguments) {
            fail(std::string(TooManyStart) + std::to_string(MaxArguments) + std::string(TooManyEnd));
        }
        if (failed()) return {std::nullopt, problem};
        return {std::move(call), {}};
    }

    void closeFunctionForm() {
        // The argument list may have stopped at the end of the text without a bracket; that case
        // is caught here.
        if (peek() != ')') return fail(UnclosedParenthesis);
        ++at;
        skipBlanks();
        if (!atEnd()) fail(std::string(TextAfterCall) + std::string(text.substr(at)) + std::string(QuoteEnd));
    }
};

std::string floatText(double value) {
    char buffer[64];
    // Without a format or precision, to_chars writes the shortest text that reads back as the same
    // double, which fits well within the buffer.
    const std::to_chars_result written = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, written.ptr);
    // 5 becomes 5.0 so that it reads back as a float, while 1e+20 already shows what it is.
    // Infinities and NaN stay as they are.
    if (std::isfinite(value) && text.find_first_of(".e") == std::string::npos) text += FloatSuffix;
    return text;
}

bool isPlain(unsigned char c) { return c >= 0x20 && c < 0x7F && c != '"'; }

std::string stringText(const Bytes& memory) {
    // The length byte may have been changed by the called code, so it is capped by the bytes that
    // are really there.
    const std::size_t length = memory.empty() ? 0 : std::min<std::size_t>(memory[0], memory.size() - 1);
    std::string text;
    // Tells whether a quoted piece is open, so neighbouring plain characters share one pair of
    // quotes. The bytes a, 10, b come out as "a" + CHR$(10) + "b".
    bool inQuotes = false;
    for (std::size_t index = 1; index <= length; ++index) {
        const unsigned char c = memory[index];
        if (isPlain(c)) {
            if (!inQuotes) text += text.empty() ? "\"" : std::string(Joiner) + "\"";
            inQuotes = true;
            text += static_cast<char>(c);
            continue;
        }
        if (inQuotes) text += '"';
        inQuotes = false;
        if (!text.empty()) text += Joiner;
        text += CharacterFunction;
        text += std::to_string(c);
        text += ')';
    }
    if (inQuotes) text += '"';
    return text.empty() ? "\"\"" : text;
}

template <typename Value, typename Format>
std::string listText(const Bytes& memory, Format format) {
    std::string text = "[";
    const std::vector<Value> values = valuesOf<Value>(memory);
    for (std::size_t index = 0; index < values.size(); ++index) {
        if (index != 0) text += Separator;
        text += format(values[index]);
    }
    return text + "]";
}

// Gives listText one function to call; std::to_string is overloaded and could not be passed by
// name alone.
std::string integerText(long long value) { return std::to_string(value); }

}  // namespace

CallParse parseCall(std::string_view text) {
    // The parser only views the text, which must stay valid until this returns; the name and
    // problem handed back are strings of their own.
    Parser parser;
    parser.text = text;
    return parser.run();
}

// The type must be the one the memory was built for. For a single number, at throws if the memory
// yields no value.
std::string basicValue(ValueType type, const Bytes& memory) {
    switch (type) {
        case ValueType::Integer:
            return integerText(valuesOf<long long>(memory).at(0));
        case ValueType::Float:
            return floatText(valuesOf<double>(memory).at(0));
        case ValueType::String:
            return stringText(memory);
        case ValueType::IntegerArray:
            return listText<long long>(memory, integerText);
        case ValueType::FloatArray:
            return listText<double>(memory, floatText);
    }
    return {};
}

}  // namespace emulator
