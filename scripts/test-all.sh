#!/usr/bin/env bash
# Builds and runs every test of elf2bas: the release build with warnings as errors, the same
# suite under AddressSanitizer and UndefinedBehaviorSanitizer, bounded fuzzing runs, and the
# Windows build under wine. Stages whose tools are missing are skipped with a note.
# FUZZ_SECONDS sets each fuzz target's time (default 45).
set -uo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc 2>/dev/null || echo 2)
passed=0
failed=0
failures=()
missing=()  # what was left out or skipped, one line each, for the summary

count_ctest() {  # adds the counts of a ctest log to the totals
  local log=$1 line total bad
  line=$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$log" | tail -n 1)
  if [[ -z $line ]]; then return 1; fi
  total=$(sed -E 's/.*out of ([0-9]+).*/\1/' <<<"$line")
  bad=$(sed -E 's/.*passed, ([0-9]+) tests failed.*/\1/' <<<"$line")
  passed=$((passed + total - bad))
  failed=$((failed + bad))
}

note_left_out() {  # note_left_out STAGE DIR: what a stage's build left out and its run skipped
  local stage=$1 dir=$2 skipped
  if grep -q 'the emulation tests are not built' "$dir.configure.log"; then
    missing+=("$stage: the emulation tests are not built (they need Unicorn, libunicorn-dev)")
  fi
  # The wine tests, and the test of a build without the emulator, skip here by design: the
  # Windows stage runs them against its own build.
  skipped=$(grep -E '^[[:space:]]*[0-9]+ - .*\(Skipped\)' "$dir.ctest.log" | grep -vcE 'Wine|NotInThisBuild' || true)
  if ((skipped == 1)); then
    missing+=("$stage: 1 test skipped (it needs the cross compilers or an X server; ctest's lines name it)")
  elif ((skipped)); then
    missing+=("$stage: $skipped tests skipped (they need the cross compilers or an X server; ctest's lines name them)")
  fi
}

windows_tests() {  # the Windows build under wine, its counts added to the totals
  local log=build/windows-tests.log line
  bash scripts/windows-tests.sh 2>&1 | tee "$log"
  local status=${PIPESTATUS[0]}
  line=$(grep -E '^windows: [0-9]+ tests passed, [0-9]+ failed' "$log" | tail -n 1)
  if [[ -n $line ]]; then
    passed=$((passed + $(sed -E 's/^windows: ([0-9]+).*/\1/' <<<"$line")))
    failed=$((failed + $(sed -E 's/.*passed, ([0-9]+) failed.*/\1/' <<<"$line")))
  fi
  return "$status"
}

stage() {  # stage NAME COMMAND...: runs a stage, records its failure
  local name=$1
  shift
  echo "=== $name"
  if ! "$@"; then
    failures+=("$name")
    echo "=== $name FAILED"
  fi
}

build_and_test() {  # build_and_test DIR CMAKE-ARGS...
  local dir=$1
  shift
  cmake -S . -B "$dir" -G Ninja -DELF2BAS_WERROR=ON "$@" >"$dir.configure.log" 2>&1 ||
    { cat "$dir.configure.log"; return 1; }
  cmake --build "$dir" -j "$jobs" || return 1
  local log="$dir.ctest.log"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" 2>&1 | tee "$log"
  local status=${PIPESTATUS[0]}
  count_ctest "$log" || { echo "no test results in $log"; return 1; }
  note_left_out "$(basename "$dir")" "$dir"
  return "$status"
}

mkdir -p build
stage "release build and tests" build_and_test build/release -DCMAKE_BUILD_TYPE=Release

if command -v clang++-14 >/dev/null || command -v clang++ >/dev/null; then
  clangxx=$(command -v clang++-14 || command -v clang++)
  stage "sanitizer build and tests" build_and_test build/sanitize -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_COMPILER="$clangxx" -DELF2BAS_SANITIZE=ON -DELF2BAS_BENCH=OFF
  if [[ -x scripts/fuzz.sh ]]; then
    stage "bounded fuzzing" bash scripts/fuzz.sh "${FUZZ_SECONDS:-45}"
  fi
else
  echo "=== clang++ not found: sanitizer and fuzzing stages skipped"
  missing+=("2 stages skipped: sanitizers and fuzzing (they need clang-14, lld-14, libclang-rt-14-dev)")
fi

if [[ -x scripts/windows-tests.sh ]] && command -v x86_64-w64-mingw32-g++-posix >/dev/null &&
  { command -v wine64 >/dev/null || [[ -x /usr/lib/wine/wine64 ]]; }; then
  stage "windows build and tests under wine" windows_tests
else
  echo "=== mingw-w64 or wine not found: Windows stage skipped"
  missing+=("1 stage skipped: Windows under wine (it needs g++-mingw-w64-x86-64-posix, wine, wine64)")
fi

echo
if ((${#failures[@]})); then
  printf 'failed stage: %s\n' "${failures[@]}"
  ((failed == 0)) && failed=1
fi
if ((${#missing[@]})); then
  echo "left out or skipped:"
  printf '  %s\n' "${missing[@]}"
  echo "  as root, 'bash .ci/run' installs every tool they need and runs all of this again"
fi
echo "total: $passed passed, $failed failed"
((${#failures[@]} == 0))
