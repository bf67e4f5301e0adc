#!/usr/bin/env python3
"""Holds the folders of src/ in their order: a file includes only its own folder and folders
below it. Prints each include that reaches up, with its file and line, and exits 1 if any does.

    scripts/check-includes.py [SRC-FOLDER]
"""
import pathlib
import re
import sys

# Bottom to top. A new folder is added here at the height where everything it includes lies
# below it and everything that includes it lies above.
FOLDER_ORDER = ["platform", "input", "records", "job", "elf", "basic", "callformat", "program", "emulator", "gdb", "console"]

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"/]+)/')


def upward_includes(src):
    height = {folder: index for index, folder in enumerate(FOLDER_ORDER)}
    found = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        folder = path.relative_to(src).parts[0]
        if folder not in height:
            found.append(f"{path}: folder '{folder}' has no place in the order; add it to FOLDER_ORDER")
            continue
        for number, line in enumerate(path.read_text(errors="replace").splitlines(), start=1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = match.group(1)
            if target not in height:
                found.append(f"{path}:{number}: includes '{target}/', which has no place in the order")
            elif height[target] > height[folder]:
                found.append(f"{path}:{number}: '{folder}/' includes '{target}/', which lies above it")
    return found


def main():
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent / "src")
    found = upward_includes(src)
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} include(s) against the order " + " < ".join(FOLDER_ORDER))
        return 1
    print("includes follow the order " + " < ".join(FOLDER_ORDER))
    return 0


if __name__ == "__main__":
    sys.exit(main())
