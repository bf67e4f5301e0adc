/*
 * Turns the keystrokes of a dropped file into a path. The first key picks the collector: a quote
 * starts a path that may hold several dots, anything else one that is cut by its first dot. Keys
 * come through KeyInput alone, so the console and a script of keys share this logic.
 */
#include "console/dropped_path.h"

#include "console/console_output.h"
#include "console/console_texts.h"
#include "platform/console_keys.h"

namespace console {

namespace {

constexpr int DoubleQuote = '"';
constexpr int SingleQuote = '\'';
constexpr int ExtensionDot = '.';
constexpr int KeysAfterDot = 3;

bool isEnclosingQuote(int key) { return key == DoubleQuote || key == SingleQuote; }

std::u16string collectQuoted(const KeyInput& keys, int openingQuote) {
    std::u16string path;
    for (;;) {
        const int key = keys.getKey();
        // Only the quote that opened the path closes it, so an apostrophe inside double quotes is
        // kept.
        if (key == platform::NoKey || key == openingQuote) return path;
        path.push_back(static_cast<char16_t>(key));
    }
}

std::u16string collectUnquoted(const KeyInput& keys, int firstKey) {
    std::u16string path(1, static_cast<char16_t>(firstKey));
    while (keys.keyWaiting()) {
        const int key = keys.getKey();
        if (key == platform::NoKey) return path;
        path.push_back(static_cast<char16_t>(key));
        if (key == ExtensionDot) break;
    }
    // For prog.elf the loop above stops at the dot and this one adds e, l and f, waiting for them
    // if necessary.
    for (int extra = 0; extra < KeysAfterDot; ++extra) {
        const int key = keys.getKey();
        if (key == platform::NoKey) return path;
        path.push_back(static_cast<char16_t>(key));
    }
    return path;
}

}  // namespace

KeyInput consoleKeys() { return {platform::getKey, platform::keyWaiting}; }

std::u16string collectDroppedPath(const KeyInput& keys) {
    const int firstKey = keys.getKey();
    if (firstKey == platform::NoKey) return {};
    if (isEnclosingQuote(firstKey)) return collectQuoted(keys, firstKey);
    return collectUnquoted(keys, firstKey);
}

std::u16string readDroppedPath() {
    showLine(DropFilePrompt);
    return collectDroppedPath(consoleKeys());
}

void discardWaitingKeys(const KeyInput& keys) {
    while (keys.keyWaiting()) {
        // Without this return the loop could spin for ever if keyWaiting kept reporting a key that
        // getKey cannot deliver.
        if (keys.getKey() == platform::NoKey) return;
    }
}

}  // namespace console
