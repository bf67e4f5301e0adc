#include "elf/layout_warnings.h"

#include <algorithm>
#include <istream>
#include <string>
#include <string_view>

#include "job/conversion_job.h"
#include "elf/elf_file.h"
#include "elf/elf_stream.h"
#include "elf/name_reader.h"

namespace elf {

namespace {

// Names are read as openElf reads them; without a section-name table every name is empty.
std::vector<std::string> readSectionNames(std::istream& stream, const ConversionJob& job) {
    std::vector<std::string> names(job.sections.size());
    const std::uint16_t namesIndex = job.elfHeader.e_shstrndx();
    if (namesIndex >= job.sections.size()) return names;
    const std::uint32_t namesOffset = job.sections[namesIndex].sh_offset;
    for (std::size_t index = 0; index < job.sections.size(); ++index) {
        names[index] = readName(stream, namesOffset + job.sections[index].sh_name, SectionNameLimit);
    }
    return names;
}

// As much of .text as the file holds, in whole words; a section that runs past the end is
// examined as far as it goes, and nothing is allocated beyond the file's size. Bytes that the
// stream holds are examined where they lie; those of a file are read once, into copy.
TextWords readTextWords(input::ByteStream& stream, const ConversionJob& job, std::string& copy) {
    const std::uint64_t length = fileLength(stream.in);
    const std::uint32_t offset = job.sections[job.textIndex].sh_offset;
    if (offset >= length) return {};
    const std::uint64_t available = std::min<std::uint64_t>(job.textSize, length - offset);
    const auto wanted = static_cast<std::size_t>(available / 4 * 4);
    if (const std::optional<std::string_view> held = stream.heldInPlace()) return {held->substr(offset, wanted)};
    copy.resize(wanted);
    seekTo(stream.in, offset);
    copy.resize(readBytes(stream.in, copy.data(), wanted) / 4 * 4);
    return {copy};
}

}  // namespace

std::vector<std::u16string> layoutWarnings(ConversionJob& job, WarningDetail detail) {
    input::ByteStream stream;
    if (!openElfFile(stream, job.elfPath, job.elfBytes)) return {};
    const std::vector<std::string> names = readSectionNames(stream.in, job);
    std::vector<std::u16string> found;
    if (std::optional<std::u16string> machine = machineWarning(job)) found.push_back(std::move(*machine));
    const std::vector<std::u16string> sections = sectionWarnings(job, names);
    found.insert(found.end(), sections.begin(), sections.end());
    if (textRecognised(job, names)) {
        std::string copy;
        const TextWords words = readTextWords(stream, job, copy);
        const std::vector<std::u16string> jumps = jumpWarnings(job, words, detail);
        found.insert(found.end(), jumps.begin(), jumps.end());
        std::vector<ThumbInstruction> walked;
        const std::vector<std::u16string> addresses = addressWarnings(job, words, detail, walked);
        found.insert(found.end(), addresses.begin(), addresses.end());
        const std::vector<std::u16string> calls = elf::joinCallWarnings(job, words, stream.in, detail, walked);
        found.insert(found.end(), calls.begin(), calls.end());
    }
    return found;
}

}  // namespace elf
