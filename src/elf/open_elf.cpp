#include "console/conversion_job.h"
// PLACEHOLDER: to be written.
std::int32_t ConversionJob::openElf() { return -41; }
