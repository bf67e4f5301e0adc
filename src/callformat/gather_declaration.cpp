#include "callformat/gather_declaration.h"

#include "callformat/strip_comments.h"

namespace callformat {

std::u16string gatherDeclaration(SourceReader& source, std::u16string line) {
    // Only the text appended last can hold a new ")": a list that never closes is gathered
    // in time linear in its length.
    std::size_t unchecked = 0;
    while (!source.endOfFile && line.find(u')', unchecked) == std::u16string::npos) {
        unchecked = line.size();
        line += stripComments(std::u16string(source.readLine(GatherLineLimit)));
        if (source.failed) break;
    }
    return line;
}

}  // namespace callformat
