/*
 * Checks compiled blocks against the same functions built for the host. The three public checks
 * differ in where they take the words and entry offset from (single JOIN blocks, the joined layout
 * or the MERGE block), and all hand them to expectHostResults, which emulates the call at several
 * load addresses. Code that depends on its link address can pass at the first of these and fail at
 * the others.
 */
#include "emulation/example_calls.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "emulation/emulated_call.h"

namespace {

std::string hex(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

}  // namespace

std::vector<std::uint32_t> loadAddressesFor(TargetPlatform platform) {
    // A new address must keep the block clear of the argument, stack and return pages in
    // emulated_call.cpp, or the emulator cannot be set up. The last two are not page-aligned, so
    // code that counts on page alignment shows up.
    if (platform == TargetPlatform::CMM2) return {0x00000000, 0x0004A2C4, 0x24001230};
    return {0x9D000000, 0x9D04A2C4, 0xA0001230};
}

void expectHostResults(TargetPlatform platform, const std::vector<std::uint32_t>& words, std::uint32_t entryOffset,
                       const FunctionCall& call) {
    // The host function works on a copy, so call.arguments stays as it was and every load address
    // starts from the same input.
    std::vector<Bytes> expected = call.arguments;
    const std::uint64_t expectedResult = call.host(expected);
    for (const std::uint32_t address : loadAddressesFor(platform)) {
        SCOPED_TRACE(call.function + " loaded at " + hex(address));
        EmulatedCall emulated;
        emulated.platform = platform;
        emulated.words = words;
        emulated.loadAddress = address;
        emulated.entryOffset = entryOffset;
        emulated.arguments = call.arguments;
        const CallOutcome outcome = runCall(emulated);
        // A failure leaves this function only: the remaining addresses are skipped, but the caller
        // goes on with its next function. It also protects the loop below, since a failed set-up
        // returns no argument memory.
        ASSERT_TRUE(outcome.returned) << outcome.fault;
        if (call.hasResult) {
            EXPECT_EQ(outcome.result, expectedResult);
        }
        for (std::size_t index = 0; index < expected.size(); ++index) {
            EXPECT_EQ(outcome.arguments[index], expected[index]) << "argument " << index + 1;
        }
    }
}

void expectJoinBlocksAloneGiveHostResults(TargetPlatform platform, const std::string& basic,
                                          const std::vector<FunctionCall>& calls, const std::string& callsAnother) {
    const auto images = joinImages(basic);
    // Counted before the skip below, so the block that calls another needs its entry in calls too.
    ASSERT_EQ(images.size(), calls.size());
    for (const FunctionCall& call : calls) {
        if (call.function == callsAnother) continue;
        const BlockImage& image = images.at(call.function);
        expectHostResults(platform, image.words, image.entryOffset, call);
    }
}

void expectJoinLayoutGivesHostResults(TargetPlatform platform, const std::string& basic,
                                      const std::vector<FunctionCall>& calls) {
    const JoinLayout layout = joinLayout(basic);
    for (const FunctionCall& call : calls) {
        // Every call gets the complete layout, so a call from one block to another finds its
        // target; only the entry differs.
        expectHostResults(platform, layout.words, layout.offsets.at(call.function), call);
    }
}

void expectMergeFunctionsGiveHostResults(TargetPlatform platform, const std::string& basic,
                                         const std::string& functionInfo, const std::vector<FunctionCall>& calls) {
    const BlockImage image = mergeImage(basic);
    const auto offsets = functionOffsets(functionInfo, platform == TargetPlatform::CMM2);
    for (const FunctionCall& call : calls) {
        // The entry comes from the function table; the image's own entryOffset plays no part here.
        expectHostResults(platform, image.words, offsets.at(call.function), call);
    }
}
