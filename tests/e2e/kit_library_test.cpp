// The kit's C library as the installed kit builds it: every header in one block, at -O2 and
// at -O0, on both targets; and each function that a block cannot have refused where it is
// called, with the message that names it and the way out.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/cmake_project.h"
#include "support/pty_session.h"

namespace {

using ::testing::HasSubstr;

// The message of each refused function (or variable: errno, stdin, ...), as gcc prints it
// after "declared with attribute error: ".
const char* const RefusalMessages[] = {
    "stdin: a block has no console; pass the text in as a BASIC string",
    "stdout: a block has no console; format into a buffer with snprintf and hand it back in a BASIC string",
    "stderr: a block has no console; format into a buffer with snprintf and hand it back in a BASIC string",
    "printf: a block has no console; format into a buffer with snprintf and hand it back in a BASIC string",
    "vprintf: a block has no console; format into a buffer with vsnprintf and hand it back in a BASIC string",
    "puts: a block has no console; copy the text into a buffer and hand it back in a BASIC string",
    "putchar: a block has no console; copy the text into a buffer and hand it back in a BASIC string",
    "perror: a block has no console; hand an error code back to the BASIC program",
    "scanf: a block has no console; pass the text in as a BASIC string and read it with sscanf",
    "vscanf: a block has no console; pass the text in as a BASIC string and read it with vsscanf",
    "getchar: a block has no console; pass the text in as a BASIC string",
    "gets: a block has no console; pass the text in as a BASIC string",
    "fopen: a block has no files; let the BASIC program read or write the file and pass its bytes in an array",
    "freopen: a block has no files; let the BASIC program read or write the file and pass its bytes in an array",
    "fclose: a block has no files; let the BASIC program read or write the file and pass its bytes in an array",
    "fflush: a block has no files; let the BASIC program read or write the file and pass its bytes in an array",
    "setbuf: a block has no files; let the BASIC program read or write the file and pass its bytes in an array",
    "setvbuf: a block has no files; let the BASIC program read or write the file and pass its bytes in an array",
    "fprintf: a block has no files; format into a buffer with snprintf and hand it back in a BASIC string",
    "vfprintf: a block has no files; format into a buffer with vsnprintf and hand it back in a BASIC string",
    "fscanf: a block has no files; pass the text in as a BASIC string and read it with sscanf",
    "vfscanf: a block has no files; pass the text in as a BASIC string and read it with vsscanf",
    "fgetc: a block has no files; let the BASIC program read or write the file and pass its bytes in an array",
    "getc: a block has no files; let the BASIC program read or write the file and pass its bytes in an array",
    "fgets: a block has no files; let the BASIC program read or write the file and pass its bytes in an array",
    "ungetc: a block has no files; let the BASIC program read or write the file and pass its bytes in an array",
    "fputc: a block has no files; copy the text into a buffer and hand it back in a BASIC string",
    "putc: a block has no files; copy the text into a buffer and hand it back in a BASIC string",
    "fputs: a block has no files; copy the text into a buffer and hand it back in a BASIC string",
    "fread: a block has no files; let the BASIC program read or write the file and pass its bytes in an array",
    "fwrite: a block has no files; let the BASIC program read or write the file and pass its bytes in an array",
    "fgetpos: a block has no files; let the BASIC program read or write the file and pass its bytes in an array",
    "fsetpos: a block has no files; let the BASIC program read or write the file and pass its bytes in an array",
    "fseek: a block has no files; let the BASIC program read or write the file and pass its bytes in an array",
    "ftell: a block has no files; let the BASIC program read or write the file and pass its bytes in an array",
    "rewind: a block has no files; let the BASIC program read or write the file and pass its bytes in an array",
    "clearerr: a block has no files; let the BASIC program read or write the file and pass its bytes in an array",
    "feof: a block has no files; let the BASIC program read or write the file and pass its bytes in an array",
    "ferror: a block has no files; let the BASIC program read or write the file and pass its bytes in an array",
    "remove: a block has no files; let the BASIC program read or write the file and pass its bytes in an array",
    "rename: a block has no files; let the BASIC program read or write the file and pass its bytes in an array",
    "tmpfile: a block has no files; let the BASIC program read or write the file and pass its bytes in an array",
    "tmpnam: a block has no files; let the BASIC program read or write the file and pass its bytes in an array",
    "rand: keeps state between calls; use rand_r with a seed the program passes",
    "srand: rand keeps state between calls; use rand_r with a seed the program passes",
    "malloc: a block has no heap; pass a BASIC array as its memory",
    "calloc: a block has no heap; pass a BASIC array as its memory",
    "realloc: a block has no heap; pass a BASIC array as its memory",
    "aligned_alloc: a block has no heap; pass a BASIC array as its memory",
    "free: a block has no heap; pass a BASIC array as its memory",
    "exit: a block cannot end the program; return to the BASIC program with a result it checks",
    "_Exit: a block cannot end the program; return to the BASIC program with a result it checks",
    "quick_exit: a block cannot end the program; return to the BASIC program with a result it checks",
    "atexit: a block cannot end the program; return to the BASIC program with a result it checks",
    "at_quick_exit: a block cannot end the program; return to the BASIC program with a result it checks",
    "getenv: a block has no environment; pass the setting in as an argument",
    "system: a block has no operating system; let the BASIC program run the command",
    "mblen: keeps state between calls; work on char strings (UTF-8) instead",
    "mbtowc: keeps state between calls; work on char strings (UTF-8) instead",
    "wctomb: keeps state between calls; work on char strings (UTF-8) instead",
    "mbstowcs: the kit has no wide-character functions; work on char strings (UTF-8) instead",
    "wcstombs: the kit has no wide-character functions; work on char strings (UTF-8) instead",
    "strtok: keeps state between calls; use strtok_r with a place the program keeps",
    "strdup: a block has no heap; copy into a buffer of the program's with strcpy",
    "strndup: a block has no heap; copy into a buffer of the program's with memcpy",
    "errno: a block has no writable static storage; take the error from the function's result",
    "signal: a block has no signals; the interpreter handles interrupts, so check for the condition in the code",
    "raise: a block has no signals; return to the BASIC program with a result it checks",
    "setlocale: a block has only the C locale; leave the call out",
    "localeconv: a block has only the C locale; its decimal point is '.'",
    "clock: a block has no clock; pass TIMER in from the BASIC program",
    "time: a block has no clock; pass the time in from the BASIC program",
    "timespec_get: a block has no clock; pass the time in from the BASIC program",
    "mktime: a block has no time zone; pass the time in from the BASIC program as a count of seconds",
    "gmtime: returns static storage, which a block does not have; work out the fields in a struct tm of the program's",
    "localtime: a block has no time zone; pass the time in from the BASIC program",
    "asctime: returns static storage, which a block does not have; format the fields with snprintf",
    "ctime: returns static storage, which a block does not have; format the fields with snprintf",
    "strftime: not in the kit; format the fields of the struct tm with snprintf",
    "wcstoimax: the kit has no wide-character functions; use strtoimax on char strings (UTF-8)",
    "wcstoumax: the kit has no wide-character functions; use strtoumax on char strings (UTF-8)",
    "mbrtoc16: the kit has no wide-character functions; work on char strings (UTF-8) instead",
    "c16rtomb: the kit has no wide-character functions; work on char strings (UTF-8) instead",
    "mbrtoc32: the kit has no wide-character functions; work on char strings (UTF-8) instead",
    "c32rtomb: the kit has no wide-character functions; work on char strings (UTF-8) instead",
    "wctype: the kit has no classes by name; call the isw... function itself",
    "iswctype: the kit has no classes by name; call the isw... function itself",
    "wctrans: the kit has no classes by name; call the isw... function itself",
    "towctrans: the kit has no classes by name; call the isw... function itself",
    "fwprintf: the kit has no wide-character functions; work on char strings (UTF-8) instead",
    "fwscanf: the kit has no wide-character functions; work on char strings (UTF-8) instead",
    "swprintf: the kit has no wide-character functions; work on char strings (UTF-8) instead",
    "swscanf: the kit has no wide-character functions; work on char strings (UTF-8) instead",
    "vfwprintf: the kit has no wide-character functions; work on char strings (UTF-8) instead",
    "vfwscanf: the kit has no wide-character functions; work on char strings (UTF-8) instead",
    "vswprintf: the kit has no wide-character functions; work on char strings (UTF-8) instead",
    "vswscanf: the kit has no wide-character functions; work on char strings (UTF-8) instead",
    "vwprintf: the kit has no wide-character functions; work on char strings (UTF-8) instead",
    "vwscanf: the kit has no wide-character functions; work on char strings (UTF-8) instead",
    "wprintf: the kit has no wide-character functions; work on char strings (UTF-8) instead",
    "wscanf: the kit has no wide-character functions; work on char strings (UTF-8) instead",
    "fgetwc: the kit has no wide-character functions; work on char strings (UTF-8) instead",
    "fgetws: the kit has no wide-character functions; work on char strings (UTF-8) instead",
    "fputwc: the kit has no wide-character functions; work on char strings (UTF-8) instead",
    "fputws: the kit has no wide-character functions; work on char strings (UTF-8) instead",
    "fwide: the kit has no wide-character functions; work on char strings (UTF-8) instead",
    "getwc: the kit has no wide-character functions; work on char strings (UTF-8) instead",
    "getwchar: the kit has no wide-character functions; work on char strings (UTF-8) instead",
    "putwc: the kit has no wide-character functions; work on char strings (UTF-8) instead",
    "putwchar: the kit has no wide-character functions; work on char strings (UTF-8) instead",
    "ungetwc: the kit has no wide-character functions; work on char strings (UTF-8) instead",
    "wcstod: the kit has no wide-character functions; work on char strings (UTF-8) instead",
    "wcstof: the kit has no wide-character functions; work on char strings (UTF-8) instead",
    "wcstold: the kit has no wide-character functions; work on char strings (UTF-8) instead",
    "wcstol: the kit has no wide-character functions; work on char strings (UTF-8) instead",
    "wcstoll: the kit has no wide-character functions; work on char strings (UTF-8) instead",
    "wcstoul: the kit has no wide-character functions; work on char strings (UTF-8) instead",
    "wcstoull: the kit has no wide-character functions; work on char strings (UTF-8) instead",
    "wcscpy: the kit has no wide-character functions; work on char strings (UTF-8) instead",
    "wcsncpy: the kit has no wide-character functions; work on char strings (UTF-8) instead",
    "wmemcpy: the kit has no wide-character functions; work on char strings (UTF-8) instead",
    "wmemmove: the kit has no wide-character functions; work on char strings (UTF-8) instead",
    "wcscat: the kit has no wide-character functions; work on char strings (UTF-8) instead",
    "wcsncat: the kit has no wide-character functions; work on char strings (UTF-8) instead",
    "wcscmp: the kit has no wide-character functions; work on char strings (UTF-8) instead",
    "wcscoll: the kit has no wide-character functions; work on char strings (UTF-8) instead",
    "wcsncmp: the kit has no wide-character functions; work on char strings (UTF-8) instead",
    "wcsxfrm: the kit has no wide-character functions; work on char strings (UTF-8) instead",
    "wmemcmp: the kit has no wide-character functions; work on char strings (UTF-8) instead",
    "wcschr: the kit has no wide-character functions; work on char strings (UTF-8) instead",
    "wcscspn: the kit has no wide-character functions; work on char strings (UTF-8) instead",
    "wcspbrk: the kit has no wide-character functions; work on char strings (UTF-8) instead",
    "wcsrchr: the kit has no wide-character functions; work on char strings (UTF-8) instead",
    "wcsspn: the kit has no wide-character functions; work on char strings (UTF-8) instead",
    "wcsstr: the kit has no wide-character functions; work on char strings (UTF-8) instead",
    "wcstok: the kit has no wide-character functions; work on char strings (UTF-8) instead",
    "wmemchr: the kit has no wide-character functions; work on char strings (UTF-8) instead",
    "wcslen: the kit has no wide-character functions; work on char strings (UTF-8) instead",
    "wmemset: the kit has no wide-character functions; work on char strings (UTF-8) instead",
    "wcsftime: the kit has no wide-character functions; work on char strings (UTF-8) instead",
    "btowc: the kit has no wide-character functions; work on char strings (UTF-8) instead",
    "wctob: the kit has no wide-character functions; work on char strings (UTF-8) instead",
    "mbsinit: the kit has no wide-character functions; work on char strings (UTF-8) instead",
    "mbrlen: the kit has no wide-character functions; work on char strings (UTF-8) instead",
    "mbrtowc: the kit has no wide-character functions; work on char strings (UTF-8) instead",
    "wcrtomb: the kit has no wide-character functions; work on char strings (UTF-8) instead",
    "mbsrtowcs: the kit has no wide-character functions; work on char strings (UTF-8) instead",
    "wcsrtombs: the kit has no wide-character functions; work on char strings (UTF-8) instead",
};

class KitLibraryTest : public ::testing::TestWithParam<std::string> {};

TEST_P(KitLibraryTest, EveryHeaderBuildsAndEachRefusedCallFailsWithItsMessage) {
    const std::string& toolchain = GetParam();
    if (!programAvailable(crossCompilerOf(toolchain))) {
        GTEST_SKIP() << crossCompilerOf(toolchain) << " is not on PATH";
    }
    InstalledElf2bas installed;
    ASSERT_EQ(installed.install.exitCode, 0) << installed.install.out << installed.install.err;
    const auto build = installed.root.file("library");
    const BinaryRun configured = configureProject(sourceDir() / "tests" / "e2e" / "kit_library", build,
                                                  {"--toolchain", installed.toolchain(toolchain).string()});
    ASSERT_EQ(configured.exitCode, 0) << configured.out << configured.err;
    std::vector<std::string> arguments = {"--build", build.string(), "--", "-k"};
    if (programAvailable("ninja")) arguments.push_back("0");
    const BinaryRun built = runCmake(arguments);
    const std::string output = built.out + built.err;
    EXPECT_NE(built.exitCode, 0);
    for (const char* elf : {"every_header.elf", "every_header_O0.elf"}) {
        EXPECT_TRUE(std::filesystem::exists(build / elf)) << elf << "\n" << output;
    }
    for (const char* message : RefusalMessages) {
        EXPECT_THAT(output, HasSubstr(std::string("declared with attribute error: ") + message));
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, KitLibraryTest, ::testing::Values("cmm2", "mmplus"),
                         [](const auto& info) { return info.param; });

}  // namespace
