#pragma once
#include <filesystem>
#include <string>

// Command lines for the POSIX shell, as the tests run the LLVM tools and the cross compilers.

// The path in single quotes; the temporary folders and the source tree hold no quote.
std::string quoted(const std::filesystem::path& path);

// Whether the command ends with exit status 0.
bool runs(const std::string& command);

// Runs the command and throws when it fails.
void run(const std::string& command);

// What the command writes to its standard output (through a file in the folder); empty when it fails.
std::string outputOf(const std::string& command, const std::filesystem::path& folder);
