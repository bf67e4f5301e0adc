// Paths as the system takes them: wide command-line arguments and wide file paths.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "child_process.h"
#include "platform/command_line.h"
#include "platform/native_path.h"
#include "support/test_files.h"

namespace {

// Builds the line that the probe program prints for one argument: "A" becomes "0041 " and then a
// LF. The two formats must change together.
std::string codeUnitsLine(std::u16string_view argument) {
    std::string line;
    // Four hex digits, a blank and the NUL take six of the eight characters.
    char unit[8];
    for (char16_t c : argument) {
        std::snprintf(unit, sizeof unit, "%04X ", static_cast<unsigned>(c));
        line += unit;
    }
    return line + "\n";
}

// Copies unit by unit without conversion, which is right because wchar_t is a UTF-16 code unit on
// Windows.
std::u16string asU16(const std::wstring& text) { return std::u16string(text.begin(), text.end()); }

// The written and expected forms differ only where the command line needs quotes.
struct ArgumentCase {
    const char* label;
    const wchar_t* written;   // as it stands on the command line
    const wchar_t* expected;  // the argument the program must see
};

// GoogleTest finds this by argument lookup and shows the label in its messages in place of the
// struct's raw bytes.
void PrintTo(const ArgumentCase& argument, std::ostream* out) { *out << argument.label; }

class WideArguments : public testing::TestWithParam<ArgumentCase> {};

TEST_P(WideArguments, ReachTheProgramUnchanged) {
    const ArgumentCase& argument = GetParam();
    const std::wstring probe = helperProgram(L"platform_probe.exe");

    // The written form goes in as it stands, with its own quotes if it has any. The second
    // argument shows that the first ended where it should and did not swallow or split the rest.
    const ChildResult child = runChild(L"\"" + probe + L"\" arguments " + argument.written + L" second");

    ASSERT_TRUE(child.started);
    EXPECT_EQ(child.exitCode, 0u);
    // Comparing hex code units keeps the child's output in ASCII, so no code page can alter it on
    // the way back.
    EXPECT_EQ(child.output, codeUnitsLine(asU16(argument.expected)) + codeUnitsLine(u"second"));
}

// The Blanks and GreekAndCjk cases hold a blank, so they are quoted when written and the quotes
// are gone from the expected value. Labels become part of the test names, so they must be unique
// and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    PathsOfEveryScript, WideArguments,
    testing::Values(ArgumentCase{"Ascii", L"C:\\work\\prog.elf", L"C:\\work\\prog.elf"},
                    ArgumentCase{"Blanks", L"\"C:\\My Files\\prog.elf\"", L"C:\\My Files\\prog.elf"},
                    ArgumentCase{"Latin1", L"C:\\Caf\u00e9\\\u00fcber.elf", L"C:\\Caf\u00e9\\\u00fcber.elf"},
                    ArgumentCase{"Cyrillic", L"C:\\\u041f\u0430\u043f\u043a\u0430\\prog.elf",
                                 L"C:\\\u041f\u0430\u043f\u043a\u0430\\prog.elf"},
                    ArgumentCase{"GreekAndCjk", L"\"D:\\\u0395\u03bb\u03bb\u03ac\u03b4\u03b1 \u6771\u4eac\\prog.elf\"",
                                 L"D:\\\u0395\u03bb\u03bb\u03ac\u03b4\u03b1 \u6771\u4eac\\prog.elf"}),
    [](const testing::TestParamInfo<ArgumentCase>& info) { return info.param.label; });

TEST(NativePath, OpensAFileInAFolderNamedOutsideLatin1) {
    TempDir temp;
    const std::u16string folder = asU16(temp.path.wstring()) + u"\\\u041f\u0430\u043f\u043a\u0430 \u6771\u4eac";
    const std::u16string file = folder + u"\\prog.elf";

    std::filesystem::create_directory(platform::nativePath(folder));
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the checks below.
    std::ofstream(platform::nativePath(file), std::ios::binary) << "ELF";

    // Asks the system for the file by its wide name without nativePath. Reading back through
    // nativePath alone would also succeed if it altered the name the same way both times.
    const std::wstring systemName(file.begin(), file.end());
    EXPECT_NE(GetFileAttributesW(systemName.c_str()), INVALID_FILE_ATTRIBUTES);
    std::ifstream back(platform::nativePath(file), std::ios::binary);
    std::string content;
    back >> content;
    EXPECT_EQ(content, "ELF");
}

TEST(NativePath, SeparatesOnlyAtBackslashes) {
    EXPECT_TRUE(platform::isPathSeparator(u'\\'));
    // U+2215, the division slash, looks like a slash but is a different character, and the
    // ordinary slash does not count as a separator either.
    for (char16_t other : {u'/', u':', u'.', u'a', u'\u2215'})
        EXPECT_FALSE(platform::isPathSeparator(other)) << static_cast<int>(other);
}

}  // namespace
