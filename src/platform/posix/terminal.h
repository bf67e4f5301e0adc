#pragma once

// The terminal the run borrows: its colours and its keyboard modes are changed only through
// these, so that whatever was changed is put back when the program ends, however it ends.
namespace platform::posix {

bool outputIsTerminal();

// The controlling terminal for key reads, opened once; -1 when the run has none.
int keyboardDescriptor();

// Records that the colours were changed: they are reset when the program ends.
void noteColoursChanged();

// While it lives, the keyboard delivers each byte at once and without echo. Bytes that were
// typed while the terminal collected whole lines become readable as well.
struct RawKeyboard {
    explicit RawKeyboard(int descriptor);
    ~RawKeyboard();
    RawKeyboard(const RawKeyboard&) = delete;
    RawKeyboard& operator=(const RawKeyboard&) = delete;

    int descriptor;
    bool active = false;
};

}  // namespace platform::posix
