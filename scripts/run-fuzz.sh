#!/usr/bin/env bash
# Runs every fuzz harness of a KORVATH_FUZZ build for SECONDS seconds each, as
# many side by side as there are cores (FUZZ_JOBS), each on a fresh copy of
# its seed corpus and with its data tree in a private temporary folder (on
# /dev/shm when there is one: the readers write and rename files on every
# input, which a disk turns into waits). Fails when any harness crashes, leaks, times out (10 s on one input)
# or trips a sanitizer. FUZZ_ARGS adds libFuzzer options (e.g. -runs=1000000).
# Usage: run-fuzz.sh FUZZ_BUILD SECONDS DATA_FOLDER [HARNESS ...]
set -uo pipefail
build=$1
seconds=$2
data=$3
shift 3
here="$(cd "$(dirname "$0")" && pwd)"

harnesses=("$@")
if [ ${#harnesses[@]} -eq 0 ]; then
  for program in "$build"/bin/fuzz_*; do
    [ -x "$program" ] && harnesses+=("$(basename "$program" | sed 's/^fuzz_//')")
  done
fi
if [ ${#harnesses[@]} -eq 0 ]; then
  echo "run-fuzz: no harness in $build/bin" >&2
  exit 1
fi

scratchRoot=/dev/shm
[ -d "$scratchRoot" ] && [ -w "$scratchRoot" ] || scratchRoot=""
# One harness: its result line goes to $work/result, its excerpt of a
# failure to $work/failure.
run_harness() {
  local harness=$1
  local program="$build/bin/fuzz_$harness"
  local work="$build/fuzz-run/$harness"
  rm -rf "$work"
  mkdir -p "$work/artifacts"
  bash "$here/fuzz-seeds.sh" "$harness" "$data" "$work/corpus"
  local scratch
  if [ -n "$scratchRoot" ]; then
    scratch=$(mktemp -d "$scratchRoot/korvath-fuzz-$harness.XXXXXX")
  else
    scratch=$(mktemp -d "$work/tmp.XXXXXX")
  fi

  local start end status
  start=$(date +%s.%N)
  # shellcheck disable=SC2086
  TMPDIR="$scratch" \
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:symbolize=1 \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$work/artifacts/" ${FUZZ_ARGS:-} "$work/corpus" > "$work/log" 2>&1
  status=$?
  end=$(date +%s.%N)
  rm -rf "$scratch"

  local runs rate elapsed result=ok
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log" | tail -n 1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$work/log" | tail -n 1)
  elapsed=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.1f", b - a }')
  if [ "$status" -ne 0 ] || [ -n "$(ls -A "$work/artifacts")" ] ||
     grep -qE 'runtime error:|ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|invariant broken' "$work/log"; then
    result="FAILED (exit $status; log $work/log)"
    grep -E -A 30 'runtime error:|ERROR:|invariant broken|deadly signal|Test unit written' "$work/log" | head -n 60 \
      > "$work/failure"
  fi
  printf '%-20s %10s %8s %10s  %s\n' "$harness" "${runs:--}" "$elapsed" "${rate:--}" "$result" > "$work/result"
}

# Each harness is one process on one core: as many run side by side as
# there are cores (FUZZ_JOBS), each for its full time.
jobs=${FUZZ_JOBS:-$(nproc)}
running=0
for harness in "${harnesses[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n
    running=$((running - 1))
  fi
  run_harness "$harness" &
  running=$((running + 1))
done
wait

failed=()
printf '%-20s %10s %8s %10s  %s\n' harness runs seconds exec/s result
for harness in "${harnesses[@]}"; do
  work="$build/fuzz-run/$harness"
  if [ -f "$work/result" ]; then
    cat "$work/result"
  else
    printf '%-20s %s\n' "$harness" "FAILED (no result)" > "$work/result"
    cat "$work/result"
  fi
  if grep -q FAILED "$work/result"; then
    failed+=("$harness")
    [ -f "$work/failure" ] && cat "$work/failure"
  fi
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "run-fuzz: failed: ${failed[*]}" >&2
  exit 1
fi
