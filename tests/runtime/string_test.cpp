#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "runtime/runtime_host.h"

// The runtime's <string.h> functions against the host's C library: random buffers at every
// alignment, lengths 0 to a few hundred, overlapping moves; and its <ctype.h> against the
// host's in the "C" locale, on every unsigned char and EOF.

namespace {

constexpr std::size_t kMaxLength = 300;
constexpr std::size_t kAlignments = 8;

int sign(int value) { return (value > 0) - (value < 0); }

class Buffers {
public:
    explicit Buffers(std::uint32_t seed) : random_(seed) {}

    // Bytes of every value but zero: text for the string functions, which end at the first.
    std::vector<unsigned char> bytes(std::size_t length, bool withZeros = true) {
        std::vector<unsigned char> out(length);
        for (unsigned char& b : out) b = static_cast<unsigned char>(random_() % 256);
        if (!withZeros)
            for (unsigned char& b : out) b = b ? b : 'z';
        return out;
    }
    // Text from a few letters, so that searches find matches and near misses.
    std::string text(std::size_t length, const char* alphabet = "ab\xE9") {
        std::string out(length, ' ');
        std::size_t letters = std::strlen(alphabet);
        for (char& c : out) c = alphabet[random_() % letters];
        return out;
    }
    std::size_t below(std::size_t limit) { return random_() % limit; }

private:
    std::mt19937 random_;
};

// Each copying function writes what the host's writes, into a buffer with room before and
// after at every alignment, and touches nothing outside it.
TEST(MemoryFunctions, CopyFillAndCompareAsTheHostDoes) {
    Buffers buffers(1);
    for (std::size_t length = 0; length <= kMaxLength; ++length) {
        for (std::size_t offset = 0; offset < kAlignments; ++offset) {
            std::vector<unsigned char> source = buffers.bytes(length + kAlignments);
            std::vector<unsigned char> ours = buffers.bytes(length + 2 * kAlignments), host = ours;
            const unsigned char* from = source.data() + (offset + 3) % kAlignments;

            EXPECT_EQ(elf2bas_host_memcpy(ours.data() + offset, from, length), ours.data() + offset);
            std::memcpy(host.data() + offset, from, length);
            ASSERT_EQ(ours, host) << "memcpy " << length << " at " << offset;

            int fill = static_cast<int>(buffers.below(600)) - 300;  // converted to unsigned char
            EXPECT_EQ(elf2bas_host_memset(ours.data() + offset, fill, length), ours.data() + offset);
            std::memset(host.data() + offset, fill, length);
            ASSERT_EQ(ours, host) << "memset " << length << " at " << offset;

            // One byte more than compared: a real address even for length 0, which the host's
            // memcmp wants.
            std::vector<unsigned char> other(from, from + length + 1);
            if (length) other[buffers.below(length)] ^= static_cast<unsigned char>(1 + buffers.below(255));
            for (const unsigned char* right : {from, static_cast<const unsigned char*>(other.data())})
                ASSERT_EQ(sign(elf2bas_host_memcmp(from, right, length)), sign(std::memcmp(from, right, length)));

            int wanted = length ? from[buffers.below(length)] : 0;
            for (int byte : {wanted, wanted + 256, 0, 255})
                ASSERT_EQ(elf2bas_host_memchr(from, byte, length), std::memchr(from, byte, length));
        }
    }
}

// Every overlap of source and destination, either way round.
TEST(MemoryFunctions, MoveOverlappingBytesAsTheHostDoes) {
    Buffers buffers(2);
    for (std::size_t length : {0u, 1u, 2u, 7u, 8u, 9u, 31u, 64u, 255u, 300u}) {
        for (int shift = -20; shift <= 20; ++shift) {
            std::vector<unsigned char> ours = buffers.bytes(length + 48), host = ours;
            std::size_t from = 24, to = static_cast<std::size_t>(24 + shift);
            EXPECT_EQ(elf2bas_host_memmove(ours.data() + to, ours.data() + from, length), ours.data() + to);
            std::memmove(host.data() + to, host.data() + from, length);
            ASSERT_EQ(ours, host) << "memmove of " << length << " by " << shift;
        }
    }
}

std::string copied(const std::vector<char>& buffer) { return std::string(buffer.begin(), buffer.end()); }

TEST(StringFunctions, MeasureCompareAndSearchAsTheHostDoes) {
    Buffers buffers(3);
    for (std::size_t length = 0; length <= kMaxLength; ++length) {
        std::string text = buffers.text(length);
        const char* t = text.c_str();
        ASSERT_EQ(elf2bas_host_strlen(t), std::strlen(t));

        // Equal, a prefix, one character changed (above 127 too: compared unsigned).
        std::string other = text;
        if (length) other[buffers.below(length)] = static_cast<char>(buffers.below(255) + 1);
        for (const std::string& right : {text, other, text.substr(0, length / 2), text + "a"}) {
            ASSERT_EQ(sign(elf2bas_host_strcmp(t, right.c_str())), sign(std::strcmp(t, right.c_str())));
            for (std::size_t count : {std::size_t{0}, length / 2, length, length + 5})
                ASSERT_EQ(sign(elf2bas_host_strncmp(t, right.c_str(), count)),
                          sign(std::strncmp(t, right.c_str(), count)));
        }

        // The terminating zero is found too.
        for (int character : {int{'a'}, int{'b'}, 0xE9, static_cast<int>(static_cast<signed char>(0xE9)), int{'q'}, 0}) {
            ASSERT_EQ(elf2bas_host_strchr(t, character), std::strchr(t, character));
            ASSERT_EQ(elf2bas_host_strrchr(t, character), std::strrchr(t, character));
        }

        // Parts taken from the text, near misses, longer than the text, and the empty part.
        std::size_t start = length ? buffers.below(length) : 0;
        for (const std::string& part : {text.substr(start, 1 + buffers.below(6)), buffers.text(3), buffers.text(1),
                                        std::string(), text + "b", std::string("\xE9\xE9")})
            ASSERT_EQ(elf2bas_host_strstr(t, part.c_str()), std::strstr(t, part.c_str())) << text << " / " << part;
    }
}

TEST(StringFunctions, CopyAndAppendAsTheHostDoes) {
    Buffers buffers(4);
    for (std::size_t length = 0; length <= kMaxLength; ++length) {
        std::string source = buffers.text(length, "xyz\x80");
        std::vector<unsigned char> noise = buffers.bytes(2 * kMaxLength + 16, false);
        std::vector<char> ours(noise.begin(), noise.end()), host = ours;

        EXPECT_EQ(elf2bas_host_strcpy(ours.data() + 1, source.c_str()), ours.data() + 1);
        std::strcpy(host.data() + 1, source.c_str());
        ASSERT_EQ(copied(ours), copied(host)) << "strcpy " << length;

        std::string tail = buffers.text(buffers.below(40), "pq");
        EXPECT_EQ(elf2bas_host_strcat(ours.data() + 1, tail.c_str()), ours.data() + 1);
        std::strcat(host.data() + 1, tail.c_str());
        ASSERT_EQ(copied(ours), copied(host)) << "strcat " << length;

        // Shorter than the count: padded with zeros; as long or longer: no terminating zero.
        for (std::size_t count : {std::size_t{0}, length / 2, length, length + 1, length + 9}) {
            std::vector<char> ourCopy(noise.begin(), noise.end()), hostCopy = ourCopy;
            EXPECT_EQ(elf2bas_host_strncpy(ourCopy.data() + 3, source.c_str(), count), ourCopy.data() + 3);
            std::strncpy(hostCopy.data() + 3, source.c_str(), count);
            ASSERT_EQ(copied(ourCopy), copied(hostCopy)) << "strncpy " << length << ", " << count;
        }
    }
}

struct CharacterClass {
    const char* name;
    int (*host)(int);
};

// In the order of ctype_probe.c's switch.
const CharacterClass kClasses[] = {
    {"isalpha", [](int c) { return std::isalpha(c); }}, {"isdigit", [](int c) { return std::isdigit(c); }},
    {"isalnum", [](int c) { return std::isalnum(c); }}, {"isspace", [](int c) { return std::isspace(c); }},
    {"isupper", [](int c) { return std::isupper(c); }}, {"islower", [](int c) { return std::islower(c); }},
    {"isxdigit", [](int c) { return std::isxdigit(c); }}, {"ispunct", [](int c) { return std::ispunct(c); }},
    {"isprint", [](int c) { return std::isprint(c); }}, {"isgraph", [](int c) { return std::isgraph(c); }},
    {"iscntrl", [](int c) { return std::iscntrl(c); }}, {"isblank", [](int c) { return std::isblank(c); }},
};

TEST(CharacterClasses, MatchTheHostInTheCLocale) {
    for (int index = 0; index < static_cast<int>(std::size(kClasses)); ++index) {
        for (int c = -1; c <= 255; ++c)  // -1 is EOF
            ASSERT_EQ(elf2bas_host_ctype(index, c) != 0, kClasses[index].host(c) != 0)
                << kClasses[index].name << "(" << c << ")";
    }
    for (int c = -1; c <= 255; ++c) {
        ASSERT_EQ(elf2bas_host_ctype(12, c), std::toupper(c)) << "toupper(" << c << ")";
        ASSERT_EQ(elf2bas_host_ctype(13, c), std::tolower(c)) << "tolower(" << c << ")";
    }
}

}  // namespace
