#pragma once
#include <string_view>

#include "job/job_enums.h"

namespace callformat {

// The pieces of a call-format comment. The JOIN openings start with two blanks, as the
// comment follows the block's header text on the same line.
inline constexpr std::u16string_view MergeCSubOpening = u"' Call Format for CSUB is \"  ";
inline constexpr std::u16string_view MergeCFunctionOpening = u"' Call Format for CFUNCTION is \"  ";
inline constexpr std::u16string_view JoinCSubOpening = u"  ' Call Format for CSUB is \"  ";
inline constexpr std::u16string_view JoinCFunctionOpening = u"  ' Call Format for CFUNCTION is \"  ";
inline constexpr std::u16string_view ParameterListClose = u" ) ";
inline constexpr std::u16string_view ResultTypeIntro = u" AS ";
inline constexpr std::u16string_view CommentClose = u" \"";

inline std::u16string_view commentOpening(BuildMode mode, RoutineKind kind) {
    const bool function = kind == RoutineKind::CFunction;
    if (mode == BuildMode::Merge) return function ? MergeCFunctionOpening : MergeCSubOpening;
    return function ? JoinCFunctionOpening : JoinCSubOpening;
}

}  // namespace callformat
