#include "console/conversion_job.h"
// PLACEHOLDER: to be written.
std::u16string ConversionJob::buildCallFormat(const std::u16string&, const std::u16string&) const { return {}; }
