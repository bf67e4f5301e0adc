// The remote protocol of --gdb without gdb: a plain socket sends what a faulty or hostile client
// would (bad checksums, oversized and malformed packets, memory outside the emulated memory, a
// second connection), and the server answers each with '-' or an error and carries on; a client
// that connects and keeps quiet, or none at all, ends the wait.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "e2e/cmake_project.h"
#include "emulator/block_run.h"
#include "emulator/emulated_call.h"
#include "emulator/stepped_call.h"
#include "gdb/debug_session.h"
#include "gdb/packet_reader.h"
#include "gdb/serve_connection.h"
#include "gdb/served_run.h"
#include "platform/loopback_socket.h"

namespace {

using ::testing::HasSubstr;
using Clock = std::chrono::steady_clock;

constexpr auto ReplyBound = std::chrono::seconds{10};

// A client of the server's: raw bytes out, whole replies (or single acks) back, each wait bounded.
struct Client {
    platform::Socket socket;
    std::string pending;

    explicit Client(std::uint16_t port) : socket(platform::connectToLoopback(port)) {}

    void send(const std::string& bytes) { EXPECT_TRUE(platform::sendBytes(socket, bytes)); }
    void sendPacket(const std::string& payload) { send(gdb::framePacket(payload)); }

    // The next acknowledgement byte, or the next packet's payload; empty when none came in time.
    std::string next() {
        const auto deadline = Clock::now() + ReplyBound;
        for (;;) {
            if (!pending.empty() && (pending[0] == '+' || pending[0] == '-')) {
                const std::string ack = pending.substr(0, 1);
                pending.erase(0, 1);
                return ack;
            }
            const std::size_t end = pending.find('#');
            if (!pending.empty() && pending[0] == '$' && end != std::string::npos && pending.size() >= end + 3) {
                const std::string payload = pending.substr(1, end - 1);
                pending.erase(0, end + 3);
                return payload;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0 ||
                platform::receiveBytes(socket, left, pending) != platform::WaitResult::Ready) {
                return {};
            }
        }
    }

    // A packet sent, its ack and its reply.
    std::string ask(const std::string& payload) {
        sendPacket(payload);
        EXPECT_EQ(next(), "+") << payload;
        return next();
    }
};

const std::string MipsDemo = (sourceDir() / "examples" / "mips" / "demo.elf").string();
const std::vector<std::string> DemoRun = {"-m", "Demo", "-f", "--run", "Demo(3, [1.5, 0, 0, 0], \"hello\")", "--gdb"};

std::vector<std::string> demoArguments() {
    std::vector<std::string> arguments = DemoRun;
    arguments.push_back(MipsDemo);
    return arguments;
}

class Protocol : public ::testing::Test {
protected:
    void SetUp() override {
        if (!emulator::emulatorBuiltIn()) GTEST_SKIP() << "this build cannot --run";
    }
};

TEST_F(Protocol, AnswersBrokenAndHostilePacketsWithoutEndingTheSession) {
    ServedRun served(demoArguments());
    ASSERT_NE(served.port, 0) << served.firstLines;
    EXPECT_THAT(served.firstLines, HasSubstr("elf2bas: --gdb: waiting for the debugger: gdb-multiarch -readnow -ex "
                                             "'target remote localhost:"));
    Client client(served.port);
    ASSERT_TRUE(client.socket.open());

    client.send("$g#00");
    EXPECT_EQ(client.next(), "-");
    client.send(gdb::framePacket(std::string(gdb::MaxPacketSize + 10, 'a')));
    EXPECT_EQ(client.next(), "+");
    EXPECT_EQ(client.next(), "E01");
    for (const char* malformed : {"mzz,4", "m9d000000", "M0,2:0", "P1=zz", "p999", "Z0,zz,4", "X0,4:ab", "G12"}) {
        EXPECT_EQ(client.ask(malformed), "E01") << malformed;
    }
    for (const char* outside : {"m0,4", "m10000000,100", "M0,1:00", "X9d000000,1:a", "mffffffffffffffff,8"}) {
        EXPECT_EQ(client.ask(outside), "E0e") << outside;
    }
    EXPECT_EQ(client.ask("vMustReplyEmpty"), "");
    EXPECT_EQ(client.ask("?"), "T05thread:1;");
    // One debugger at a time: nobody else gets in while this one is served.
    EXPECT_FALSE(platform::connectToLoopback(served.port).open());

    client.sendPacket("k");
    EXPECT_EQ(client.next(), "+");
    const BinaryRun run = served.finish();
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.err, HasSubstr("elf2bas: --gdb: the debugger ended the run before the block returned\n"));
    EXPECT_EQ(run.out, "");
}

