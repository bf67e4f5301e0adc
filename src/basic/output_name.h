#pragma once
#include <string>
#include <string_view>

struct ConversionJob;

// Where the BASIC file goes: its name comes from the ELF file, its folder from the C source
// when one is used, else from the ELF file.
namespace basic {

// The ELF file's base name (without folder, and without its last extension) and "_CSUB.bas".
std::u16string outputNameFor(std::u16string_view elfPath);

// The path whose folder receives the file.
std::u16string_view outputBasePath(std::u16string_view sourcePath, std::u16string_view elfPath);

// The path up to and including its last separator; empty when it has none.
std::u16string_view folderOf(std::u16string_view path);

// Where generate writes the text: the path the command line gave, else the folder of the
// base path followed by the output name.
std::u16string plannedOutputPath(const ConversionJob& job);

// The C source is read for call-format comments unless the path is empty or the dialogue's
// stand-in for "no source".
bool usesCallFormats(std::u16string_view sourcePath);

}  // namespace basic
