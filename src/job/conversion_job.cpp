/*
 * Moves the caller's strings into the job and sets the mode; nothing is opened yet.
 */
#include "job/conversion_job.h"

#include <utility>

ConversionJob::ConversionJob(std::u16string elfPath, std::u16string mergeName, std::u16string sourcePath,
                             BuildMode mode)
    : elfPath(std::move(elfPath)), mergeName(std::move(mergeName)), sourcePath(std::move(sourcePath)), mode(mode) {}
