/*
 * Hands command lines to std::system and judges them by exit status; outputOf collects the output
 * through a file that it reads back.
 */
#include "examples/shell_command.h"

#include <cstdlib>
#include <stdexcept>

#include "support/test_files.h"

namespace {

constexpr const char* OutputFileName = "command-output.txt";
constexpr const char* NoErrors = " 2>/dev/null";

}  // namespace

std::string quoted(const std::filesystem::path& path) {
    std::string text(1, '\'');  // built piecewise: g++ 12 -O3 warns falsely on "'" + text + "'"
    text += path.string();
    text += '\'';
    return text;
}

bool runs(const std::string& command) { return std::system(command.c_str()) == 0; }

void run(const std::string& command) {
    if (!runs(command)) throw std::runtime_error("command failed: " + command);
}

// Each call overwrites the same file in the folder, so calls that share a folder must not overlap.
// Error messages are discarded.
std::string outputOf(const std::string& command, const std::filesystem::path& folder) {
    const auto output = folder / OutputFileName;
    if (!runs(command + " > " + quoted(output) + NoErrors)) return "";
    return readFileBytes(output);
}
