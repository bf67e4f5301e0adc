#include "platform/clipboard.h"

#include <windows.h>

#include <cstring>

namespace platform {

namespace {

// The text with its terminating NUL, as CF_UNICODETEXT asks for; null when no memory.
HGLOBAL globalCopyOf(std::u16string_view text) {
    const SIZE_T bytes = 2 * text.size() + 2;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (block == nullptr) return nullptr;
    void* target = GlobalLock(block);
    if (target == nullptr) {
        GlobalFree(block);
        return nullptr;
    }
    std::memcpy(target, text.data(), 2 * text.size());
    std::memset(static_cast<char*>(target) + 2 * text.size(), 0, 2);
    GlobalUnlock(block);
    return block;
}

}  // namespace

// The clipboard is emptied before the memory is asked for, so a failed allocation leaves it
// empty rather than holding an older text. Once handed over, the block belongs to the
// clipboard and is never freed here.
void copyToClipboard(std::u16string_view text) {
    if (!OpenClipboard(nullptr)) return;
    EmptyClipboard();
    if (HGLOBAL block = globalCopyOf(text)) SetClipboardData(CF_UNICODETEXT, block);
    CloseClipboard();
}

}  // namespace platform
