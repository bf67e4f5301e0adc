/*
 * Hands the job and its source text to straightforward::insertCallFormats unchanged.
 */
#include "fuzz/plain_reading.h"

#include "callformat/straightforward_reading.h"

void plainInsertCallFormats(ConversionJob& job, std::u16string_view sourceText) {
    straightforward::insertCallFormats(job, sourceText);
}
