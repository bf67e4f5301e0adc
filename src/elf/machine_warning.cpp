/*
 * Gives a one-line finding with the machine number when the job has no target platform, and
 * nothing when it has one.
 */
#include "job/conversion_job.h"
#include "elf/layout_warnings.h"
#include "elf/warning_text.h"

namespace elf {

namespace {

constexpr std::u16string_view MachineStart = u"the ELF file is for machine ";
constexpr std::u16string_view MachineAdvice =
    u" (e_machine), neither ARM (40, CMM2) nor MIPS (8, MM+): its words are written without a CSUB or CFUNCTION "
    u"keyword and without an END line, which no interpreter loads; build it with arm-none-eabi-gcc or "
    u"mipsel-linux-gnu-gcc";

}  // namespace

std::optional<std::u16string> machineWarning(const ConversionJob& job) {
    if (job.platform != TargetPlatform::None) return std::nullopt;
    // The number is only quoted here, since the platform set in the job has already decided the
    // case: machine 62 reads "is for machine 62 (e_machine)".
    return std::u16string(MachineStart) + warning_text::decimal(job.elfHeader.e_machine()) +
           std::u16string(MachineAdvice);
}

}  // namespace elf
