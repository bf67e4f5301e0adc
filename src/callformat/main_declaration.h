#pragma once
#include <string_view>

namespace callformat {

// The function whose declaration gives the MERGE block its calling format.
inline constexpr std::u16string_view MainFunctionName = u"main";

// Whether a line of the MERGE scan holds "main", optional white space and "(", anywhere,
// also at the end of a longer word ("domain(" counts).
bool holdsMainDeclaration(std::u16string_view line);

}  // namespace callformat
