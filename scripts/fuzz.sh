#!/usr/bin/env bash
# Bounded libFuzzer runs of every fuzz target on its seed corpus: fuzz.sh [SECONDS-EACH]
# Seeds are the bundled examples and the committed fixtures; the working corpus lives in the
# build folder, so the tree is left as it was. Any crash, leak, hang or sanitizer report fails.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
clangxx=$(command -v clang++-14 || command -v clang++)
# ELF2BAS_FUZZ_DIR names another build folder, for runs beside a build/ that is in use.
dir=${ELF2BAS_FUZZ_DIR:-build/fuzz}
mkdir -p "$(dirname "$dir")"
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$clangxx" \
  -DELF2BAS_FUZZ=ON -DELF2BAS_TESTS=OFF -DELF2BAS_BENCH=OFF -DELF2BAS_WERROR=ON >"$dir.configure.log" 2>&1 ||
  { cat "$dir.configure.log"; exit 1; }
cmake --build "$dir" --target fuzz_elf fuzz_callformat

seed() {  # seed TARGET: fills the working corpus of a target from the tree
  local target=$1 corpus="$dir/corpus/$1"
  mkdir -p "$corpus"
  if [[ -d tests/fuzz/seeds/$target ]]; then cp -f tests/fuzz/seeds/"$target"/* "$corpus"/ 2>/dev/null || true; fi
  # The examples share file names across platforms: each copy is named after its path.
  case $target in
    fuzz_elf)
      for elf in $(find examples tests -path tests/fuzz -prune -o -name '*.elf' -size -1024k -print); do cp -f "$elf" "$corpus/${elf//\//_}"; done ;;
    fuzz_callformat)
      for source in $(find examples -name '*.c' -size -64k); do
        { echo "main $(basename "${source%.c}")"; cat "$source"; } >"$corpus/${source//\//_}.seed"
      done ;;
  esac
}

status=0
for target in fuzz_elf fuzz_callformat; do
  seed "$target"
  echo "--- $target for ${seconds}s"
  if ! "$dir/tests/fuzz/$target" "$dir/corpus/$target" -max_total_time="$seconds" -timeout=20 \
      -rss_limit_mb=2048 -malloc_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$dir/$target-" \
      >"$dir/$target.log" 2>&1; then
    status=1
    tail -n 60 "$dir/$target.log"
  fi
  grep -E '^stat::|^Done' "$dir/$target.log" || true
done
exit "$status"
