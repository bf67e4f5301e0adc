#include "console/conversion_job.h"
// PLACEHOLDER: to be written.
void ConversionJob::emitMergeBody() {}
