// Arbitrary bytes as a BASIC program, against fixed conversion texts held in memory: the reader,
// the comparison, the splice and the report lines, with and without call-format comments. No
// file is made. An update that succeeds must leave a program that a second update leaves as
// it is, and a program that is up to date must come back byte for byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "program/program_report.h"
#include "program/program_update.h"

namespace {

// Blocks as the conversion writes them: JOIN, with a comment on a header line and a
// non-function's words between blocks; and MERGE, with its comment line and 'main line.
constexpr std::string_view JoinConversion =
    "'File t_CSUB.bas Written Sat Mar 09 14:05:07 2024\n\r\n\r\n"
    "CSUB  alpha   \r\n    00000000\r\n    11111111 22222222 \r\nEND CSUB\r\n"
    "    ABABABAB \r\nEND CSUB\r\n"
    "CSUB  Beta     ' Call Format for CSUB is \"  Beta INTEGER \"\r\n    00000000\r\n    33333333 \r\nEND CSUB\r\n"
    "\r\n";
constexpr std::string_view MergeConversion =
    "'File t_CSUB.bas Written Sat Mar 09 14:05:07 2024\n\r\n"
    "' Call Format for CFUNCTION is \"  Demo ( INTEGER )  AS INTEGER \"\r\n"
    "CFUNCTION Demo\r\n    00000001\r\n    AAAAAAAA  \r\n     'main \r\n    BBBBBBBB \r\nEND CFUNCTION";

void require(bool condition) {
    if (!condition) std::abort();
}

void report(const program::ProgramUpdate& update) {
    for (const auto& problem : update.problems) (void)program::problemLine(u"p.bas", problem);
    for (const auto& problem : update.conversionProblems) (void)program::conversionProblemLine(problem);
    for (const auto& block : update.blocks) {
        (void)program::outcomeLine(u"p.bas", block);
        if (block.outcome != program::BlockOutcome::Unchanged) (void)program::staleLine(u"p.bas", block);
    }
}

void updateWith(std::string_view programText, std::string_view conversion, const program::UpdateRules& rules) {
    const program::ProgramUpdate first = program::updateProgram(programText, conversion, rules);
    report(first);
    require(first.conversionProblems.empty());
    if (first.failed()) return;
    if (first.upToDate()) require(first.updatedText == programText);
    const program::ProgramUpdate second = program::updateProgram(first.updatedText, conversion, rules);
    require(second.upToDate());
    require(second.updatedText == first.updatedText);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view programText(reinterpret_cast<const char*>(data), size);
    for (const bool withComments : {false, true}) {
        updateWith(programText, JoinConversion, {withComments, false});
        updateWith(programText, MergeConversion, {withComments, true});
    }
    return 0;
}
