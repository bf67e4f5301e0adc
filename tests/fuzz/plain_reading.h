#pragma once
#include <string_view>

#include "job/conversion_job.h"

// The plain reading of the call-format step, in a unit of its own that is built without the
// fuzzer's coverage: the regular-expression engine's branches would only crowd the corpus,
// and tracing them costs most of the time of an input.
void plainInsertCallFormats(ConversionJob& job, std::u16string_view sourceText);
