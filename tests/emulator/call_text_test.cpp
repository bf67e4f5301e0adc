// The call text of --run: what each argument becomes in memory, how a value is printed, and a
// printed value read back as the same bytes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "emulator/call_text.h"

namespace {

using emulator::basicString;
using emulator::Bytes;
using emulator::floats;
using emulator::integers;
using emulator::parseCall;
using emulator::ValueType;
using ::testing::HasSubstr;

// One argument as the parser should deliver it: the type it chose and the exact bytes placed in
// memory.
struct ParsedArgument {
    ValueType type;
    Bytes memory;
};

// functionForm is true when the arguments stand in parentheses, even empty ones: "Tick" and
// "Tick()" differ in nothing else.
struct GoodCall {
    std::string text;
    std::string name;
    bool functionForm;
    std::vector<ParsedArgument> arguments;
};

// GoogleTest finds this by argument-dependent lookup, so a failing case shows its call text
// instead of the raw bytes of the struct.
void PrintTo(const GoodCall& call, std::ostream* out) { *out << call.text; }

// Spelling decides the type: 1e3 is a Float although its value is whole, and the single point in
// [1, 2.0] makes the whole array a FloatArray. Hexadecimal is taken in either case and with a
// sign, so -&h10 is -16. The lowest integer is written as -9223372036854775807LL - 1 because C++
// reads the digits before the minus, and 9223372036854775808 does not fit a long long. "a\0b"
// needs its length 3, or the std::string would end at the zero byte.
const GoodCall GoodCalls[] = {
    {"Demo 5, 1.5, \"abc\"", "Demo", false,
     {{ValueType::Integer, integers({5})}, {ValueType::Float, floats({1.5})}, {ValueType::String, basicString("abc")}}},
    {"Demo(5, [2.5, 0, 0, 0], \"abc\")", "Demo", true,
     {{ValueType::Integer, integers({5})},
      {ValueType::FloatArray, floats({2.5, 0, 0, 0})},
      {ValueType::String, basicString("abc")}}},
    {"  sumIntegers [1, -2, 3] ,3,0", "sumIntegers", false,
     {{ValueType::IntegerArray, integers({1, -2, 3})}, {ValueType::Integer, integers({3})}, {ValueType::Integer, integers({0})}}},
    {"Tick", "Tick", false, {}},
    {"Tick()", "Tick", true, {}},
    {"F -9223372036854775808, &HFF, -&h10, 1e3, -.5", "F", false,
     {{ValueType::Integer, integers({-9223372036854775807LL - 1})},
      {ValueType::Integer, integers({255})},
      {ValueType::Integer, integers({-16})},
      {ValueType::Float, floats({1000})},
      {ValueType::Float, floats({-0.5})}}},
    {"T \"a\" + CHR$(0) + \"b\", CHR$(34), \"\"", "T", false,
     {{ValueType::String, basicString(std::string("a\0b", 3))},
      {ValueType::String, basicString("\"")},
      {ValueType::String, basicString("")}}},
    {"A [1, 2.0], [3e0]", "A", false,
     {{ValueType::FloatArray, floats({1, 2})}, {ValueType::FloatArray, floats({3})}}},
};

class GoodCallTest : public ::testing::TestWithParam<GoodCall> {};

TEST_P(GoodCallTest, PassesEachArgumentAsTheInterpreterHoldsIt) {
    const GoodCall& expected = GetParam();
    const emulator::CallParse parsed = parseCall(expected.text);
    // Stops here on a failed parse, since the lines below dereference the call; the parser's own
    // message explains the failure.
    ASSERT_TRUE(parsed.call) << parsed.problem;
    EXPECT_EQ(parsed.call->name, expected.name);
    EXPECT_EQ(parsed.call->functionForm, expected.functionForm);
    // Has to be an assertion that ends the test: the loop indexes both lists by the expected
    // count.
    ASSERT_EQ(parsed.call->arguments.size(), expected.arguments.size());
    for (std::size_t index = 0; index < expected.arguments.size(); ++index) {
        // Reported from 1, the way the parser numbers arguments in its own messages.
        EXPECT_EQ(parsed.call->arguments[index].type, expected.arguments[index].type) << "argument " << index + 1;
        EXPECT_EQ(parsed.call->arguments[index].memory, expected.arguments[index].memory) << "argument " << index + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Calls, GoodCallTest, ::testing::ValuesIn(GoodCalls));

// The problem is compared as a whole, so a change to the wording of a message must be made here
// too.
struct BadCall {
    std::string text;
    std::string problem;
};

void PrintTo(const BadCall& call, std::ostream* out) { *out << call.text; }

// Arguments are counted from 1, and one that is missing still has a number: "Demo 1," complains
// about argument 2. 9223372036854775808 is one above the largest 64-bit integer and is refused
// rather than turned into a Float; 1e999 is beyond the range of a double. The last two cases lie
// one past a limit, with 11 arguments and with 256 bytes.
const BadCall BadCalls[] = {
    {"", "the call must begin with the name of a block"},
    {"5 Demo", "the call must begin with the name of a block"},
    {"Demo 1.2.3", "argument 1: '1.2.3' is not a number"},
    {"Demo 1, 12x", "argument 2: '12x' is not a number"},
    {"Demo 9223372036854775808", "argument 1: '9223372036854775808' is not a number"},
    {"Demo 1e999", "argument 1: '1e999' is not a number"},
    {"Demo [1, x]", "argument 1: 'x' is not a number"},
    {"Demo 1,", "argument 2: a value is missing"},
    {"Demo []", "argument 1: an array needs at least one element"},
    {"Demo [1, 2", "argument 1: the array has no closing ']'"},
    {"Demo \"abc", "argument 1: the string has no closing '\"'"},
    {"Demo CHR$(256)", "argument 1: CHR$ takes a number from 0 to 255"},
    {"Demo(1, 2", "the argument list has no closing ')'"},
    {"Demo(1) 2", "there is text after the closing ')': '2'"},
    {"Demo 1 2", "argument 1: a ',' is missing before '2'"},
    {"Demo 1,2,3,4,5,6,7,8,9,10,11", "at most 10 arguments can be passed, as the interpreter passes them"},
    {"Demo \"" + std::string(256, 'x') + "\"", "argument 1: a string holds at most 255 bytes, this one 256"},
};

class BadCallTest : public ::testing::TestWithParam<BadCall> {};

TEST_P(BadCallTest, IsOneLineThatSaysWhatIsWrong) {
    const emulator::CallParse parsed = parseCall(GetParam().text);
    // A refused text must give no call at all, not a partly filled one beside the message.
    EXPECT_FALSE(parsed.call);
    EXPECT_EQ(parsed.problem, GetParam().problem);
}

INSTANTIATE_TEST_SUITE_P(Calls, BadCallTest, ::testing::ValuesIn(BadCalls));

// The accepting side of both limits; BadCalls holds the same two texts one step larger, so
// together they pin the exact boundary.
TEST(CallText, TenArgumentsAndAStringOf255BytesAreTheLimits) {
    EXPECT_TRUE(parseCall("Demo 1,2,3,4,5,6,7,8,9,10").call);
    EXPECT_TRUE(parseCall("Demo \"" + std::string(255, 'x') + "\"").call);
}

// The text serves twice: as the output expected from printing the memory, and as the input that
// must give the same memory again.
struct PrintedValue {
    ValueType type;
    Bytes memory;
    std::string text;
};

void PrintTo(const PrintedValue& value, std::ostream* out) { *out << value.text; }

// 3 has to print as "3.0", because "3" would read back as an Integer. -0.0 keeps its sign, which
// the byte comparison would miss otherwise, and 2.0 / 3.0 needs 16 digits to return to the same
// double. Bytes that cannot stand between quotes, here 0, 34 and 10, are joined in with CHR$; the
// explicit length 10 carries the leading zero byte into the string.
const PrintedValue PrintedValues[] = {
    {ValueType::Integer, integers({-42}), "-42"},
    {ValueType::Float, floats({3}), "3.0"},
    {ValueType::Float, floats({0.1}), "0.1"},
    {ValueType::Float, floats({2.0 / 3.0}), "0.6666666666666666"},
    {ValueType::Float, floats({-0.0}), "-0.0"},
    {ValueType::Float, floats({1e21}), "1e+21"},
    {ValueType::Float, floats({5e-324}), "5e-324"},
    {ValueType::String, basicString("Made by elf2bas"), "\"Made by elf2bas\""},
    {ValueType::String, basicString(""), "\"\""},
    {ValueType::String, basicString(std::string("\0say \"hi\"\n", 10)),
     "CHR$(0) + \"say \" + CHR$(34) + \"hi\" + CHR$(34) + CHR$(10)"},
    {ValueType::IntegerArray, integers({1, -2, 40000000000LL}), "[1, -2, 40000000000]"},
    {ValueType::FloatArray, floats({1.5, -1.5, 0}), "[1.5, -1.5, 0.0]"},
};

class PrintedValueTest : public ::testing::TestWithParam<PrintedValue> {};

// Goes from memory to text and back to memory. Comparing type and bytes rather than numbers
// catches a value that only looks equal after printing.
TEST_P(PrintedValueTest, IsWrittenAsBasicWritesItAndReadsBackTheSame) {
    const PrintedValue& value = GetParam();
    EXPECT_EQ(emulator::basicValue(value.type, value.memory), value.text);
    // Echo is just a name to hang the value on, which makes the printed text the only argument of
    // a call.
    const emulator::CallParse again = parseCall("Echo " + value.text);
    ASSERT_TRUE(again.call) << again.problem;
    // The commas of an array and the plus signs of a joined string must not split the value into
    // several arguments.
    ASSERT_EQ(again.call->arguments.size(), 1u);
    EXPECT_EQ(again.call->arguments[0].type, value.type);
    EXPECT_EQ(again.call->arguments[0].memory, value.memory);
}

INSTANTIATE_TEST_SUITE_P(Values, PrintedValueTest, ::testing::ValuesIn(PrintedValues));

}  // namespace
