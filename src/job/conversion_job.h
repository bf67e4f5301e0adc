#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/join_entry.h"
#include "job/job_enums.h"
#include "records/elf_records.h"
#include "records/symbol_entry.h"
#include "input/byte_stream.h"

// How the finished text leaves the job. The dialogue keeps the defaults (clipboard, and the
// file beside the ELF file or the C source); the command line of a scripted run may change them.
struct Delivery {
    bool toClipboard = true;
    std::u16string outputPath;  // empty: the usual output path
    bool toStandardOutput = false;
    // The text stays in the job's outputText and goes nowhere else: a caller that puts the
    // blocks into a program of its own, or only compares them, takes it from there.
    bool toJobOnly = false;
    // The text may go to the output file in pieces while it is built, so that a large one is
    // never held whole: asked for by a caller that reads nothing of the text afterwards, and
    // done only where no clipboard, standard output or job needs the whole text.
    bool inPieces = false;
};

// A text that leaves in pieces while it is built. The call-format comments are then found
// before the blocks are written and go in as they are written, in the places where they would
// have been inserted into the whole text.
struct TextPieces {
    std::function<bool(std::u16string_view)> write;  // empty while the text is kept whole
    std::function<bool(std::string_view)> writeBytes;  // the words' bytes, as they are
    std::size_t written = 0;   // characters handed on before outputText's present start
    std::size_t inserted = 0;  // characters of comments written into the text so far
    bool failed = false;       // a piece could not be written; nothing more is
    std::optional<std::u16string> mergeComment;
    std::vector<std::optional<std::u16string>> joinComments;  // one per JOIN block with a header line
};

// The whole state of one conversion. The steps of the conversion are its operations and hand
// their results to each other only through its fields.
struct ConversionJob {
    ConversionJob(std::u16string elfPath, std::u16string mergeName, std::u16string sourcePath, BuildMode mode);
    ConversionJob(const ConversionJob&) = delete;
    ConversionJob& operator=(const ConversionJob&) = delete;

    std::u16string elfPath;
    std::u16string mergeName;
    std::u16string sourcePath;
    // The bytes of the ELF file and of the C source, when the caller holds them already: they
    // are read instead of the files, and the paths only name the files (in the output's name,
    // its header and the path it would be written to).
    std::optional<std::string> elfBytes;
    std::optional<std::string> sourceBytes;
    BuildMode mode;
    RoutineKind routineKind = RoutineKind::CFunction;
    input::ByteStream elfStream;
    Elf32_Ehdr elfHeader;
    std::vector<Elf32_Shdr> sections;
    std::vector<SymbolEntry> symbols;
    FunctionList functions;
    std::vector<JoinEntry> joinEntries;
    std::uint32_t textAddr = 0;
    std::uint32_t textSize = 0;
    std::uint32_t rodataAddr = 0;
    std::uint32_t rodataSize = 0;
    std::uint32_t dinitAddr = 0;
    std::uint32_t dinitSize = 0;
    std::int32_t mainOffset = 0;
    std::uint32_t mainWordOffset = 0;
    std::uint32_t symbolCount = 0;
    std::int32_t strtabIndex = 0;
    std::uint32_t textIndex = 0;
    std::uint32_t rodataIndex = 0;
    std::uint32_t headerEnd = 0;
    std::int32_t wordCounter = 0;
    TargetPlatform platform = TargetPlatform::None;
    std::u16string outputText;
    std::u16string outputPath;
    std::u16string outputName;
    std::u16string functionInfo;
    Delivery delivery;
    TextPieces pieces;

    // Loads header, section table and symbol table; the TargetPlatform or a negative ErrorCode.
    std::int32_t openElf();
    // The whole conversion after openElf: the size of the written file, or a negative code.
    std::int32_t generate();
    // First stage of generate: 0, or -42 / -52.
    std::int32_t buildFunctionList();
    void emitMergeBody();
    void emitJoinBlock(TargetPlatform blockPlatform, std::size_t entry);
    // 0 when the C source could be read, -44 when it could not be opened.
    std::int32_t insertCallFormats();
    // The comments insertCallFormats would insert, into pieces, before any text is built; for
    // JOIN the names are those of the blocks that will get a header line, in their order.
    std::int32_t findCallFormats(const std::vector<std::u16string>& joinNames);
    std::u16string buildCallFormat(const std::u16string& text, const std::u16string& name) const;
};
