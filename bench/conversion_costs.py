#!/usr/bin/env python3
"""What a conversion costs as a build meets it: whole processes of the release binary, side by
side with a tool that does the same work, in one run.

    bench/conversion_costs.py [--before [LABEL=]BINARY]... [--runs N] [--build-dir DIR] [--binary BINARY]

builds the release binary (unless --binary names one) and times, as medians of N runs taken in
turn so that a busy machine slows every column alike:

  - a MERGE of a 16 MiB .text to a file against `xxd -p` of the same bytes, with the peak
    memory of the conversion per .text byte;
  - the bundled MM+ demo (MERGE, CFUNCTION, call-format comments) against `xxd -i` of it;
  - an update of a program of 1,000 blocks, every block stale, and one with nothing to do,
    against the plain JOIN conversion of the same ELF file;
  - --run on the demo against its plain conversion.

With --before BINARY (another build, say of an older commit; LABEL=BINARY names its column) every
elf2bas figure is taken for each binary in the same rounds and shown side by side. Run by hand; the figures depend on the
machine, only the ratios travel.
"""

import argparse
import os
import shutil
import statistics
import struct
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEMO_ELF = os.path.join(ROOT, "examples", "mips", "demo.elf")
DEMO_SOURCE = os.path.join(ROOT, "examples", "mips", "demo.c")
DEMO_CALL = 'Demo(3, [1.5, 0, 0, 0], "hello")'

TEXT_BYTES = 16 * 1024 * 1024
MIPS_TEXT_ADDR = 0x9D000000
ARM_TEXT_ADDR = 0x10000000
FUNCTIONS = 1000
WORDS_PER_FUNCTION = 212  # some 2 KB of BASIC text per block
FRESH_HEADER_WORD = b"\r\n    00000000\r\n"
STALE_HEADER_WORD = b"\r\n    00000001\r\n"

# The targets: (what is measured, what it is measured against, the highest ratio).
TARGETS = {
    "merge": 0.2,
    "merge_memory": 3.0,
    "demo": 1.0,
    "stale_update": 1.5,
    "fresh_update": 1.0,
    "run": 3.0,
}


# --- Inputs -----------------------------------------------------------------------------------

def section_header(name, kind, flags, addr, offset, size, entsize=0):
    return struct.pack("<10I", name, kind, flags, addr, offset, size, 0, 0, 0, entsize)


def elf_file(machine, text, text_addr, symbols):
    """A relocatable-looking ELF-32 file: .text, .shstrtab, .symtab and .strtab, the section
    headers last. symbols: (name, value, size) of global functions in .text."""
    shstrtab = b"\0.text\0.shstrtab\0.symtab\0.strtab\0"
    strtab = bytearray(b"\0")
    symtab = bytearray(16)
    for name, value, size in symbols:
        symtab += struct.pack("<IIIBBH", len(strtab), value, size, 0x12, 0, 1)
        strtab += name.encode() + b"\0"
    parts = [bytes(52), text, shstrtab, bytes(symtab), bytes(strtab)]
    offsets = []
    at = 0
    for part in parts:
        at = (at + 3) & ~3
        offsets.append(at)
        at += len(part)
    shoff = (at + 3) & ~3
    headers = (section_header(0, 0, 0, 0, 0, 0)
               + section_header(1, 1, 6, text_addr, offsets[1], len(text))
               + section_header(7, 3, 0, 0, offsets[2], len(shstrtab))
               + section_header(17, 2, 0, 0, offsets[3], len(symtab), 16)
               + section_header(25, 3, 0, 0, offsets[4], len(strtab)))
    ident = b"\x7fELF\x01\x01\x01" + bytes(9)
    header = ident + struct.pack("<HHIIIIIHHHHHH", 2, machine, 1, 0, 0, shoff, 0, 52, 0, 0, 40, 5, 2)
    out = bytearray()
    for offset, part in zip(offsets, parts):
        out += bytes(offset - len(out)) + (header if offset == 0 else part)
    out += bytes(shoff - len(out)) + headers
    return bytes(out)


