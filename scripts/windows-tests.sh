#!/usr/bin/env bash
# Cross-builds elf2bas.exe and its test programs with mingw-w64 and runs the tests under wine:
#   scripts/windows-tests.sh [BUILD-DIR]        (default build/windows-tests)
# Headless and hermetic: a throwaway wine prefix and a private virtual display (so a run on a
# desktop leaves the user's clipboard alone), every wine run bounded in time.
# Exits non-zero when the build fails or any test fails.
set -euo pipefail
cd "$(dirname "$0")/.."

dir=${1:-build/windows-tests}
jobs=$(nproc 2>/dev/null || echo 2)
per_program_seconds=${WINE_TEST_SECONDS:-300}

find_wine() {  # the 64-bit loader; Debian keeps it off PATH
  local candidate
  for candidate in "$(command -v wine64 || true)" /usr/lib/wine/wine64 "$(command -v wine || true)"; do
    if [[ -n $candidate && -x $candidate ]]; then
      echo "$candidate"
      return 0
    fi
  done
  return 1
}

wine=$(find_wine) || { echo "wine not found"; exit 1; }
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)

logs="$dir/logs"  # inside the build folder, so that nothing lands in the tree
mkdir -p "$logs"
cmake -S . -B "$dir" -G Ninja --toolchain cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release \
  -DELF2BAS_WERROR=ON -DELF2BAS_BENCH=OFF >"$logs/configure.log" 2>&1 ||
  { cat "$logs/configure.log"; exit 1; }
cmake --build "$dir" -j "$jobs"

prefix=$(mktemp -d "${TMPDIR:-/tmp}/elf2bas-wine.XXXXXX")
xvfb_pid=
cleanup() {
  WINEPREFIX=$prefix timeout 30 "$wineserver" -k >/dev/null 2>&1 || true
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$prefix"
}
trap cleanup EXIT
unset DISPLAY WAYLAND_DISPLAY
export WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

# Wine draws a console only in a window (or a terminal): a private virtual display lets the
# console tests run; without one they are skipped.
if command -v Xvfb >/dev/null; then
  Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$prefix/display" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [[ -s $prefix/display ]] && break; sleep 0.1; done
  if [[ -s $prefix/display ]]; then
    export DISPLAY=:$(head -n 1 "$prefix/display")
  else
    echo "Xvfb did not start: console tests will be skipped"
  fi
else
  echo "Xvfb not found: console tests will be skipped"
fi

echo "--- preparing a wine prefix"
timeout 300 "$wine" wineboot -i >"$logs/wineboot.log" 2>&1 || { cat "$logs/wineboot.log"; exit 1; }

passed=0
failed=0
broken=()

run_suite() {  # run_suite NAME COMMAND...: one GoogleTest program, its counts added to the totals
  local name=$1 log="$logs/$1.log" status=0 ok bad
  shift
  echo "--- $name"
  timeout "$per_program_seconds" "$@" --gtest_color=no >"$log" 2>&1 || status=$?
  # Wine's own server can go away under load before the program has run a test; that is no
  # result of the program, which runs once more.
  if ((status != 0)) && grep -q '^wine client error' "$log" && ! grep -q '^\[==========\]' "$log"; then
    echo "$name: the wine server went away before a test ran; once more"
    status=0
    timeout "$per_program_seconds" "$@" --gtest_color=no >"$log" 2>&1 || status=$?
  fi
  ok=$(sed -nE 's/^\[  PASSED  \] ([0-9]+) tests?.*/\1/p' "$log" | tail -n 1)
  bad=$(sed -nE 's/^\[  FAILED  \] ([0-9]+) tests?, listed below.*/\1/p' "$log" | tail -n 1)
  passed=$((passed + ${ok:-0}))
  failed=$((failed + ${bad:-0}))
  if ((status == 0)) && [[ -n $ok ]]; then
    tail -n 1 "$log"
    return 0
  fi
  broken+=("$name")
  if ((status == 124)); then echo "$name: no end within ${per_program_seconds}s"; fi
  grep -E '^\[  FAILED  \]|Failure' "$log" | head -n 40 || true
  tail -n 20 "$log"
  if [[ -z $bad ]]; then failed=$((failed + 1)); fi
}

shopt -s nullglob
programs=("$dir"/tests/*_tests.exe)
if ((${#programs[@]} == 0)); then
  echo "no test programs were built"
  exit 1
fi
for program in "${programs[@]}"; do
  run_suite "$(basename "$program" .exe)" "$wine" "$program"
done

# The .zip that cpack makes of the Windows build: elf2bas.exe, the README, the licence and the
# kit, in one folder; the program unpacked from it runs.
zip_package() {
  local folder="$dir/package" listing="$logs/zip-listing.log" top file
  rm -rf "$folder"
  cpack -G ZIP -B "$folder" --config "$dir/CPackConfig.cmake" >"$logs/zip-package.log" 2>&1 ||
    { cat "$logs/zip-package.log"; return 1; }
  local archive
  archive=$(realpath "$folder"/*.zip)
  top=$(basename "$archive" .zip)
  (cd "$folder" && cmake -E tar tf "$archive") >"$listing" || return 1
  for file in elf2bas.exe README.md LICENSE share/elf2bas/toolchains/cmm2.cmake \
    share/elf2bas/toolchains/mmplus.cmake share/elf2bas/ld/cmm2.ld share/elf2bas/ld/mmplus.ld \
    share/elf2bas/cmake/elf2bas-config.cmake share/elf2bas/starter/CMakeLists.txt; do
    grep -qxF "$top/$file" "$listing" || { echo "the .zip lacks $top/$file"; return 1; }
  done
  (cd "$folder" && cmake -E tar xf "$archive") || return 1
  local version
  version=$(timeout 60 "$wine" "$folder/$top/elf2bas.exe" --version | tr -d '\r') || return 1
  [[ $version == "elf2bas $(sed -nE 's/^project\(elf2bas VERSION ([0-9.]+).*/\1/p' CMakeLists.txt)" ]] ||
    { echo "elf2bas.exe from the .zip says '$version'"; return 1; }
  echo "the .zip holds $(wc -l <"$listing") entries; its elf2bas.exe says $version"
}
echo "--- zip package"
if zip_package; then
  passed=$((passed + 1))
else
  failed=$((failed + 1))
  broken+=("zip package")
fi

# The dialogue of elf2bas.exe under wine in a pseudo-terminal, driven by a test program of this
# machine's own build, kept in a folder inside the cross build's.
host="$dir/host"
cmake -S . -B "$host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DELF2BAS_WERROR=ON -DELF2BAS_BENCH=OFF \
  >"$logs/host-configure.log" 2>&1 || { cat "$logs/host-configure.log"; exit 1; }
cmake --build "$host" -j "$jobs" --target wine_tests
export ELF2BAS_WINDOWS_BUILD ELF2BAS_WINE=$wine
ELF2BAS_WINDOWS_BUILD=$(realpath "$dir")
run_suite wine_tests "$host/tests/wine_tests"

echo
echo "windows: $passed tests passed, $failed failed"
if ((${#broken[@]})); then
  printf 'failed under wine: %s\n' "${broken[@]}"
  exit 1
fi
