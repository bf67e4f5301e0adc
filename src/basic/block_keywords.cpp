/*
 * Picks the words around a block from the platform and the routine kind. Both public functions go
 * through the same switch, so for equal arguments the opening and closing words belong together.
 */
#include "basic/block_keywords.h"

namespace basic {
namespace {

struct BlockWords {
    std::u16string_view keyword;
    std::u16string_view endLine;
};

// The trailing blank parts the keyword from a name appended right after it.
constexpr BlockWords CSubWords{u"CSUB ", u"END CSUB"};
constexpr BlockWords CFunctionWords{u"CFUNCTION ", u"END CFUNCTION"};
// Both views are empty, so appending them adds nothing.
constexpr BlockWords NoWords{};

// The ARM interpreter knows only CSUB blocks, whatever kind was asked for.
BlockWords blockWordsFor(TargetPlatform platform, RoutineKind kind) {
    switch (platform) {
        case TargetPlatform::CMM2:
            return CSubWords;
        case TargetPlatform::MMPlus:
            return kind == RoutineKind::CFunction ? CFunctionWords : CSubWords;
        case TargetPlatform::None:
            break;
    }
    return NoWords;
}

}  // namespace

std::u16string_view blockKeyword(TargetPlatform platform, RoutineKind kind) {
    return blockWordsFor(platform, kind).keyword;
}

std::u16string_view blockEndLine(TargetPlatform platform, RoutineKind kind) {
    return blockWordsFor(platform, kind).endLine;
}

}  // namespace basic
