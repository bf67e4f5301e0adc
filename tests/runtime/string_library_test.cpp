/*
 * Feeds the same generated strings to a function of the runtime and to its host counterpart and
 * compares what comes back: pointers as such where both read one text, offsets where each writes
 * its own buffer, and only the sign or zeroness where C fixes no more. Texts supplies the strings,
 * and each test makes its own from a fixed seed, so the tests do not depend on the order they run
 * in. The last test needs no random input and goes through error numbers instead.
 */
#include <gtest/gtest.h>

#include <strings.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

// The runtime's <string.h> searches, copies and strtok_r, <strings.h> and strerror, against the
// host's C library (the "C" locale) on random texts of a few letters, so that searches find
// matches and near misses.

extern "C" {
void* elf2bas_host_memccpy(void* destination, const void* source, int byte, std::size_t count);
std::size_t elf2bas_host_strnlen(const char* text, std::size_t count);
int elf2bas_host_strcoll(const char* left, const char* right);
std::size_t elf2bas_host_strxfrm(char* destination, const char* source, std::size_t count);
std::size_t elf2bas_host_strspn(const char* text, const char* accepted);
std::size_t elf2bas_host_strcspn(const char* text, const char* rejected);
char* elf2bas_host_strpbrk(const char* text, const char* wanted);
char* elf2bas_host_strstr(const char* text, const char* part);
char* elf2bas_host_stpcpy(char* destination, const char* source);
char* elf2bas_host_strncat(char* destination, const char* source, std::size_t count);
char* elf2bas_host_strtok_r(char* text, const char* separators, char** place);
char* elf2bas_host_strerror(int error);
int elf2bas_host_ffs(int value);
int elf2bas_host_strcasecmp(const char* left, const char* right);
int elf2bas_host_strncasecmp(const char* left, const char* right, std::size_t count);
void elf2bas_host_bzero(void* destination, std::size_t count);
int elf2bas_host_bcmp(const void* left, const void* right, std::size_t count);
// The source comes first here, the reverse of memmove and of the other copying functions declared
// above.
void elf2bas_host_bcopy(const void* source, void* destination, std::size_t count);
}

