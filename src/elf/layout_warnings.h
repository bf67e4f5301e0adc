#pragma once
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "elf/code_findings.h"
#include "elf/text_words.h"
#include "elf/thumb_code.h"

struct ConversionJob;

namespace elf {

// Findings on a converted ELF file that the rules of the conversion let pass without a word,
// though the blocks written from such a file fail on the device. Each finding is one line that
// names the section or function and says what to change in the build. The BASIC text is the
// same with or without them; only a run without questions reports them.

// All findings for a job on which openElf and generate have succeeded. Reads the section
// names and the words of .text from the ELF file once more; a file that cannot be read again
// gives no findings. The findings on instructions come as one line per kind, or with
// PerFunction as one line per function. Bytes the job holds are lent to the reading and are
// the job's again when it returns.
std::vector<std::u16string> layoutWarnings(ConversionJob& job, WarningDetail detail = WarningDetail::Summary);

// A file for a machine other than the two targets: the dialogue writes its words all the
// same, bare, as it always has.
std::optional<std::u16string> machineWarning(const ConversionJob& job);

// Findings on the sections: constant data that is not written, code that is not found, code
// that does not start where the offsets assume. sectionNames holds the name of each section
// of job.sections, in the same order.
std::vector<std::u16string> sectionWarnings(const ConversionJob& job, const std::vector<std::string>& sectionNames);

// Findings on MM+ code: `j` instructions whose target lies in .text. The call rewrite turns
// only `jal` into relative branches, so these jump to an absolute address. textWords are the
// words of the recognised .text from its start.
std::vector<std::u16string> jumpWarnings(const ConversionJob& job, const TextWords& textWords,
                                         WarningDetail detail);

// Findings on code that reaches its own words or constants through their link addresses, which
// are wrong wherever else the interpreter stores the block: on MM+ a `lui` of the high half of
// an address of .text or .rodata that is not finished as a number (ori, mtc1), on CMM2 a literal
// word holding such an address that is loaded without the pc added to it (as -fPIE code does)
// and not moved into the FPU. textWords as for jumpWarnings; walked is room for the Thumb
// instructions, which the call warnings take over.
std::vector<std::u16string> addressWarnings(const ConversionJob& job, const TextWords& textWords,
                                            WarningDetail detail, std::vector<ThumbInstruction>& walked);

// Findings on JOIN code: calls (bl, b.w, jal, bal) from a block to code that is in no block,
// such as a helper whose name begins with _, a local function or main; and calls into another
// block across such code, whose distance the blocks laid back to back do not keep. Each names
// the function it goes to. file is the ELF file, for the names the function list leaves out.
// textWords as for jumpWarnings and walked as for addressWarnings; nothing for MERGE, whose
// block holds all of .text.
std::vector<std::u16string> joinCallWarnings(const ConversionJob& job, const TextWords& textWords,
                                             std::istream& file, WarningDetail detail,
                                             std::vector<ThumbInstruction>& walked);

// Whether openElf found a section named .text with the flags of code.
bool textRecognised(const ConversionJob& job, const std::vector<std::string>& sectionNames);

}  // namespace elf
