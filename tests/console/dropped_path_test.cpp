/*
 * Tests how a path is gathered from single key presses, with the keyboard replaced by a script
 * held in one global. load resets that script, ScriptedKeys passes its two reader functions to the
 * code under test, and both functions advance or mark the shared state. What remains after
 * script.next shows exactly how many keys were consumed, so load must come before each collection.
 */
#include <gtest/gtest.h>

#include <string>

#include "console/dropped_path.h"
#include "platform/console_keys.h"
#include "support/test_files.h"

using namespace console;

namespace {

// The console's keys as a script: each chunk arrives at once, and between chunks there is a
// moment when no key is waiting (a user typing, or the end of what the console typed).
struct KeyScript {
    std::string keys;
    std::string pauses;  // '|' in the script: here keyWaiting says no once
    std::size_t next = 0;
    // Set once the pause before the next key has been reported; reading a key clears it for the
    // next pause.
    bool pauseTaken = false;
};

KeyScript script;

// A pause is marked on the key before it: "pr|og" gives the keys "prog" with the mark at index 1.
// A script must therefore not begin with '|'.
void load(const std::string& withPauses) {
    script = {};
    for (char key : withPauses) {
        if (key == '|') {
            script.pauses.back() = '|';
            continue;
        }
        script.keys.push_back(key);
        script.pauses.push_back(' ');
    }
}

// Reads straight across a pause, as a blocking read would, and returns NoKey only when the script
// is used up.
int scriptedKey() {
    if (script.next >= script.keys.size()) return platform::NoKey;
    script.pauseTaken = false;
    // The cast keeps bytes above 127 from turning into negative key codes.
    return static_cast<unsigned char>(script.keys[script.next++]);
}

// For "pr|og" with two keys read, the first call says no and the next says yes.
bool scriptedWaiting() {
    if (script.next >= script.keys.size()) return false;
    if (script.next > 0 && script.pauses[script.next - 1] == '|' && !script.pauseTaken) {
        script.pauseTaken = true;
        return false;
    }
    return true;
}

constexpr KeyInput ScriptedKeys{scriptedKey, scriptedWaiting};

struct DropCase {
    const char* what;
    std::string typed;
    std::string path;
    std::string left;  // what the collection leaves unread
};

class CollectDroppedPath : public testing::TestWithParam<DropCase> {};

TEST_P(CollectDroppedPath, TakesThePathTheConsoleTyped) {
    load(GetParam().typed);
    EXPECT_EQ(narrow(console::collectDroppedPath(ScriptedKeys)), GetParam().path) << GetParam().what;
    EXPECT_EQ(script.keys.substr(script.next), GetParam().left) << GetParam().what;
}

// Tests are named by index because the descriptions hold blanks and commas, which test names may
// not.
INSTANTIATE_TEST_SUITE_P(
    Table, CollectDroppedPath,
    testing::Values(
        DropCase{"double-quoted with a blank", "\"C:\\My Files\\prog.elf\" ", "C:\\My Files\\prog.elf", " "},
        DropCase{"single-quoted as POSIX terminals do", "'/home/u/My Files/prog.elf' ", "/home/u/My Files/prog.elf",
                 " "},
        DropCase{"quoted with a dot in a folder", "'/tmp/my.dir/prog.elf'", "/tmp/my.dir/prog.elf", ""},
        DropCase{"quoted without a dot awaits no further key", "\"C:\\work\\prog\"abc", "C:\\work\\prog", "abc"},
        DropCase{"the other quote inside is kept", "\"/tmp/it's/prog.elf\"", "/tmp/it's/prog.elf", ""},
        DropCase{"quoted and cut off", "'/tmp/pro", "/tmp/pro", ""},
        DropCase{"unquoted up to the dot and three keys", "C:\\work\\prog.elf\r", "C:\\work\\prog.elf", "\r"},
        DropCase{"unquoted with a dot in a folder", "C:\\my.dir\\prog.elf", "C:\\my.dir", "\\prog.elf"},
        DropCase{"unquoted, a first dot does not end it", "./prog.elf", "./prog.elf", ""},
        DropCase{"typed by hand: a pause ends the run of keys", "/tmp/pr|og.elf", "/tmp/prog.", "elf"},
        DropCase{"three keys after a pause are awaited", "prog.|e|l|f", "prog.elf", ""},
        DropCase{"unquoted and cut off after the dot", "prog.e", "prog.e", ""},
        DropCase{"no key at all", "", "", ""}),
    [](const testing::TestParamInfo<DropCase>& info) { return "case" + std::to_string(info.index); });

TEST(DiscardWaitingKeys, EmptiesWhatIsWaitingAndNoMore) {
    // The path ends at the closing quote, leaving the blank and the carriage return waiting;
    // discarding takes these two and stops at the pause.
    load("'x' \r|next");
    EXPECT_EQ(narrow(console::collectDroppedPath(ScriptedKeys)), "x");
    console::discardWaitingKeys(ScriptedKeys);
    EXPECT_EQ(script.keys.substr(script.next), "next");
}

}  // namespace
