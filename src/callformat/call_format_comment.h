#pragma once
#include <string>

#include "job/conversion_job.h"

namespace callformat {

// The whole comment for one gathered declaration of the named function: the opening, the
// calling format and, for a CFUNCTION, the return type, which is the text ahead of the name.
std::u16string callFormatComment(const ConversionJob& job, const std::u16string& declaration,
                                 const std::u16string& name);

}  // namespace callformat
