/*
 * Builds ConversionJob objects by hand, so that the call-format tests start from known block text
 * without running a conversion. mergeJob and joinJob both note headerEnd before they append any
 * block, and joinJob also records for each name the place where its block line stops.
 * blockHeaderLines works in the other direction and picks the block lines out of a text once the
 * step has run.
 */
#pragma once
// Jobs whose output text stands as the block writer leaves it, ready for the call-format step:
// the header line and, for MERGE, one block; for JOIN one block per name with its entry.
#include <memory>
#include <string>
#include <vector>

#include "job/conversion_job.h"

namespace callformat_test {

inline constexpr std::u16string_view HeaderLine = u"'File demo_CSUB.bas Written Sat Mar 09 14:05:07 2024\n\r\n";

inline std::u16string keywordFor(RoutineKind kind) { return kind == RoutineKind::CFunction ? u"CFUNCTION " : u"CSUB "; }
inline std::u16string endLineFor(RoutineKind kind) { return kind == RoutineKind::CFunction ? u"END CFUNCTION" : u"END CSUB"; }

inline std::unique_ptr<ConversionJob> mergeJob(const std::u16string& sourcePath, RoutineKind kind) {
    auto job = std::make_unique<ConversionJob>(u"demo.elf", u"Demo", sourcePath, BuildMode::Merge);
    job->routineKind = kind;
    job->platform = TargetPlatform::MMPlus;
    job->outputText = HeaderLine;
    job->headerEnd = static_cast<std::uint32_t>(job->outputText.size());
    job->outputText += u"\r\n" + keywordFor(kind) + u"Demo\r\n    00000000\r\n    00000A01 \r\n" + endLineFor(kind);
    return job;
}

inline std::unique_ptr<ConversionJob> joinJob(const std::u16string& sourcePath, RoutineKind kind,
                                              const std::vector<std::u16string>& names) {
    auto job = std::make_unique<ConversionJob>(u"demo.elf", u"", sourcePath, BuildMode::Join);
    job->routineKind = kind;
    job->platform = TargetPlatform::MMPlus;
    job->outputText = HeaderLine;
    job->headerEnd = static_cast<std::uint32_t>(job->outputText.size());
    job->outputText += u"\r\n";
    for (const std::u16string& name : names) {
        job->outputText += keywordFor(kind) + u" " + name + u"   ";
        // The offset is taken after the three blanks and before the line break, as a comment
        // belongs at the end of this line. For a first CSUB named f0 it is headerEnd + 13: 2 for
        // the line break, 11 for the keyword, blanks and name. Offsets count in the text as it
        // stands before any comment goes in.
        job->joinEntries.push_back({name, static_cast<std::uint32_t>(job->outputText.size())});
        job->outputText += u"\r\n    00000000\r\n    00000A01 \r\n" + endLineFor(kind) + u"\r\n";
    }
    job->outputText += u"\r\n";
    return job;
}

// The lines of a text that open a block, in order.
inline std::vector<std::u16string> blockHeaderLines(const std::u16string& text) {
    std::vector<std::u16string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(u"\r\n", start);
        if (end == std::u16string::npos) end = text.size();
        const std::u16string line = text.substr(start, end - start);
        // The blank after the keyword matters, and so does testing the start of the line: END CSUB
        // must not count as an opening line.
        if (line.starts_with(u"CSUB ") || line.starts_with(u"CFUNCTION ")) lines.push_back(line);
        // Without a last line break, end is the text's size, so start passes it and the loop
        // stops.
        start = end + 2;
    }
    return lines;
}

}  // namespace callformat_test
