/*
 * Composes the comment text for one declaration by putting fixed pieces around the calling format
 * the job builds, adding a mapped return type for a CFUNCTION.
 */
#include "callformat/call_format_comment.h"

#include "callformat/comment_texts.h"
#include "callformat/map_param_type.h"

namespace callformat {

std::u16string callFormatComment(const ConversionJob& job, const std::u16string& declaration,
                                 const std::u16string& name) {
    std::u16string comment(commentOpening(job.mode, job.routineKind));
    comment += job.buildCallFormat(declaration, name);
    if (job.routineKind == RoutineKind::CFunction) {
        // Both scans pass a declaration that holds the name, so nameAt is a real offset here.
        const std::size_t nameAt = declaration.find(name);
        comment += ParameterListClose;
        comment += ResultTypeIntro;
        comment += mapParamType(std::u16string_view(declaration).substr(0, nameAt));
    }
    comment += CommentClose;
    return comment;
}

}  // namespace callformat
