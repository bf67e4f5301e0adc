#!/usr/bin/env bash
# libFuzzer runs of every fuzz target on its seed corpus.
#
#   fuzz.sh [SECONDS-EACH]               bounded runs, one worker each (default 45 s); CI runs these
#   fuzz.sh --campaign SECONDS [WORKERS] a long campaign: each target for SECONDS with libFuzzer's
#                                        -fork=WORKERS (default 8), then its corpus minimised
#
# Seeds are the committed corpus (tests/fuzz/seeds/TARGET), the bundled examples and the small
# fixtures of the tests; the working corpus lives in the build folder, so the tree is left as it
# was. Any crash, leak, hang, sanitizer report or difference fails the run; its input is left as
# build/fuzz/TARGET-crash-* (or -leak-, -timeout-, -oom-).
#
# A long campaign: ten million executions of fuzz_elf take about five minutes on eight workers,
# the call-format targets run far slower (their inputs/s are in each log's status lines).
#   ELF2BAS_FUZZ_TARGETS="fuzz_callformat" scripts/fuzz.sh --campaign 3600 8
# The run prints, per target, the last status line (executions, cov: edges, ft: features) and
# the peak RSS of a worker, and leaves the minimised corpus in build/fuzz/campaign/TARGET-min.
# Commit it as the new seeds with ELF2BAS_FUZZ_KEEP_SEEDS=1 (files over 64 KiB are left out).
# The differential target, fuzz_callformat_diff, runs in a campaign from a build without the
# sanitizers (build/fuzz-plain): a difference needs no sanitizer to show, and fuzz_callformat
# runs the same code under them.
set -euo pipefail
cd "$(dirname "$0")/.."

# The targets, each with its longest input and its dictionary (tests/fuzz/dict/TARGET.dict).
# An ELF file needs no more than its headers, a few sections and names; a C source needs lines
# past the 500 characters of the longest scan; a program needs a few blocks.
declare -A MaxLen=([fuzz_elf]=4096 [fuzz_callformat]=1400 [fuzz_callformat_diff]=1400 [fuzz_program]=2048)
Targets=(fuzz_elf fuzz_callformat fuzz_callformat_diff fuzz_program)
# Targets that share another's seeds.
declare -A SeedsOf=([fuzz_callformat_diff]=fuzz_callformat)

campaign=0
if [[ ${1:-} == --campaign ]]; then
  campaign=1
  seconds=${2:?fuzz.sh --campaign SECONDS [WORKERS]}
  workers=${3:-8}
else
  seconds=${1:-45}
fi
clangxx=$(command -v clang++-14 || command -v clang++)
# ELF2BAS_FUZZ_DIR names another build folder, for runs beside a build/ that is in use.
dir=${ELF2BAS_FUZZ_DIR:-build/fuzz}
mkdir -p "$(dirname "$dir")"

configure() {  # configure FOLDER [CMAKE-ARGS...]: a fuzz build, its log beside it
  local folder=$1
  shift
  cmake -S . -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$clangxx" \
    -DELF2BAS_FUZZ=ON -DELF2BAS_TESTS=OFF -DELF2BAS_BENCH=OFF -DELF2BAS_WERROR=ON "$@" >"$folder.configure.log" 2>&1 ||
    { cat "$folder.configure.log"; exit 1; }
}
configure "$dir"
# fuzz_program comes with the BASIC program reader; a tree without it has three targets.
available=$(cmake --build "$dir" --target help)
wanted=(${ELF2BAS_FUZZ_TARGETS:-${Targets[*]}})
targets=()
for target in "${wanted[@]}"; do
  if grep -qE "^(\.\.\. )?$target(:|$)" <<<"$available"; then targets+=("$target"); fi
done
cmake --build "$dir" --target "${targets[@]}"

binary() {  # binary TARGET: the program that runs it
  if [[ $campaign == 1 && $1 == fuzz_callformat_diff ]]; then
    echo "$dir-plain/tests/fuzz/$1"
  else
    echo "$dir/tests/fuzz/$1"
  fi
}
if [[ $campaign == 1 && " ${targets[*]} " == *" fuzz_callformat_diff "* ]]; then
  configure "$dir-plain" -DELF2BAS_FUZZ_SANITIZE=OFF
  cmake --build "$dir-plain" --target fuzz_callformat_diff
