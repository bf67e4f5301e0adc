/*
 * Runs a block's first call under a debugger. The call is prepared, a loopback port is opened, the
 * user is told the command that connects, and a session answers the debugger until the connection
 * ends. One stepped call holds the machine's state throughout: the session drives it, and the
 * report is read from its outcome. A block that the debugger left unfinished is run to its end
 * here, while a kill, a silent debugger or a missing connection gives a problem line in place of
 * that report.
 */
#include "gdb/block_debug.h"

#include <optional>

#include "emulator/stepped_call.h"
#include "job/conversion_job.h"
#include "gdb/debug_session.h"

namespace gdb {
namespace {

constexpr std::string_view GdbPrefix = "--gdb: ";
constexpr std::string_view Waiting = "waiting for the debugger: ";
constexpr std::string_view Debugger = "gdb-multiarch ";
constexpr std::string_view ReadAtOnce = "-readnow ";
constexpr std::string_view ConnectStart = "-ex 'target remote localhost:";
constexpr std::string_view ConnectEnd = "' ";
constexpr std::string_view NobodyConnected = "no debugger connected within 10 minutes; the block did not run";
constexpr std::string_view SilentDebugger = "the debugger sent nothing for 10 minutes; the run ends";
constexpr std::string_view KilledRun = "the debugger ended the run before the block returned";
constexpr std::string_view ShellSafe =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_./-+:,@%=";

std::string problemLine(std::string_view text) { return std::string(GdbPrefix) + std::string(text); }

// Text made only of ShellSafe characters stays bare; anything else, the empty text included, goes
// into single quotes. A quote inside closes the quoting, adds an escaped quote and opens it again:
// it's becomes 'it'\''s'.
std::string shellWord(std::string_view text) {
    if (!text.empty() && text.find_first_not_of(ShellSafe) == std::string_view::npos) return std::string(text);
    std::string quoted = "'";
    for (const char c : text) {
        if (c == '\'') {
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}

std::optional<std::string> endProblem(ServeEnd end, SessionState state) {
    switch (end) {
        case ServeEnd::NoConnection:
            return problemLine(NobodyConnected);
        case ServeEnd::Silent:
            return problemLine(SilentDebugger);
        case ServeEnd::Over:
        case ServeEnd::Gone:
            break;
    }
    // Over and Gone do not say how the session ended, so its state decides: only a kill is a
    // problem, and nullopt lets the caller go on to the report.
    if (state == SessionState::Killed) return problemLine(KilledRun);
    return std::nullopt;
}

}  // namespace

std::string connectCommand(std::uint16_t port, std::string_view elfPath, TargetPlatform platform) {
    return std::string(Debugger) + std::string(platform == TargetPlatform::MMPlus ? ReadAtOnce : "") +
           std::string(ConnectStart) + std::to_string(port) + std::string(ConnectEnd) + shellWord(elfPath);
}

emulator::RunReport debugFirstRun(ConversionJob& job, const emulator::CallText& call,
                                  std::uint64_t instructionBudget, const DebugOptions& options) {
    emulator::RunReport report;
    const std::optional<emulator::PreparedRun> prepared =
        emulator::prepareFirstRun(job, call, instructionBudget, report);
    if (!prepared) return report;
    emulator::SteppedCall stepped(prepared->call);
    if (!stepped.problem.empty()) {
        report.problems.push_back(problemLine(stepped.problem));
        return report;
    }
    // The port is opened before the command is told, as port 0 has no number to print until the
    // listener has picked one.
    platform::Listener listener = platform::listenOnLoopback(options.port);
    if (!listener.problem.empty()) {
        report.problems.push_back(problemLine(listener.problem));
        return report;
    }
    options.tell(problemLine(std::string(Waiting) + connectCommand(listener.port, options.elfPath, job.platform)));

    DebugSession session(stepped, prepared->codeOffset);
    bool faultTold = false;
    ServeOptions serving;
    serving.idle = options.idle;
    serving.faulted = [&] {
        for (const std::string& line :
             emulator::reportOfFirstRun(job, call, stepped.outcome(), instructionBudget).problems) {
            options.tell(line);
        }
        faultTold = true;
    };
    const ServeEnd end = serveConnection(session, listener, serving);
    if (const std::optional<std::string> problem = endProblem(end, session.state)) {
        report.problems.push_back(*problem);
        return report;
    }
    // Detached, or the debugger went away: the block runs on without it.
    session.runToEnd();
    report = emulator::reportOfFirstRun(job, call, stepped.outcome(), instructionBudget);
    // The callback has already told the fault's lines, while the debugger was still connected; the
    // final report drops its problems so that the user does not read them twice.
    if (faultTold) report.problems.clear();
    return report;
}

}  // namespace gdb
