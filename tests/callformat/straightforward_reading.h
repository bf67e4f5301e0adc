#pragma once
// The call-format step read the plain way, as the yardstick of the fast one: a text stream on
// the source, reread from its first line for every function; every line cleaned anew; the
// patterns as regular expressions of the standard library (ECMAScript, no other flag, every
// test a search); the comments inserted one by one. Header-only, so that the benchmark can
// measure it too. It is meant for texts that the library's engine can take: it recurses per
// character matched.
#include <cstddef>
#include <cstdint>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "callformat/comment_texts.h"
#include "callformat/main_declaration.h"
#include "callformat/map_param_type.h"
#include "callformat/pattern_texts.h"
#include "callformat/source_reader.h"
#include "callformat/strip_comments.h"
#include "job/conversion_job.h"

namespace straightforward {

inline std::wstring toWide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }

inline std::u16string fromWide(std::wstring_view text) {
    std::u16string result;
    for (wchar_t unit : text) result.push_back(static_cast<char16_t>(unit));
    return result;
}

inline std::wregex compiled(std::u16string_view pattern) {
    return std::wregex(toWide(pattern), std::regex_constants::ECMAScript);
}

inline bool found(const std::wregex& pattern, std::u16string_view text) {
    return std::regex_search(toWide(text), pattern);
}

// Every character that has a meaning of its own in an ECMAScript pattern, behind a backslash.
inline std::u16string escapedForPattern(std::u16string_view name) {
    static constexpr std::u16string_view Special = u"^$\\.*+?()[]{}|";
    std::u16string escaped;
    for (char16_t unit : name) {
        if (Special.find(unit) != std::u16string_view::npos) escaped.push_back(u'\\');
        escaped.push_back(unit);
    }
    return escaped;
}

inline std::wregex noArgPattern(std::u16string_view name) {
    std::u16string pattern(callformat::NoArgPatternHead);
    pattern += escapedForPattern(name);
    pattern += callformat::NoArgPatternTail;
    return compiled(pattern);
}

struct Patterns {
    std::vector<std::wregex> types;
    std::wregex array = compiled(callformat::ArrayPattern);
    std::wregex mainDeclaration = compiled(callformat::MainDeclarationPattern);

    Patterns() {
        for (const callformat::TypePattern& type : callformat::TypePatterns) types.push_back(compiled(type.pattern));
    }
};

inline const Patterns& patterns() {
    static const Patterns once;
    return once;
}

inline std::u16string mapParamType(std::u16string_view text) {
    std::u16string word;
    for (std::size_t index = 0; index < callformat::TypePatterns.size(); ++index) {
        if (found(patterns().types[index], text)) {
            word = callformat::TypePatterns[index].basicWord;
            break;
        }
    }
    const bool array = found(patterns().array, text);
    if (word == callformat::StringType) {
        if (text.find(u'*') != std::u16string_view::npos && array) word += callformat::ArraySuffix;
    } else if (array) {
        word += callformat::ArraySuffix;
    }
    return word;
}

// The pattern of the name asked for last is kept: a scan asks for one name line after line.
inline bool isNoArgDefinition(std::u16string_view line, std::u16string_view name) {
    static std::u16string lastName;
    static std::wregex lastPattern = noArgPattern(lastName);
    if (name != lastName) {
        lastName = name;
        lastPattern = noArgPattern(name);
    }
    return found(lastPattern, line);
}

inline bool holdsMainDeclaration(std::u16string_view line) { return found(patterns().mainDeclaration, line); }

