#include "console/conversion_job.h"
// PLACEHOLDER: to be written.
std::int32_t ConversionJob::buildFunctionList() { return 0; }
