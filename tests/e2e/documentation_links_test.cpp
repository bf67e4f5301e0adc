// The README and the guides under doc/ link each other, the change log and the licence: every
// link leads to a file that is there and, with a #fragment, to a heading of that file, named as
// the Markdown renderers of the code hosts name it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/cmake_project.h"
#include "support/test_files.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view Fence = "```";

struct Link {
    std::size_t line;
    std::string target;
};

// The pages a reader meets: the README and every guide in doc/ (drafts live in a folder below).
std::vector<fs::path> pages() {
    std::vector<fs::path> found{sourceDir() / "README.md"};
    for (const fs::directory_entry& entry : fs::directory_iterator(sourceDir() / "doc")) {
        if (entry.is_regular_file() && entry.path().extension() == ".md") found.push_back(entry.path());
    }
    return found;
}

// The text of a line outside its code spans, where a link can stand.
std::string withoutCodeSpans(const std::string& line) {
    std::string kept;
    bool inCode = false;
    for (const char c : line) {
        if (c == '`') inCode = !inCode;
        else if (!inCode) kept += c;
    }
    return kept;
}

// A heading's anchor: lower case, every character but letters, digits, '-', '_' and blanks
// dropped, blanks turned to '-'; bytes of other scripts are letters and stay.
std::string anchorOf(const std::string& heading) {
    std::string anchor;
    for (const char c : heading) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 || std::isalnum(byte) || c == '-' || c == '_') anchor += static_cast<char>(std::tolower(byte));
        else if (c == ' ') anchor += '-';
    }
    return anchor;
}

struct Page {
    std::set<std::string> anchors;
    std::vector<Link> links;
};

Page readPage(const fs::path& path) {
    Page page;
    std::map<std::string, int> seen;  // a repeated heading's anchor gets -1, -2, ...
    std::istringstream lines(readFileBytes(path));
    bool inFence = false;
    std::size_t number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        if (line.starts_with(Fence)) inFence = !inFence;
        if (inFence) continue;
        const std::size_t marks = line.find_first_not_of('#');
        if (marks > 0 && marks <= 6 && marks != std::string::npos && line[marks] == ' ') {
            const std::string anchor = anchorOf(line.substr(marks + 1));
            const int earlier = seen[anchor]++;
            page.anchors.insert(earlier == 0 ? anchor : anchor + "-" + std::to_string(earlier));
        }
        const std::string text = withoutCodeSpans(line);
        for (std::size_t at = text.find("]("); at != std::string::npos; at = text.find("](", at + 2)) {
            const std::size_t end = text.find(')', at);
            if (end != std::string::npos) page.links.push_back({number, text.substr(at + 2, end - at - 2)});
        }
    }
    return page;
}

bool isExternal(const std::string& target) {
    return target.starts_with("http://") || target.starts_with("https://") || target.starts_with("mailto:");
}

TEST(DocumentationLinks, LeadToFilesAndHeadingsThatAreThere) {
    std::map<fs::path, Page> read;
    for (const fs::path& page : pages()) read[fs::weakly_canonical(page)] = readPage(page);
    ASSERT_GE(read.size(), 3u) << "the README and both guides";
    std::size_t checked = 0;
    for (const auto& [path, page] : read) {
        for (const Link& link : page.links) {
            if (isExternal(link.target)) continue;
            const std::string where = path.filename().string() + ":" + std::to_string(link.line) + ": " + link.target;
            const std::size_t hash = link.target.find('#');
            const std::string file = link.target.substr(0, hash);
            const fs::path target = file.empty() ? path : fs::weakly_canonical(path.parent_path() / file);
            ++checked;
            if (!fs::exists(target)) {
                ADD_FAILURE() << where << ": no such file";
                continue;
            }
            if (hash == std::string::npos) continue;
            const auto targetPage = read.find(target);
            const Page linked = targetPage != read.end() ? targetPage->second : readPage(target);
            EXPECT_TRUE(linked.anchors.count(link.target.substr(hash + 1))) << where << ": no such heading";
        }
    }
    EXPECT_GT(checked, 30u) << "the links were not read";
}

}  // namespace
