#pragma once
#include <optional>
#include <string>

#include "platform/local_time.h"

// The date of the header line in the C library's fixed asctime form, "Sat Mar 09 14:05:07 2024\n":
// English names, every number with leading zeros, a line feed at the end.
namespace basic {

// Nothing when a field lies outside its calendar range and so has no such text.
std::optional<std::u16string> asctimeText(const platform::CalendarTime& time);

}  // namespace basic