inline std::u16string buildCallFormat(const ConversionJob& job, const std::u16string& text, const std::u16string& name) {
    const auto npos = std::u16string::npos;
    const std::size_t a = text.find(name);
    const std::size_t d = a == npos ? npos : text.find(u'(', a);
    const std::size_t c = d == npos ? npos : text.find(u')', d);
    if (d != npos && text.find(u"void ", d) != npos) return {};
    std::u16string result = (job.mode == BuildMode::Merge ? job.mergeName : name) + u" ";
    if (job.routineKind == RoutineKind::CFunction) result += u"( ";
    std::u16string parameters = d == npos ? text : text.substr(d + 1, c == npos ? npos : c - d - 1);
    std::vector<std::u16string> pieces;
    std::u16string piece;
    for (char16_t unit : parameters + u",") {
        if (unit != u',') {
            piece.push_back(unit);
        } else if (!piece.empty()) {
            pieces.push_back(piece);
            piece.clear();
        }
    }
    for (std::size_t index = 0; index < pieces.size(); ++index) {
        if (index > 0) result += u", ";
        result += mapParamType(pieces[index]);
    }
    return result;
}

// A text stream on the source, read with getline and a limit; the source is handed in as the
// program reads the file (CR LF already one line end).
struct StreamSource {
    explicit StreamSource(std::u16string_view text) : stream(toWide(text)) {}

    std::wistringstream stream;

    std::u16string readLine(std::size_t limit) {
        std::vector<wchar_t> buffer(limit + 1, L'\0');
        stream.getline(buffer.data(), static_cast<std::streamsize>(limit));
        std::size_t stored = static_cast<std::size_t>(stream.gcount());
        if (stream.good() && stored > 0) --stored;  // the line feed was extracted, not stored
        return fromWide(std::wstring_view(buffer.data(), stored));
    }
    bool endOfFile() const { return stream.eof(); }
    bool failed() const { return stream.fail(); }
    void rewind() {
        stream.clear();
        stream.seekg(0);
    }
};

inline std::u16string gatherDeclaration(StreamSource& source, std::u16string line) {
    for (;;) {
        if (source.endOfFile()) break;
        if (line.find(u')') != std::u16string::npos) break;
        line += callformat::stripComments(source.readLine(callformat::GatherLineLimit));
        if (source.failed()) break;
    }
    return line;
}

inline std::u16string comment(const ConversionJob& job, const std::u16string& line, const std::u16string& name) {
    std::u16string text(callformat::commentOpening(job.mode, job.routineKind));
    text += buildCallFormat(job, line, name);
    if (job.routineKind == RoutineKind::CFunction) {
        text += u" ) ";
        text += u" AS ";
        text += mapParamType(line.substr(0, line.find(name)));
    }
    text += u" \"";
    return text;
}

inline void insertMerge(ConversionJob& job, StreamSource& source) {
    const std::u16string name(callformat::MainFunctionName);
    for (;;) {
        std::u16string line = source.readLine(callformat::MergeScanLineLimit);
        if (source.failed()) return;
        line = callformat::stripComments(line);
        if (isNoArgDefinition(line, name)) return;
        if (holdsMainDeclaration(line)) {
            line = gatherDeclaration(source, line);
            job.outputText.insert(job.headerEnd, comment(job, line, name));
            return;
        }
        if (source.endOfFile()) return;
    }
}

inline void insertJoin(ConversionJob& job, StreamSource& source) {
    std::size_t shift = 0;
    for (const JoinEntry& entry : job.joinEntries) {
        source.rewind();
        while (!source.endOfFile()) {
            std::u16string line = callformat::stripComments(source.readLine(callformat::JoinScanLineLimit));
            if (!isNoArgDefinition(line, entry.name)) {
                const std::size_t at = line.find(entry.name);
                if (at != std::u16string::npos) {
                    line = gatherDeclaration(source, line);
                    const std::u16string text = comment(job, line, entry.name);
                    job.outputText.insert(entry.insertOffset + shift, text);
                    shift += text.size();
                    break;
                }
            }
            if (source.failed()) break;
        }
    }
}

// The call-format step on a job whose output text and entries are set, with the source text.
inline void insertCallFormats(ConversionJob& job, std::u16string_view sourceText) {
    StreamSource source(sourceText);
    if (job.mode == BuildMode::Merge) insertMerge(job, source);
    if (job.mode == BuildMode::Join) insertJoin(job, source);
}

}  // namespace straightforward
