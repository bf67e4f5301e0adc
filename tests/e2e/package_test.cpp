// The packages cpack makes of this build: the Debian package holds its files where Debian keeps
// them and its program runs; the .tar.gz holds the same install.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "e2e/cmake_project.h"
#include "emulator/emulated_call.h"
#include "support/pty_session.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// What an install holds, under its prefix.
constexpr const char* InstalledFiles[] = {
    "bin/elf2bas",
    "share/man/man1/elf2bas.1.gz",
    "share/bash-completion/completions/elf2bas",
    "share/fish/vendor_completions.d/elf2bas.fish",
    "share/doc/elf2bas/README.md",
    "share/doc/elf2bas/CHANGELOG.md",
    "share/doc/elf2bas/doc/user-guide.md",
    "share/doc/elf2bas/doc/developer-guide.md",
    "share/doc/elf2bas/LICENSE",
    "share/doc/elf2bas/copyright",
    "share/elf2bas/cmake/elf2bas-config.cmake",
    "share/elf2bas/cmake/elf2bas-config-version.cmake",
    "share/elf2bas/cmake/elf2bas-targets.cmake",
    "share/elf2bas/cmake/elf2bas-basic.cmake",
    "share/elf2bas/cmake/elf2bas-test.cmake",
    "share/elf2bas/ld/cmm2.ld",
    "share/elf2bas/ld/mmplus.ld",
    "share/elf2bas/toolchains/cmm2.cmake",
    "share/elf2bas/toolchains/mmplus.cmake",
    "share/elf2bas/starter/CMakeLists.txt",
    "share/elf2bas/starter/starter.c",
    "share/elf2bas/include/",
};

BinaryRun runProgram(const std::string& program, std::vector<std::string> arguments) {
    BinaryRunOptions options;
    options.program = program;
    options.arguments = std::move(arguments);
    return runBinary(options);
}

// cpack with one generator, into a folder of its own; the path of the one package made.
fs::path makePackage(const std::string& generator, const TempDir& folder) {
    const BinaryRun made = runProgram(ELF2BAS_CPACK, {"-G", generator, "-B", folder.path.string(), "--config",
                                                      (fs::path(ELF2BAS_BUILD_DIR) / "CPackConfig.cmake").string()});
    EXPECT_EQ(made.exitCode, 0) << made.out << made.err;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.path)) {
        if (entry.is_regular_file()) return entry.path();
    }
    return {};
}

std::string versionLine() { return runElf2bas({"--version"}).out; }

TEST(DebianPackage, HoldsTheInstallUnderUsrDeclaresItsLibrariesAndItsProgramRuns) {
    if (!programAvailable("dpkg-deb") || !programAvailable("dpkg-shlibdeps")) {
        GTEST_SKIP() << "dpkg-deb or dpkg-shlibdeps is not on PATH";
    }
    TempDir folder;
    const fs::path deb = makePackage("DEB", folder);
    ASSERT_EQ(deb.extension(), ".deb");

    const std::string contents = runProgram("dpkg-deb", {"--contents", deb.string()}).out;
    for (const char* file : InstalledFiles) EXPECT_THAT(contents, HasSubstr(std::string(" ./usr/") + file)) << file;
    // Where Debian's zsh looks for the completions of packages.
    EXPECT_THAT(contents, HasSubstr(" ./usr/share/zsh/vendor-completions/_elf2bas\n"));
    const std::string depends = runProgram("dpkg-deb", {"--field", deb.string(), "Depends"}).out;
    EXPECT_THAT(depends, HasSubstr("libc6"));
    EXPECT_THAT(depends, HasSubstr("libstdc++6"));
    // A build that runs blocks needs the emulator library on the machine it is installed on.
    if (emulator::emulatorBuiltIn()) {
        EXPECT_THAT(depends, HasSubstr("libunicorn2"));
    }
    EXPECT_THAT(runProgram("dpkg-deb", {"--field", deb.string(), "Recommends"}).out, HasSubstr("gcc-arm-none-eabi"));

    TempDir root;
    ASSERT_EQ(runProgram("dpkg-deb", {"-x", deb.string(), root.path.string()}).exitCode, 0);
    const BinaryRun version = runProgram((root.path / "usr" / "bin" / "elf2bas").string(), {"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, versionLine());
    EXPECT_THAT(version.out, HasSubstr("elf2bas 1."));
}

// What lintian, Debian's package checker, reports beyond information: nothing. Its lines
// begin with the kind of finding, E: or W:, and its explanations with N:.
TEST(DebianPackage, PassesLintianWithoutErrorsOrWarnings) {
    if (!programAvailable("lintian") || !programAvailable("dpkg-shlibdeps")) {
        GTEST_SKIP() << "lintian or dpkg-shlibdeps is not on PATH (Debian's lintian package)";
    }
    TempDir folder;
    const fs::path deb = makePackage("DEB", folder);
    const BinaryRun lintian = runProgram("lintian", {"--fail-on", "error,warning", deb.string()});
    EXPECT_EQ(lintian.exitCode, 0) << lintian.out << lintian.err;
    std::istringstream lines(lintian.out);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_FALSE(line.starts_with("E:") || line.starts_with("W:")) << line;
    }
}

// The changelog of a native package, made from CHANGELOG.md: its newest entry is the version
// the program shows.
TEST(DebianPackage, HasTheChangelogOfItsVersion) {
    if (!programAvailable("dpkg-deb") || !programAvailable("gzip")) GTEST_SKIP() << "dpkg-deb or gzip is not on PATH";
    TempDir folder;
    const fs::path deb = makePackage("DEB", folder);
    TempDir root;
    ASSERT_EQ(runProgram("dpkg-deb", {"-x", deb.string(), root.path.string()}).exitCode, 0);
    const fs::path changelog = root.path / "usr/share/doc/elf2bas/changelog.gz";
    const BinaryRun text = runProgram("gzip", {"-dc", changelog.string()});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    std::string version = versionLine();
    version = version.substr(version.find(' ') + 1);
    version.pop_back();
    EXPECT_THAT(text.out, ::testing::StartsWith("elf2bas (" + version + ") unstable; urgency=medium\n\n  * "));
    EXPECT_THAT(text.out, HasSubstr("\n -- The elf2bas developers <"));
    // gzip -n: no name and no time stamp in the header, so that two builds give the same bytes.
    const std::string header = readFileBytes(changelog).substr(0, 10);
    EXPECT_EQ(header.substr(4, 4), std::string(4, '\0'));
    EXPECT_EQ(header[3] & 0x08, 0);
}

TEST(TarPackage, HoldsTheInstallInOneFolder) {
    if (!programAvailable("tar")) GTEST_SKIP() << "tar is not on PATH";
    TempDir folder;
    const fs::path archive = makePackage("TGZ", folder);
    ASSERT_THAT(archive.filename().string(), ::testing::EndsWith(".tar.gz"));
    const std::string top = archive.filename().string().substr(0, archive.filename().string().size() - 7);
    const std::string listing = runProgram("tar", {"-tzf", archive.string()}).out;
    for (const char* file : InstalledFiles) EXPECT_THAT(listing, HasSubstr(top + "/" + file + "\n")) << file;
    EXPECT_THAT(listing, HasSubstr(top + "/share/zsh/site-functions/_elf2bas\n"));
}

}  // namespace
