/*
 * Finds the message line for an error code by searching a fixed table, with one general line for a
 * code that has no entry.
 */
#include "job/error_codes.h"

namespace {

constexpr std::u16string_view UnknownErrorLine = u"***  UNKNOWN ERROR!  ***";

struct ErrorMessage {
    std::int32_t code;
    std::u16string_view line;
};

// Codes may share a line, as HeaderReadShort and SectionEntrySizeWrong do, but the first match
// wins, so a second entry for the same code would never be reached.
constexpr ErrorMessage ErrorMessages[] = {
    {ElfOpenFailed, u"***  ERROR Could Not Open ELF File!  ***"},
    {NoStringTable, u"***  ERROR String Table vector not Populated!  ***"},
    {BasicFileNotCreated, u"***  ERROR Could not create the BASIC File!  ***"},
    {SourceFileNotOpened, u"***  ERROR Could not open the C source File!  ***"},
    {HeaderReadShort, u"***  ERROR ELF File Header size incorrect!  ***"},
    {SectionEntrySizeWrong, u"***  ERROR ELF File Header size incorrect!  ***"},
    {SectionHeaderReadShort, u"***  ERROR ELF File Header read!  ***"},
    {SymbolReadShort, u"***  ERROR ELF File Symbol Table read!  ***"},
    {NotElf, u"***  ERROR NOT a correct ELF File!  ***"},
    {LocalTimeFailed, u"***  ERROR filling time structure!  ***"},
    {TimeTextFailed, u"***  ERROR converting time to string!  ***"},
    {JoinWithConstData, u"***  ERROR JOIN CANNOT have static const data!  ***"},
};

}  // namespace

// The view returned refers to a string literal, so it stays valid for the whole run.
std::u16string_view errorMessageFor(std::int32_t code) {
    for (const ErrorMessage& message : ErrorMessages) {
        if (message.code == code) return message.line;
    }
    return UnknownErrorLine;
}