def code_like_words(count, calls):
    """Pseudo-random words from a fixed seed; with calls, one in sixteen a MIPS jal into the
    code, which the MM+ conversion rewrites."""
    words = bytearray(count * 4)
    state = 12345
    for index in range(count):
        state = (state * 1664525 + 1013904223) & 0xFFFFFFFF
        word = 0x0F400000 | (state >> 12) if calls and (state & 0xF0) == 0 else state
        struct.pack_into("<I", words, index * 4, word)
    return bytes(words)


class Inputs:
    def __init__(self, folder):
        self.folder = folder
        text = code_like_words(TEXT_BYTES // 4, calls=True)
        self.big_elf = self.write("big.elf", elf_file(8, text, MIPS_TEXT_ADDR, [("main", MIPS_TEXT_ADDR + 0x100, 64)]))
        self.big_text = self.write("big.text", text)
        self.demo_elf = shutil.copy(DEMO_ELF, os.path.join(folder, "demo.elf"))
        shutil.copy(DEMO_SOURCE, os.path.join(folder, "demo.c"))
        block = WORDS_PER_FUNCTION * 4
        symbols = [("function%d" % index, ARM_TEXT_ADDR + index * block + 1, block) for index in range(FUNCTIONS)]
        many_text = code_like_words(FUNCTIONS * WORDS_PER_FUNCTION, calls=False)
        self.many_elf = self.write("many.elf", elf_file(40, many_text, ARM_TEXT_ADDR, symbols))
        self.program = os.path.join(folder, "program.bas")
        self.plain_join = os.path.join(folder, "plain.bas")

    def write(self, name, data):
        path = os.path.join(self.folder, name)
        with open(path, "wb") as out:
            out.write(data)
        return path

    def output(self, name):
        return os.path.join(self.folder, name)


def stale_program(binary, inputs):
    """Every block of the JOIN conversion below two lines of BASIC, each with its header word
    out of date."""
    subprocess.run([binary, "-j", "--no-clipboard", "-o", inputs.plain_join, inputs.many_elf],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with open(inputs.plain_join, "rb") as text:
        blocks = text.read()
    blocks = blocks[blocks.index(b"\r\n") + 2:]
    return b'10 PRINT "many functions"\r\n20 END\r\n' + blocks.replace(FRESH_HEADER_WORD, STALE_HEADER_WORD)


# --- Timing -----------------------------------------------------------------------------------

class Command:
    """One command line, its standard output to a file or nowhere, and what runs before it
    untimed. Each run gives its wall time and its peak resident memory."""

    def __init__(self, argv, stdout=os.devnull, before=None, expect=0):
        self.argv = argv
        self.stdout = stdout
        self.before = before
        self.expect = expect
        self.times = []
        self.peaks = []

    def measure_peak(self, runs):
        """Peak memory through GNU time, whose own small process starts the command: a child of
        this interpreter would count the interpreter's pages as its own until it is replaced."""
        time_program = shutil.which("time") or "/usr/bin/time"
        with tempfile.NamedTemporaryFile("r", suffix=".peak") as report:
            for _ in range(runs):
                if self.before:
                    self.before()
                subprocess.run([time_program, "-f", "%M", "-o", report.name] + self.argv, check=True,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                report.seek(0)
                self.peaks.append(int(report.read().split()[-1]) * 1024)  # kilobytes

    def run_once(self):
        if self.before:
            self.before()
        quiet = os.open(os.devnull, os.O_WRONLY)
        # What the commands before have written reaches the disk first, so that no flush of this
        # one waits for their bytes.
        os.sync()
        start = time.perf_counter()
        # Emptying the output of the run before is part of this one, as it is for `xxd > out` in
        # a build; elf2bas, likewise, lets go of the file it replaces.
        out = os.open(self.stdout, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)
        pid = os.posix_spawn(self.argv[0], self.argv, os.environ,
                             file_actions=[(os.POSIX_SPAWN_DUP2, out, 1), (os.POSIX_SPAWN_DUP2, quiet, 2)])
        _, status = os.waitpid(pid, 0)
        elapsed = time.perf_counter() - start
        os.close(out)
        os.close(quiet)
        code = os.waitstatus_to_exitcode(status)
        if code != self.expect:
            sys.exit("%s: exit code %d, not %d" % (" ".join(self.argv), code, self.expect))
        self.times.append(elapsed)

    def median_time(self):
        return statistics.median(self.times)

    def median_peak(self):
        return statistics.median(self.peaks)


def measure(commands, runs):
    """Every command once per round, each round in a new order, after one untimed round that
    brings the files into the page cache."""
    for command in commands:
        command.run_once()
        command.times.clear()
    for round_number in range(runs):
        shift = round_number % len(commands)
        for command in commands[shift:] + commands[:shift]:
            command.run_once()


# --- The cases --------------------------------------------------------------------------------

def elf2bas_cases(binary, inputs, label, stale):
    out = inputs.output
    program = inputs.program

    def write_stale():
        with open(program, "wb") as text:
            text.write(stale)

    fresh_program = inputs.output("fresh-%s.bas" % label)
    with open(fresh_program, "wb") as text:
        text.write(stale)
    subprocess.run([binary, "-j", "-u", fresh_program, inputs.many_elf], check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    demo = [binary, "-m", "Demo", "-f"]
    cases = {
        "merge": Command([binary, "-m", "Bench", "-f", "--no-clipboard", "-o", out("big-%s.bas" % label), inputs.big_elf]),
        "demo": Command(demo + ["-c", "--no-clipboard", "-o", out("demo-%s.bas" % label), inputs.demo_elf]),
        "demo_plain": Command(demo + ["--no-clipboard", "-o", out("demo-plain-%s.bas" % label), inputs.demo_elf]),
        "run": Command(demo + ["--run", DEMO_CALL, inputs.demo_elf]),
        "join": Command([binary, "-j", "--no-clipboard", "-o", out("join-%s.bas" % label), inputs.many_elf]),
        "stale_update": Command([binary, "-j", "-u", program, inputs.many_elf], before=write_stale),
        "fresh_update": Command([binary, "-j", "-u", fresh_program, inputs.many_elf]),
    }
    if not runs_blocks(binary):
        del cases["run"]
    return cases


def runs_blocks(binary):
    """An older build, or one without the emulator library, has no --run."""
    help_text = subprocess.run([binary, "--help"], capture_output=True, text=True).stdout
    probe = subprocess.run([binary, "-m", "Demo", "-f", "--run", DEMO_CALL, DEMO_ELF], capture_output=True)
    return "--run" in help_text and probe.returncode == 0


def peer_cases(inputs):
    xxd = shutil.which("xxd")
    if xxd is None:
        sys.exit("xxd is needed (Debian: xxd, or vim-common)")
    return {
        "xxd_p": Command([xxd, "-p", inputs.big_text], stdout=inputs.output("big.xxd")),
        "xxd_i": Command([xxd, "-i", inputs.demo_elf], stdout=inputs.output("demo.xxd")),
    }


# --- Report -----------------------------------------------------------------------------------

ROWS = [
    # name, what, the case timed, the case it is compared with, the target's key
    ("16 MiB MERGE", "merge", "xxd_p", "merge"),
    ("demo, MERGE -f -c", "demo", "xxd_i", "demo"),
    ("1,000 blocks, all stale, -u", "stale_update", "join", "stale_update"),
    ("1,000 blocks, up to date, -u", "fresh_update", "join", "fresh_update"),
    ("demo, --run", "run", "demo_plain", "run"),
]


def milliseconds(seconds):
    return "%8.1f ms" % (seconds * 1000)


def verdict(ratio, target):
    return "met" if ratio <= target else "MISSED"


def report(columns, peers, runs):
    names = list(columns)
    print("medians of %d runs; ratio = elf2bas time / time of what it is compared with" % runs)
    print()
    header = "%-30s" % "" + "".join("%12s %8s" % (name, "ratio") for name in names) + "   target"
    print(header)

    def time_of(cases, key):
        return peers[key] if key in peers else cases[key]

    for title, timed, against, target_key in ROWS:
        line = "%-30s" % title
        verdicts = []
        for name in names:
            cases = columns[name]
            if timed not in cases:
                line += "%12s %8s" % ("-", "-")
                verdicts.append("not in this build")
                continue
            ratio = cases[timed].median_time() / time_of(cases, against).median_time()
            line += "%12s %7.2fx" % (milliseconds(cases[timed].median_time()).strip(), ratio)
            verdicts.append(verdict(ratio, TARGETS[target_key]))
        print(line + "   <= %.1fx against %s: %s" % (TARGETS[target_key], against, ", ".join(verdicts)))
    line = "%-30s" % "16 MiB MERGE, peak memory"
    verdicts = []
    for name in names:
        peak = columns[name]["merge"].median_peak()
        per_byte = peak / TEXT_BYTES
        line += "%12s %6.2fB/B" % ("%.1f MiB" % (peak / 2**20), per_byte)
        verdicts.append(verdict(per_byte, TARGETS["merge_memory"]))
    print(line + "   <= %.1f bytes per .text byte: %s" % (TARGETS["merge_memory"], ", ".join(verdicts)))
    print()
    print("compared with: " + ", ".join("%s %s" % (key, milliseconds(command.median_time()).strip())
                                        for key, command in sorted(peers.items())) +
          ", plain JOIN " + ", ".join("%s %s" % (name, milliseconds(columns[name]["join"].median_time()).strip())
                                       for name in names) +
          ", demo without comments " + ", ".join("%s %s" % (name, milliseconds(columns[name]["demo_plain"].median_time()).strip())
                                                  for name in names))


def build_release(build_dir):
    subprocess.run(["cmake", "-S", ROOT, "-B", build_dir, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release",
                    "-DELF2BAS_TESTS=OFF", "-DELF2BAS_BENCH=OFF"], check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", build_dir, "--target", "elf2bas", "-j", "4"], check=True,
                   stdout=subprocess.DEVNULL)
    return os.path.join(build_dir, "elf2bas")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--runs", type=int, default=15, help="timed runs of each command (default 15)")
    parser.add_argument("--build-dir", default=os.path.join(ROOT, "build", "bench-release"),
                        help="where the release binary is built (default build/bench-release)")
    parser.add_argument("--binary", help="an elf2bas binary to time instead of building one")
    parser.add_argument("--before", action="append", default=[], metavar="[LABEL=]BINARY",
                        help="another elf2bas binary, timed side by side (LABEL names its column, "
                             "'before' by default); may be given more than once")
    options = parser.parse_args()

    binary = os.path.abspath(options.binary) if options.binary else build_release(options.build_dir)
    binaries = {}
    for other in options.before:
        label, _, path = other.rpartition("=") if "=" in other else ("before", "", other)
        binaries[label] = os.path.abspath(path)
    binaries["now"] = binary
    with tempfile.TemporaryDirectory(prefix="elf2bas-costs-", dir=os.environ.get("TMPDIR", "/var/tmp")) as folder:
        inputs = Inputs(folder)
        stale = stale_program(binary, inputs)
        columns = {name: elf2bas_cases(path, inputs, name, stale) for name, path in binaries.items()}
        peers = peer_cases(inputs)
        commands = list(peers.values()) + [command for cases in columns.values() for command in cases.values()]
        measure(commands, options.runs)
        for cases in columns.values():
            cases["merge"].measure_peak(3)
        report(columns, peers, options.runs)


if __name__ == "__main__":
    main()
