/*
 * Runs cmake as a child process for the end-to-end tests. Install, configure and build each put
 * together a command line and pass it to runCmake, which returns the finished run, so checking the
 * exit code is up to the test.
 */
#include "e2e/cmake_project.h"

#include <regex>

#include "support/pty_session.h"

namespace fs = std::filesystem;

fs::path sourceDir() { return fs::path(ELF2BAS_SOURCE_DIR); }

InstalledElf2bas::InstalledElf2bas() {
    install = runCmake({"--install", ELF2BAS_BUILD_DIR, "--prefix", prefix.string()});
}

BinaryRun runCmake(std::vector<std::string> arguments, const fs::path& workingDirectory) {
    BinaryRunOptions options;
    options.program = ELF2BAS_CMAKE;
    options.arguments = std::move(arguments);
    options.workingDirectory = workingDirectory;
    return runBinary(options);
}

BinaryRun configureProject(const fs::path& source, const fs::path& build, std::vector<std::string> arguments) {
    std::vector<std::string> all = {"-S", source.string(), "-B", build.string()};
    // These go in before the caller's arguments, which come last on the command line.
    if (programAvailable("ninja")) all.insert(all.end(), {"-G", "Ninja"});
    all.insert(all.end(), arguments.begin(), arguments.end());
    return runCmake(all);
}

BinaryRun buildProject(const fs::path& build) { return runCmake({"--build", build.string()}); }

std::string withoutDate(const std::string& basic) {
    static const std::regex date(" Written [A-Z][a-z]{2} [A-Z][a-z]{2} \\d{2} \\d{2}:\\d{2}:\\d{2} \\d{4}\n");
    // Only the first match is replaced, and text without such a header date comes back unchanged.
    return std::regex_replace(basic, date, " Written <date>\n", std::regex_constants::format_first_only);
}

std::string crossCompilerOf(const std::string& target) {
    return target == "cmm2" ? "arm-none-eabi-gcc" : "mipsel-linux-gnu-gcc";
}