TEST_F(Protocol, ADetachRunsTheBlockOnAndPrintsWhatRunPrints) {
    ServedRun served(demoArguments());
    ASSERT_NE(served.port, 0) << served.firstLines;
    Client client(served.port);
    EXPECT_THAT(client.ask("qSupported:swbreak+;hwbreak+"), HasSubstr("PacketSize=4000;QStartNoAckMode+"));
    EXPECT_EQ(client.ask("QStartNoAckMode"), "OK");
    client.sendPacket("qOffsets");
    EXPECT_EQ(client.next(), "Text=4a2c4;Data=4a2c4;Bss=4a2c4");
    client.sendPacket("D");
    EXPECT_EQ(client.next(), "OK");
    const BinaryRun run = served.finish();
    const BinaryRun plain = runElf2bas({"-m", "Demo", "-f", "--run", DemoRun[4], MipsDemo});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, plain.out);
}

// In process, with a short bound in place of the ten minutes: a block of one return.
// bx lr; nop, or b . (a loop for ever) with the budget it is given.
emulator::EmulatedCall armBlock(std::uint32_t word, std::uint64_t budget = emulator::DefaultRunSteps) {
    emulator::EmulatedCall call;
    call.platform = TargetPlatform::CMM2;
    call.words = {word};
    call.loadAddress = 0x0004A2C4;
    call.instructionBudget = budget;
    return call;
}
constexpr std::uint32_t ReturnAtOnce = 0x46C04770;
constexpr std::uint32_t LoopForEver = 0xBF00E7FE;

struct QuietServer {
    explicit QuietServer(emulator::EmulatedCall block = armBlock(ReturnAtOnce)) : call(block) {
        options.idle = std::chrono::milliseconds(200);
    }
    emulator::SteppedCall call;
    gdb::DebugSession session{call, 0};
    platform::Listener listener = platform::listenOnLoopback(0);
    gdb::ServeOptions options;
};

TEST_F(Protocol, AWaitForADebuggerAndADebuggerThatKeepsQuietEndInTime) {
    QuietServer nobody;
    ASSERT_TRUE(nobody.listener.problem.empty()) << nobody.listener.problem;
    EXPECT_EQ(gdb::serveConnection(nobody.session, nobody.listener, nobody.options), gdb::ServeEnd::NoConnection);

    QuietServer quiet;
    const platform::Socket client = platform::connectToLoopback(quiet.listener.port);
    ASSERT_TRUE(client.open());
    EXPECT_EQ(gdb::serveConnection(quiet.session, quiet.listener, quiet.options), gdb::ServeEnd::Silent);
}

TEST_F(Protocol, ABlockThatRunsOnStopsAtAnInterruptAndAtTheEndOfItsBudget) {
    QuietServer endless(armBlock(LoopForEver));
    Client interrupting(endless.listener.port);
    interrupting.send(gdb::framePacket("c") + "\x03");
    EXPECT_EQ(gdb::serveConnection(endless.session, endless.listener, endless.options), gdb::ServeEnd::Silent);
    EXPECT_EQ(interrupting.next(), "+");
    EXPECT_EQ(interrupting.next(), "T02thread:1;");

    QuietServer budgeted(armBlock(LoopForEver, 1000));
    Client waiting(budgeted.listener.port);
    waiting.send(gdb::framePacket("c") + gdb::framePacket("c"));
    EXPECT_EQ(gdb::serveConnection(budgeted.session, budgeted.listener, budgeted.options), gdb::ServeEnd::Over);
    EXPECT_EQ(waiting.next(), "+");
    EXPECT_EQ(waiting.next(), "T18thread:1;");  // SIGXCPU
    EXPECT_EQ(waiting.next(), "+");
    EXPECT_EQ(waiting.next(), "X18");
}

}  // namespace
