// The clipboard text as another program reads it back.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <optional>
#include <string>
#include <thread>

#include "platform/clipboard.h"

namespace {

// The text up to the first NUL, and whether the memory block held a NUL at all.
struct ClipboardText {
    std::u16string text;
    bool terminated = false;
};

// Returns nullopt when the clipboard cannot be opened, holds no Unicode text or cannot be locked.
// Empty text is a value of its own, so tests can tell it from an absent format.
std::optional<ClipboardText> unicodeTextOnClipboard() {
    if (!OpenClipboard(nullptr)) return std::nullopt;
    std::optional<ClipboardText> result;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        // GlobalSize gives the size of the block, which may exceed what was asked for, so it only
        // bounds the search for the NUL and is not the text's length.
        const SIZE_T units = GlobalSize(data) / 2;
        if (const auto* text = static_cast<const char16_t*>(GlobalLock(data))) {
            std::u16string all(text, units);
            const std::size_t end = all.find(u'\0');
            result = ClipboardText{all.substr(0, end), end != std::u16string::npos};
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return result;
}

// Sets up earlier clipboard content for a test. It returns void because ASSERT_TRUE needs that of
// the function it stands in.
void putOnClipboard(std::u16string_view text, UINT format) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // Two bytes per code unit plus two for the NUL: "older" takes 12 bytes.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 2 * text.size() + 2);
    auto* target = static_cast<char16_t*>(GlobalLock(block));
    std::u16string(text).copy(target, text.size());
    target[text.size()] = u'\0';
    GlobalUnlock(block);
    // After a successful call the system owns the block, so it is not freed here.
    SetClipboardData(format, block);
    CloseClipboard();
}

TEST(Clipboard, HoldsTheWholeTextAsUnicodeTextWithItsTerminator) {
    // Mixes a lone LF, CR LF, a Cyrillic letter and a surrogate pair, so a changed line end or a
    // narrowing to bytes would show.
    const std::u16string text = u"'File prog_CSUB.bas Written Sat Mar 09 14:05:07 2024\n\r\n\r\nCSUB Ж \U0001F600\r\nEND CSUB";

    platform::copyToClipboard(text);

    const auto onClipboard = unicodeTextOnClipboard();
    ASSERT_TRUE(onClipboard.has_value());
    EXPECT_EQ(onClipboard->text, text);
    EXPECT_TRUE(onClipboard->terminated);
}

TEST(Clipboard, TakesTheEmptyText) {
    // With older text in place, a copy that does nothing for empty input fails the test.
    putOnClipboard(u"older text", CF_UNICODETEXT);

    platform::copyToClipboard(u"");

    const auto onClipboard = unicodeTextOnClipboard();
    ASSERT_TRUE(onClipboard.has_value());
    EXPECT_EQ(onClipboard->text, u"");
}

TEST(Clipboard, EmptiesEveryOtherFormatFirst) {
    const UINT otherFormat = RegisterClipboardFormatW(L"elf2bas test format");
    // Only the private format is filled, so it can vanish only if the copy empties the clipboard
    // before setting its own text.
    putOnClipboard(u"older", otherFormat);

    platform::copyToClipboard(u"new");

    EXPECT_FALSE(IsClipboardFormatAvailable(otherFormat));
    EXPECT_EQ(unicodeTextOnClipboard()->text, u"new");
}

// The other holder is a window of its own: the clipboard tells its users apart by window.
TEST(Clipboard, GivesUpSilentlyWhileAnotherWindowHoldsItOpen) {
    enum HolderState { Pending, Holding, OpenFailed };
    putOnClipboard(u"held text", CF_UNICODETEXT);
    std::atomic<int> holderState{Pending};
    std::atomic<bool> release{false};
    // The window is created and destroyed inside the thread, since only the thread that made a
    // window may destroy it.
    std::thread holder([&] {
        HWND window = CreateWindowExW(0, L"STATIC", L"holder", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        if (window == nullptr || !OpenClipboard(window)) {
            holderState = OpenFailed;
            if (window != nullptr) DestroyWindow(window);
            return;
        }
        holderState = Holding;
        while (!release) Sleep(1);
        CloseClipboard();
        DestroyWindow(window);
    });
    while (holderState == Pending) Sleep(1);

    // Copying only while the other window holds the clipboard matters: after a failed open it
    // would simply succeed and replace the held text.
    if (holderState == Holding) platform::copyToClipboard(u"new text");

    release = true;
    holder.join();
    // The assertion waits until after the join. A failing ASSERT returns at once, and destroying a
    // thread that is still joinable ends the whole process.
    ASSERT_EQ(holderState, Holding);
    EXPECT_EQ(unicodeTextOnClipboard()->text, u"held text");
}

}  // namespace
