#pragma once
#include <string_view>

namespace console {

// The fixed texts of the console, exactly as the user sees them.

// Start-up failures of a console whose colours cannot be set; the number is the system's error.
inline constexpr char GetHandleFailedFormat[] = "Get Handle failed (%lu)\n";
inline constexpr char SetColourFailedFormat[] = "SetConsoleTColour failed (%lu)\n";

inline constexpr std::u16string_view DropFilePrompt =
    u"Please drop an 'Executable and Linkable Format (ELF)' file onto the screen...";

inline constexpr std::u16string_view LayoutQuestion =
    u"Enter M for MERGE Or J for JOIN or E to EXIT PROGRAM (case insenstitive) ";
inline constexpr std::u16string_view LayoutIncorrectEntry =
    u"Incorrect Entry, please re-enter ...  (only M or J accepted)";
inline constexpr std::u16string_view MergeNamePrompt = u"Enter MERGE Name";

inline constexpr std::u16string_view Cmm2Detected = u"*******    A CMM2 ELF File Detected    *******";
inline constexpr std::u16string_view MmPlusDetected = u"*******    A MM+ ELF File Detected    *******";

inline constexpr std::u16string_view RoutineKindQuestion = u"ENTER F for CFunction or S for CSub (case insenstitive)";
inline constexpr std::u16string_view RoutineKindIncorrectEntry =
    u"Incorrect Entry, please re-enter ...  (only S or F accepted)";

inline constexpr std::u16string_view CallFormatQuestion =
    u"Is CALLING FORMAT COMMENT Required? ENTER Y if REQUIRED ... or N for NO (case insenstitive)";

inline constexpr std::u16string_view WaitProcessing = u"   WAIT PROCESSING .........";

// The size line of the result screen; the size is given twice, as hexadecimal and as decimal.
inline constexpr char SizeLineFormat[] = "                    .text Size:    0x%08X (%d Bytes)";
inline constexpr std::u16string_view PressAnyKeyToExit = u"PRESS ANY KEY TO EXIT";

inline constexpr std::u16string_view ErrorBanner = u"**********************************************************";
inline constexpr std::u16string_view PressAnyKeyToContinue = u"PRESS ANY KEY TO CONTINUE.....";

// The one-letter answers, as readAnswer leaves them.
inline constexpr std::string_view AnswerExit = "E";
inline constexpr std::string_view AnswerMerge = "M";
inline constexpr std::string_view AnswerJoin = "J";
inline constexpr std::string_view AnswerCSub = "S";
inline constexpr std::string_view AnswerCFunction = "F";
inline constexpr std::string_view AnswerYes = "Y";

}  // namespace console
