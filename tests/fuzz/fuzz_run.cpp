// Arbitrary bytes as the two texts that --run reads besides the ELF file: after a first byte
// that chooses, a CALL as the command line gives it, or the .debug_line section of an ELF file
// (it serves as its string sections too). A call that is read must print values that read back
// as the same arguments; a line table must give every address a line of its own files or none.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "emulator/call_text.h"
#include "emulator/line_table.h"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

void fuzzCall(std::string_view text) {
    const emulator::CallParse parsed = emulator::parseCall(text);
    require(parsed.call.has_value() == parsed.problem.empty());
    if (!parsed.call) return;
    for (const emulator::CallArgument& argument : parsed.call->arguments) {
        const emulator::CallParse again = emulator::parseCall("Echo " + emulator::basicValue(argument.type, argument.memory));
        require(again.call && again.call->arguments.size() == 1);
        require(again.call->arguments[0].type == argument.type && again.call->arguments[0].memory == argument.memory);
    }
}

void fuzzLineTable(std::string_view section) {
    const emulator::LineTable table = emulator::readLineTable({section, section, section});
    for (const emulator::LineTable::Row& row : table.rows) {
        require(row.file < table.files.size());
        (void)table.lineAt(row.address);
        (void)table.lineAt(row.address + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    if ((data[0] & 1) == 0) {
        fuzzCall(rest);
    } else {
        fuzzLineTable(rest);
    }
    return 0;
}
