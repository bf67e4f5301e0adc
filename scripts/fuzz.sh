#!/usr/bin/env bash
# libFuzzer runs of every fuzz target on its seed corpus.
#
#   fuzz.sh [SECONDS-EACH]               bounded runs, one worker each (default 45 s); CI runs these
#   fuzz.sh --campaign SECONDS [WORKERS] a long campaign: each target for SECONDS on WORKERS
#                                        libFuzzer workers (-jobs, default 8), then its corpus minimised
#
# Seeds are the committed corpus (tests/fuzz/seeds/TARGET), the bundled examples and the small
# fixtures of the tests; the working corpus lives in the build folder, so the tree is left as it
# was. Any crash, leak, hang, sanitizer report or difference fails the run; its input is left as
# build/fuzz/TARGET-crash-* (or -leak-, -timeout-, -oom-; build/fuzz/campaign/TARGET-* in a campaign).
#
# Ten million executions per target take, on eight workers of this machine (inputs/s a worker
# in brackets, with other builds beside): fuzz_elf some 15 minutes (1,500-2,000), fuzz_program
# some 25 (some 1,000), fuzz_callformat some 50 (some 420), fuzz_callformat_diff some 15 on
# ten workers (some 1,400 without the sanitizers). One target at a time, for example:
#   ELF2BAS_FUZZ_TARGETS=fuzz_callformat scripts/fuzz.sh --campaign 3000 8
# Without ELF2BAS_FUZZ_TARGETS every target runs in turn. The run prints, per target, the
# executions of all workers, the peak RSS of a worker and each worker's last status line (cov:
# edges, ft: features); the workers' logs are in build/fuzz/campaign/TARGET-logs, the minimised
# corpus in build/fuzz/campaign/TARGET-min. ELF2BAS_FUZZ_KEEP_SEEDS=1 makes that corpus the new
# seeds in tests/fuzz/seeds (files over 64 KiB are left out).
# The differential target, fuzz_callformat_diff, runs in a campaign from a build without the
# sanitizers (build/fuzz-plain): a difference needs no sanitizer to show, and fuzz_callformat
# runs the same code under them.
set -euo pipefail
shopt -s extglob
cd "$(dirname "$0")/.."

# The targets, each with its longest input and its dictionary (tests/fuzz/dict/TARGET.dict).
# An ELF file needs no more than its headers, a few sections and names; a C source needs lines
# past the 500 characters of the longest scan; a program needs a few blocks; a call or a line
# table of a small block fits a kilobyte; a debugger's session of a few dozen packets two; a
# number's text needs room past the 800 digits that the reader keeps.
declare -A MaxLen=([fuzz_elf]=4096 [fuzz_callformat]=1400 [fuzz_callformat_diff]=1400 [fuzz_program]=2048
  [fuzz_run]=1024 [fuzz_gdb]=2048 [fuzz_format]=2048)
Targets=(fuzz_elf fuzz_callformat fuzz_callformat_diff fuzz_program fuzz_run fuzz_gdb fuzz_format)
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
# fuzz_program comes with the BASIC program reader, fuzz_gdb with the emulator; a target that
# the build lacks is left out.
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

options() {  # options TARGET [ROOT]: the flags every run of the target takes
  local dict=${2:-.}/tests/fuzz/dict/$1.dict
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

summarise() {  # summarise LOGS: executions of all workers, the best coverage, the peak RSS of a worker
  local logs=$1
  local runs rss
  runs=$(grep -h '^stat::number_of_executed_units' "$logs"/fuzz-*.log | awk '{s += $2} END {print s + 0}')
  rss=$(grep -h '^stat::peak_rss_mb' "$logs"/fuzz-*.log | awk '$2 > m {m = $2} END {print m + 0}')
  echo "executions: $runs on $(ls "$logs"/fuzz-*.log | wc -l) workers, peak RSS of a worker: ${rss} MB"
  for log in "$logs"/fuzz-*.log; do grep -E '^#[0-9]+.*cov:' "$log" | tail -n 1; done
}

long_run() {  # long_run TARGET: a campaign of one target, its corpus minimised; 1 on a finding
  local target=$1 area="$PWD/$dir/campaign"
  local corpus="$area/$target" minimised="$area/$target-min" logs="$area/$target-logs"
  local program root=$PWD
  program=$(realpath "$(binary "$target")")
  rm -rf "$logs" && mkdir -p "$logs"
  seed "$target" "$corpus"
  echo "--- $target for ${seconds}s on $workers workers"
  local status=0
  # Long-lived workers on one shared corpus: libFuzzer's -fork restarts its workers every few
  # seconds early on, which costs the slower targets two thirds of their inputs.
  # shellcheck disable=SC2046
  (cd "$logs" && "$program" "$corpus" $(options "$target" "$root") -jobs="$workers" -workers="$workers" \
    -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$area/$target-" >/dev/null 2>&1) || status=1
  summarise "$logs"
  if [[ $status == 1 ]] || compgen -G "$area/$target-@(crash|leak|timeout|oom)-*" >/dev/null; then
    grep -h -E -A 30 '^==[0-9]+==' "$logs"/fuzz-*.log | head -n 60
    return 1
  fi
  # The seeds stay as they are, under their names; the merge adds what covers more. What the
  # tree provides anyway (the examples and fixtures) is left out again.
  local tree="$area/$target-tree"
  rm -rf "$minimised" "$tree" && seed "$target" "$minimised" && seed "$target" "$tree"
  # Counters left out: the fewest files that reach every edge, so the seeds stay small.
  # shellcheck disable=SC2046
  "$program" -merge=1 -use_counters=0 $(options "$target") "$minimised" "$corpus" >"$area/$target-merge.log" 2>&1
  for file in "$tree"/*; do
    if [[ ! -e tests/fuzz/seeds/${SeedsOf[$target]:-$target}/${file##*/} ]]; then rm -f "$minimised/${file##*/}"; fi
  done
  find "$minimised" -type f -size +64k -delete
  echo "minimised corpus: $(find "$minimised" -type f | wc -l) files, $(du -sb "$minimised" | cut -f1) bytes"
  if [[ ${ELF2BAS_FUZZ_KEEP_SEEDS:-0} == 1 && -z ${SeedsOf[$target]:-} ]]; then
    rm -rf "tests/fuzz/seeds/$target" && cp -r "$minimised" "tests/fuzz/seeds/$target"
  fi
}

status=0
if [[ $campaign == 1 ]]; then
  for target in "${targets[@]}"; do long_run "$target" || status=1; done
  exit "$status"
fi
# The bounded runs go side by side, each with one worker: the stage takes one run's time, not
# the sum of them; each run's report is printed whole, in the order of the targets.
pids=()
for target in "${targets[@]}"; do
  bounded "$target" >"$dir/$target.report" 2>&1 &
  pids+=($!)
done
for index in "${!targets[@]}"; do
  wait "${pids[$index]}" || status=1
  cat "$dir/${targets[$index]}.report"
done
exit "$status"
