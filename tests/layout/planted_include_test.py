#!/usr/bin/env python3
"""The include check holds on the real tree and catches an include planted against the order:
one that reaches up, and one into a folder that has no place in it."""
import pathlib
import shutil
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[2]
CHECK = ROOT / "scripts" / "check-includes.py"


def run_check(src):
    return subprocess.run([sys.executable, str(CHECK), str(src)], capture_output=True, text=True)


def planted(tree, relative_file, include_line):
    target = tree / relative_file
    target.write_text(include_line + "\n" + target.read_text())
    return run_check(tree)


def main():
    failures = []
    real = run_check(ROOT / "src")
    if real.returncode != 0:
        failures.append("the tree itself fails:\n" + real.stdout)
    cases = [
        ("elf/elf_file.cpp", '#include "console/scripted_run.h"', "'elf/' includes 'console/'"),
        ("records/hex_word.h", '#include "job/conversion_job.h"', "'records/' includes 'job/'"),
        ("platform/utf8.cpp", '#include "newfolder/thing.h"', "includes 'newfolder/'"),
    ]
    for relative_file, line, expected in cases:
        with tempfile.TemporaryDirectory() as folder:
            tree = pathlib.Path(folder) / "src"
            shutil.copytree(ROOT / "src", tree)
            result = planted(tree, relative_file, line)
            if result.returncode != 1 or expected not in result.stdout or f"{relative_file}:1:" not in result.stdout:
                failures.append(f"planted {line} in {relative_file}: exit {result.returncode}\n{result.stdout}")
    for failure in failures:
        print(failure)
    print(f"include check: {len(cases) + 1 - len(failures)} of {len(cases) + 1} cases hold")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