namespace {

// C defines only the sign of a comparison's result, so two correct libraries may return different
// numbers for the same strings.
int sign(int value) { return (value > 0) - (value < 0); }

struct Texts {
    std::mt19937 random{7};
    // The alphabet must not be empty, since its size is the divisor. A length of 0 gives an empty
    // string, and the tests do ask for that.
    std::string text(std::size_t length, const std::string& alphabet) {
        std::string out(length, ' ');
        for (char& c : out) c = alphabet[random() % alphabet.size()];
        return out;
    }
    // Gives 0 to limit - 1, so limit must not be 0.
    std::size_t below(std::size_t limit) { return random() % limit; }
};

TEST(StringSearches, FindWhatTheHostFinds) {
    Texts texts;
    for (int round = 0; round < 3000; ++round) {
        // The byte 0xE9 is negative where char is signed, so a function that uses a plain char as
        // a table index or compares it as signed would show up here.
        const std::string text = texts.text(texts.below(40), "abc,; \xE9");
        const std::string set = texts.text(texts.below(4), "abc,; \xE9");
        const std::string part = texts.text(texts.below(4), "abc");
        const char* t = text.c_str();
        ASSERT_EQ(elf2bas_host_strspn(t, set.c_str()), std::strspn(t, set.c_str())) << text << " / " << set;
        ASSERT_EQ(elf2bas_host_strcspn(t, set.c_str()), std::strcspn(t, set.c_str())) << text << " / " << set;
        // Given two char pointers, ASSERT_EQ compares addresses and not text, so the match must be
        // found at the same place. A null from both sides also counts as equal.
        ASSERT_EQ(elf2bas_host_strpbrk(t, set.c_str()), std::strpbrk(t, set.c_str())) << text << " / " << set;
        ASSERT_EQ(elf2bas_host_strstr(t, part.c_str()), std::strstr(t, part.c_str())) << text << " / " << part;
        // The text has at most 39 characters and the limit goes up to 49, so the count is ended
        // sometimes by the limit and sometimes by the terminator.
        const std::size_t limit = texts.below(50);
        ASSERT_EQ(elf2bas_host_strnlen(t, limit), strnlen(t, limit));
        // The program stays in the "C" locale, where strcoll orders strings as strcmp does.
        ASSERT_EQ(sign(elf2bas_host_strcoll(t, set.c_str())), sign(std::strcoll(t, set.c_str())));
    }
}

TEST(StringCopies, WriteWhatTheHostWrites) {
    Texts texts;
    for (int round = 0; round < 3000; ++round) {
        const std::string start = texts.text(texts.below(10), "xyz");
        const std::string source = texts.text(texts.below(20), "abc!");
        const std::size_t count = texts.below(25);
        // The filler makes a stray write visible, because whole buffers are compared and not just
        // the strings in them. The largest result, 9 + 19 characters and a terminator, fits easily
        // in 64 bytes.
        std::vector<char> ours(64, '#'), host(64, '#');
        std::memcpy(ours.data(), start.c_str(), start.size() + 1);
        host = ours;

        // The three copies work on the same two buffers in turn. Each comparison that passes
        // ensures that the next function starts from equal contents.
        ASSERT_EQ(elf2bas_host_strncat(ours.data(), source.c_str(), count), ours.data());
        std::strncat(host.data(), source.c_str(), count);
        ASSERT_EQ(ours, host) << "strncat " << start << " + " << source << " " << count;

        // Each side returns a pointer into its own buffer, so offsets are compared. The start at 3
        // leaves the bytes before it to show whether they stay untouched.
        ASSERT_EQ(elf2bas_host_stpcpy(ours.data() + 3, source.c_str()) - ours.data(),
                  stpcpy(host.data() + 3, source.c_str()) - host.data());
        ASSERT_EQ(ours, host) << "stpcpy " << source;

        // memccpy reads up to count bytes, the zero no end: the source has room for them.
        const std::string bytes = source + std::string(32, '#');
        // The index stops at 3, so the terminator is never the byte to look for. The chosen letter
        // may be absent from the source, and then memccpy copies count bytes and returns null.
        const int stop = "abc!"[texts.below(4)];
        void* ourEnd = elf2bas_host_memccpy(ours.data() + 1, bytes.data(), stop, count);
        void* hostEnd = memccpy(host.data() + 1, bytes.data(), stop, count);
        // A null becomes -1, which no real result can equal, since a found byte gives an offset of
        // at least 2.
        ASSERT_EQ(ourEnd ? static_cast<char*>(ourEnd) - ours.data() : -1,
                  hostEnd ? static_cast<char*>(hostEnd) - host.data() : -1);
        ASSERT_EQ(ours, host) << "memccpy " << source << " " << count;

        // strxfrm: the length always; the copy whenever it fits (C leaves the rest undefined).
        ASSERT_EQ(elf2bas_host_strxfrm(ours.data(), source.c_str(), count), std::strlen(source.c_str()));
        // The terminator needs room too: 5 characters fit from a count of 6. Only ours is written
        // here, which is harmless because both buffers are built anew in the next round.
        if (source.size() < count) {
            ASSERT_STREQ(ours.data(), source.c_str());
        }
    }
}

// Tokens, and what is left of the string, step by step as the host's strtok_r gives them.
TEST(StringTokens, StrtokRSplitsAsTheHostDoes) {
    Texts texts;
    for (int round = 0; round < 2000; ++round) {
        std::string text = texts.text(texts.below(30), "ab ,;");
        // Up to two separators, possibly none. Without separators the whole text is one token.
        const std::string separators = texts.text(texts.below(3), " ,;");
        // strtok_r writes terminators into the string it splits, so each side needs a copy of its
        // own.
        std::string ours = text, host = text;
        char* ourPlace = nullptr;
        char* hostPlace = nullptr;
        char* ourToken = elf2bas_host_strtok_r(ours.data(), separators.c_str(), &ourPlace);
        char* hostToken = strtok_r(host.data(), separators.c_str(), &hostPlace);
        for (;;) {
            // The offsets are compared before the loop may end, so both sides must run out of
            // tokens at the same step. For "a,b" split at commas they are 0, 2 and then -1. Once
            // this has passed, a host token that is not null means that ours is not null either.
            ASSERT_EQ(ourToken ? ourToken - ours.data() : -1, hostToken ? hostToken - host.data() : -1)
                << '"' << text << "\" by \"" << separators << '"';
            if (!hostToken) break;
            ASSERT_STREQ(ourToken, hostToken);
            // A null text continues from the saved place, so each side must be given its own place
            // variable again.
            ourToken = elf2bas_host_strtok_r(nullptr, separators.c_str(), &ourPlace);
            hostToken = strtok_r(nullptr, separators.c_str(), &hostPlace);
        }
    }
}

TEST(OlderStringFunctions, CompareCopyAndCountBitsAsTheHostDoes) {
    Texts texts;
    for (int round = 0; round < 3000; ++round) {
        // The signs are the ASCII neighbours of the letter ranges. @ and `, [ and {, and 0xC1 and
        // 0xE1 differ by 0x20 just as A and a do, yet the "C" locale does not treat them as the
        // same letter. Folding case by that bit alone would make them equal.
        const std::string left = texts.text(texts.below(8), "aAbB[`@{\xC1\xE1");
        const std::string right = texts.text(texts.below(8), "aAbB[`@{\xC1\xE1");
        const std::size_t count = texts.below(10);
        ASSERT_EQ(sign(elf2bas_host_strcasecmp(left.c_str(), right.c_str())),
                  sign(strcasecmp(left.c_str(), right.c_str())))
            << left << " / " << right;
        ASSERT_EQ(sign(elf2bas_host_strncasecmp(left.c_str(), right.c_str(), count)),
                  sign(strncasecmp(left.c_str(), right.c_str(), count)));
        // bcmp does not stop at a terminator, so the count is held to the shorter string.
        const std::size_t common = std::min(left.size(), right.size());
        ASSERT_EQ(elf2bas_host_bcmp(left.data(), right.data(), common) != 0,
                  bcmp(left.data(), right.data(), common) != 0);

        std::string ours = left + right, host = ours;
        const std::size_t from = texts.below(ours.size() + 1), to = texts.below(ours.size() + 1);
        // Both ranges must end within the string. With size 10, from 3 and to 6 the length is at
        // most 4, and the ranges 3 to 6 and 6 to 9 then overlap, which bcopy must handle as
        // memmove does.
        const std::size_t length = texts.below(ours.size() - std::max(from, to) + 1);
        elf2bas_host_bcopy(ours.data() + from, ours.data() + to, length);
        std::memmove(host.data() + to, host.data() + from, length);
        ASSERT_EQ(ours, host);
        // Clears from the chosen place to the end. When from equals the size the count is 0, and
        // the search below finds nothing to object to.
        elf2bas_host_bzero(ours.data() + from, ours.size() - from);
        ASSERT_EQ(ours.find_first_not_of('\0', from), std::string::npos);
    }
    std::mt19937 random(3);
    // The result counts from 1 at the lowest bit: 0 for no bit at all, 1 for -1, 31 for 0x40000000
    // and 32 for INT32_MIN.
    for (int value : {0, 1, -1, 2, 3, 0x40000000, INT32_MIN, INT32_MAX})
        ASSERT_EQ(elf2bas_host_ffs(value), ffs(value)) << value;
    for (int round = 0; round < 1000; ++round) {
        // The shift keeps the sign and shortens the number by up to 31 bits, so 0 and -1 turn up
        // as well.
        const int value = static_cast<int>(random()) >> (random() % 32);
        ASSERT_EQ(elf2bas_host_ffs(value), ffs(value)) << value;
    }
}

// The <errno.h> numbers are those of the host (Linux), and so are their messages; any other
// number has one message for all.
TEST(ErrorMessages, StrerrorGivesTheHostsMessageOfEachKitNumber) {
    const int numbers[] = {EPERM, ENOENT, ESRCH, EINTR, EIO, ENXIO, E2BIG, ENOEXEC, EBADF, ECHILD, EAGAIN,
                           ENOMEM, EACCES, EFAULT, ENOTBLK, EBUSY, EEXIST, EXDEV, ENODEV, ENOTDIR, EISDIR,
                           EINVAL, ENFILE, EMFILE, ENOTTY, ETXTBSY, EFBIG, ENOSPC, ESPIPE, EROFS, EMLINK, EPIPE,
                           EDOM, ERANGE, EDEADLK, ENAMETOOLONG, ENOLCK, ENOSYS, ENOTEMPTY, ELOOP, ENOMSG, EIDRM,
                           ENOSTR, ENODATA, ETIME, ENOSR, ENOLINK, EPROTO, EBADMSG, EOVERFLOW, EILSEQ, ENOTSOCK,
                           EMSGSIZE, EPROTOTYPE, ENOPROTOOPT, EPROTONOSUPPORT, EOPNOTSUPP, EAFNOSUPPORT,
                           EADDRINUSE, EADDRNOTAVAIL, ENETDOWN, ENETUNREACH, ENETRESET, ECONNABORTED,
                           ECONNRESET, ENOBUFS, EISCONN, ENOTCONN, ETIMEDOUT, ECONNREFUSED, EHOSTUNREACH,
                           EALREADY, EINPROGRESS, EDQUOT, ECANCELED, EOWNERDEAD, ENOTRECOVERABLE};
    // Indexed by error number. The loop below does no range check, so a number added to the list
    // must lie within 0 and 255.
    std::vector<bool> known(256);
    for (int number : numbers) {
        known[static_cast<std::size_t>(number)] = true;
        EXPECT_STREQ(elf2bas_host_strerror(number), std::strerror(number)) << number;
    }
    EXPECT_STREQ(elf2bas_host_strerror(0), "Success");
    // -1, 256 and 100000 lie outside the table, and the range tests come first so that they never
    // index it. The others are checked only if the list above lacks them. The expected text is
    // written out because glibc's own message for an unknown number includes that number.
    for (int number : {-1, 41, 58, 132, 255, 256, 100000})
        if (number < 0 || number > 255 || !known[static_cast<std::size_t>(number)]) {
            EXPECT_STREQ(elf2bas_host_strerror(number), "Unknown error") << number;
        }
}

}  // namespace
