/*
 * Tests a line for the main function by searching for its name with an opening parenthesis after
 * it.
 */
#include "callformat/main_declaration.h"

#include "callformat/pattern_space.h"

namespace callformat {

namespace {

constexpr std::u16string_view ParameterListOpening = u"(";

}  // namespace

bool holdsMainDeclaration(std::u16string_view line) {
    return holdsWordBefore(line, MainFunctionName, ParameterListOpening, false);
}

}  // namespace callformat
