#include "console/conversion_job.h"
// PLACEHOLDER: to be written.
void ConversionJob::emitJoinBlock(TargetPlatform, std::size_t) {}