fi

seed() {  # seed TARGET CORPUS: fills a working corpus from the tree
  local target=$1 corpus=$2 seeds=${SeedsOf[$1]:-$1}
  mkdir -p "$corpus"
  if [[ -d tests/fuzz/seeds/$seeds ]]; then cp -f tests/fuzz/seeds/"$seeds"/* "$corpus"/ 2>/dev/null || true; fi
  # The examples share file names across platforms: each copy is named after its path.
  case $seeds in
    fuzz_elf)
      for elf in $(find examples tests -path tests/fuzz -prune -o -name '*.elf' -size -64k -print); do
        cp -f "$elf" "$corpus/${elf//\//_}"
      done ;;
    fuzz_callformat)
      for source in $(find examples -name '*.c' -size -64k); do
        { echo "main $(basename "${source%.c}")"; cat "$source"; } >"$corpus/${source//\//_}.seed"
      done ;;
    fuzz_program)
      for program in $(find tests/examples/expected -name '*.bas' -size -64k); do cp -f "$program" "$corpus/"; done ;;
  esac
}

options() {  # options TARGET: the flags every run of the target takes
  local dict=tests/fuzz/dict/$1.dict
  echo "-max_len=${MaxLen[$1]:-4096} -timeout=20 -rss_limit_mb=2048 -malloc_limit_mb=2048"
  if [[ -f $dict ]]; then echo "-dict=$dict"; fi
}

bounded() {  # bounded TARGET: one worker for the given seconds; 1 on a finding
  local target=$1 corpus="$dir/corpus/$1"
  seed "$target" "$corpus"
  echo "--- $target for ${seconds}s"
  # shellcheck disable=SC2046
  if ! "$(binary "$target")" "$corpus" $(options "$target") -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="$dir/$target-" >"$dir/$target.log" 2>&1; then
    tail -n 60 "$dir/$target.log"
    return 1
  fi
  grep -E '^stat::|^Done' "$dir/$target.log" || true
}

long_run() {  # long_run TARGET: a campaign of one target, its corpus minimised; 1 on a finding
  local target=$1 area="$dir/campaign"
  local corpus="$area/$target" minimised="$area/$target-min" log="$area/$target.log"
  mkdir -p "$area"
  seed "$target" "$corpus"
  echo "--- $target for ${seconds}s on $workers workers"
  local status=0
  # shellcheck disable=SC2046
  /usr/bin/time -v -o "$area/$target.time" "$(binary "$target")" "$corpus" $(options "$target") -fork="$workers" \
    -max_total_time="$seconds" -artifact_prefix="$dir/$target-" >"$log" 2>&1 || status=1
  grep -E '^#[0-9]+: ' "$log" | tail -n 1 || true
  grep -E 'Maximum resident|Elapsed' "$area/$target.time" || true
  if [[ $status == 1 ]]; then
    grep -E -A 30 '^==[0-9]+==|^INFO: log from the inner process' "$log" | tail -n 60
    return 1
  fi
  rm -rf "$minimised" && mkdir -p "$minimised"
  # shellcheck disable=SC2046
  "$(binary "$target")" -merge=1 $(options "$target") "$minimised" "$corpus" >"$area/$target-merge.log" 2>&1
  find "$minimised" -type f -size +64k -delete
  echo "minimised corpus: $(find "$minimised" -type f | wc -l) files, $(du -sh "$minimised" | cut -f1)"
  if [[ ${ELF2BAS_FUZZ_KEEP_SEEDS:-0} == 1 && -z ${SeedsOf[$target]:-} ]]; then
    rm -rf "tests/fuzz/seeds/$target" && cp -r "$minimised" "tests/fuzz/seeds/$target"
  fi
}

status=0
for target in "${targets[@]}"; do
  if [[ $campaign == 1 ]]; then long_run "$target" || status=1; else bounded "$target" || status=1; fi
done
exit "$status"
