/*
 * Reads the source line by line until the first line that decides about main: a declaration yields
 * the comment, while a no-argument definition, a failed read or the end yields nothing.
 */
#include "callformat/merge_call_format.h"

#include "callformat/call_format_comment.h"
#include "callformat/gather_declaration.h"
#include "callformat/main_declaration.h"
#include "callformat/no_arg_definition.h"
#include "callformat/source_reader.h"
#include "callformat/strip_comments.h"

namespace callformat {

std::optional<std::u16string> findMergeCallFormat(const ConversionJob& job, std::u16string_view source) {
    const std::u16string mainName(MainFunctionName);
    SourceReader reader(source);
    for (;;) {
        const std::u16string_view read = reader.readLine(MergeScanLineLimit);
        // A failed read is not looked at: an over-long line ends the scan.
        if (reader.failed) return std::nullopt;
        std::u16string line = stripComments(std::u16string(read));
        if (isNoArgDefinition(line, mainName)) return std::nullopt;
        if (holdsMainDeclaration(line)) {
            // The reader stands just after this line, so the gathering continues with the next
            // one.
            return callFormatComment(job, gatherDeclaration(reader, std::move(line)), mainName);
        }
        // Tested last, so that a final read that meets the end is still examined.
        if (reader.endOfFile) return std::nullopt;
    }
}

}  // namespace callformat
