// The call-format step reads the source once and follows each function's scan over reads
// cleaned once per comment state; the plain reading rereads a text stream for every function
// and uses the regular expressions. On generated sources full of what decides the scans, the
// two must give the same text and leave the same comment state.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "callformat/call_format_job.h"
#include "callformat/source_text.h"
#include "callformat/straightforward_reading.h"
#include "callformat/strip_comments.h"
#include "support/test_files.h"

namespace {

// The names overlap on purpose: ti lies within tick and Levels within setLevels, so a search can
// hit the wrong one first. The dot and the bracket in a.b and f(x have a meaning in regular
// expressions and must be matched as plain characters.
const std::vector<std::u16string> Names = {u"tick", u"ti", u"setLevels", u"main", u"a.b", u"f(x", u"scale", u"Levels"};

// Every choice draws from the one random engine, so adding or removing a draw changes all the
// sources that come after it.
struct SourceGenerator {
    std::mt19937 random;

    // Gives 0 to bound - 1; bound must not be zero.
    std::size_t below(std::size_t bound) { return random() % bound; }
    const std::u16string& anyName() { return Names[below(Names.size())]; }

    std::string name() {
        const std::u16string& wide = anyName();
        return std::string(wide.begin(), wide.end());
    }

    // Text for long lines; its blanks stand alone, as long runs of white space would make the
    // plain reading's regular expressions slow.
    std::string filler(std::size_t length) {
        std::string text;
        while (text.size() < length) text += below(2) ? "x " : "xy";
        // The loop adds two characters at a time and may overshoot by one: a length of 241 is
        // built as 242 and cut back.
        text.resize(length);
        return text;
    }

    std::string parameter() {
        static const std::vector<std::string> parameters = {
            "long long *a", "MMFLOAT *b", "char *s", "char s[]", "char *s[]", "MMFLOAT v[10]", "short x[4]",
            "void *p",      "int n",      "double d", "unsigned char *u", "long double x", " ", "",
        };
        return parameters[below(parameters.size())];
    }

    // Opening and closing marks are drawn independently, so a comment may run on over later lines,
    // or a closing mark may stand with nothing open. Three draws in eight give no comment.
    std::string comment() {
        switch (below(8)) {
        case 0: return " /* note */ ";
        case 1: return " /* open";
        case 2: return " */ ";
        case 3: return " // trailing";
        case 4: return "/**//**//**//**//**//**//**//**//**//**//**//**//**//**//**//**//**//**//**//**//**/";
        default: return "";
        }
    }

    // Takes none to four parameters, sometimes broken over lines. One declaration in eight is left
    // unclosed, so that a scan for its end runs on into the lines that follow.
    std::string declaration() {
        std::string text;
        switch (below(4)) {
        case 0: text = "void "; break;
        case 1: text = "long long "; break;
        case 2: text = "MMFLOAT "; break;
        default: text = "  "; break;
        }
        text += name() + (below(3) == 0 ? " (" : "(");
        const std::size_t count = below(5);
        for (std::size_t i = 0; i < count; ++i) {
            if (i) text += below(3) == 0 ? ",\n     " : ", ";
            text += parameter() + comment();
        }
        if (below(8) != 0) text += below(2) ? ") {" : ");";
        return text;
    }

    std::string line() {
        switch (below(14)) {
        case 0:
        case 1:
        case 2: return declaration();
        case 3: return (below(2) ? "void " : "") + name() + (below(2) ? "(void)" : "( )") + comment();
        case 4: return "  x = " + name() + "(y) + x" + name() + "y;";
        case 5: return comment();
        // Here the names stand in a call and inside a longer word, where a search finds them
        // although nothing is declared.
        case 6: return "   still in a comment */ long long " + name() + "(char *s)";
        // The filler puts the name 240 to 259 characters into the line, and the next case puts
        // main at 490 to 509, so that names fall on differing sides of any length limit nearby.
        case 7: return filler(240 + below(20)) + name() + "(long long *a)";
        case 8: return filler(490 + below(20)) + "main(char *s)";
        case 9: return "}";
        case 10: return "";
        case 11: return "\tint v = 1;\r";
        default: return "  y = z; " + comment();
        }
    }

    std::string source() {
        std::string text;
        // May be zero, and then the source can be wholly empty.
        const std::size_t lines = below(40);
        for (std::size_t i = 0; i < lines; ++i) text += line() + (below(4) == 0 ? "\r\n" : "\n");
        // One source in three ends in a declaration with no line break after it.
        if (below(3) == 0) text += declaration();
        return text;
    }
};

// Each of the 300 sources is tried with both modes, both kinds and both starting comment states,
// eight comparisons a round. The names are drawn with repeats, so a JOIN job may hold the same
// function twice.
TEST(FastPathTest, GivesWhatThePlainReadingGives) {
    TempDir folder;
    const auto path = folder.file("generated.c");
    SourceGenerator generator{std::mt19937(2024)};
    for (int round = 0; round < 300; ++round) {
        const std::string bytes = generator.source();
        writeText(path, bytes);
        // The plain reading is handed this text while the fast one opens the file, so both must
        // come from the same bytes.
        const std::u16string text = callformat::sourceTextFromBytes(bytes);
        std::vector<std::u16string> names;
        const std::size_t count = 1 + generator.below(6);
        for (std::size_t i = 0; i < count; ++i) names.push_back(generator.anyName());
        for (BuildMode mode : {BuildMode::Merge, BuildMode::Join}) {
            for (RoutineKind kind : {RoutineKind::CSub, RoutineKind::CFunction}) {
                for (bool openAtStart : {false, true}) {
                    SCOPED_TRACE("round " + std::to_string(round) + " mode " + std::to_string(int(mode)) + " kind " +
                                 std::to_string(int(kind)) + " open " + std::to_string(openAtStart));
                    // Inserting the formats changes the job's text, so each reading needs a fresh
                    // job.
                    auto make = [&] {
                        return mode == BuildMode::Merge ? callformat_test::mergeJob(widePath(path), kind)
                                                        : callformat_test::joinJob(widePath(path), kind, names);
                    };
                    auto plain = make();
                    callformat::inBlockComment = openAtStart;
                    straightforward::insertCallFormats(*plain, text);
                    // Kept aside now, because the fast run below writes to the same shared flag.
                    const bool plainState = callformat::inBlockComment;

                    auto fast = make();
                    // Set again, or the fast reading would start from the state the plain one left
                    // behind.
                    callformat::inBlockComment = openAtStart;
                    ASSERT_EQ(fast->insertCallFormats(), 0);
                    ASSERT_EQ(fast->outputText, plain->outputText) << bytes;
                    ASSERT_EQ(callformat::inBlockComment, plainState);
                }
            }
        }
    }
    // The flag outlives this test, so it is cleared for those that run after it.
    callformat::resetCommentState();
}

}  // namespace
