#!/usr/bin/env bash
# Runs every libFuzzer target of tests/fuzz for SECONDS seconds each (make fuzz SECONDS=N).
# Usage: scripts/fuzz.sh <fuzz build folder> <seconds> [jobs] [target...]
# Up to `jobs` targets run side by side, one core each; with no target named, every target of
# <build>/fuzz_targets.txt runs (one "<target> <timeout in seconds>" per line). Each target
# starts from its seed corpus (tests/fuzz/corpus/<target>, read only) and keeps what it finds
# in <build>/fuzz-corpus/<target>. A crash, a hang (one input over the target's timeout, set
# in tests/fuzz/CMakeLists.txt) or an out-of-memory (over 2 GB) is written to
# <build>/fuzz-findings/<target>/ and fails the run; an input slower than usual but within its
# timeout is no finding (libFuzzer's report of slow inputs starts at the timeout). The figures of each run (executions,
# time, coverage) are in <build>/fuzz-logs/<target>.log and summed up at the end.
set -uo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:?fuzz build folder}
SECONDS_PER_TARGET=${2:-60}
JOBS=${3:-1}
shift 3 2>/dev/null || shift $#
TARGETS=("$@")
declare -A TIMEOUT
while read -r nom limite; do
  [ -n "$nom" ] && TIMEOUT[$nom]=$limite
done < "$BUILD/fuzz_targets.txt"
if [ ${#TARGETS[@]} -eq 0 ]; then
  mapfile -t TARGETS < <(cut -d' ' -f1 "$BUILD/fuzz_targets.txt")
fi

export QT_QPA_PLATFORM=offscreen
# freexl.supp: FreeXL's over-reads stay in the child process that reads an .xls (see the file).
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:suppressions=$PWD/tests/fuzz/freexl.supp}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/fuzz/lsan.supp:print_suppressions=0}

run_one() {
  local t=$1
  local corpus="$BUILD/fuzz-corpus/$t" findings="$BUILD/fuzz-findings/$t" log="$BUILD/fuzz-logs/$t.log"
  mkdir -p "$corpus" "$findings" "$(dirname "$log")"
  "$BUILD/bin/fuzz_$t" -max_total_time="$SECONDS_PER_TARGET" -timeout="${TIMEOUT[$t]}" -report_slow_units="${TIMEOUT[$t]}" -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" "tests/fuzz/corpus/$t" >"$log" 2>&1
  local rc=$?
  echo "$t: exit $rc"
  return $rc
}

# Findings of this run only are counted (older ones stay in the folder until dealt with).
mkdir -p "$BUILD/fuzz-logs"
debut="$BUILD/fuzz-logs/.debut"
touch "$debut"

status=0
running=0
pids=()
for t in "${TARGETS[@]}"; do
  run_one "$t" &
  pids+=($!)
  running=$((running + 1))
  if [ "$running" -ge "$JOBS" ]; then
    wait -n || status=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || status=1
  running=$((running - 1))
done

echo
printf '%-12s %12s %8s %8s %8s %8s  %s\n' target executions exec/s seconds cov ft findings
for t in "${TARGETS[@]}"; do
  log="$BUILD/fuzz-logs/$t.log"
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | tail -1 | grep -o '[0-9]*$')
  speed=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | tail -1 | grep -o '[0-9]*$')
  last=$(grep -E '^#[0-9]+' "$log" | tail -1)
  cov=$(echo "$last" | grep -o 'cov: [0-9]*' | grep -o '[0-9]*')
  ft=$(echo "$last" | grep -o 'ft: [0-9]*' | grep -o '[0-9]*')
  found=$(find "$BUILD/fuzz-findings/$t" -type f -newer "$debut" | wc -l)
  secs=$(grep -o "Done [0-9]* runs in [0-9]* second" "$log" | tail -1 | grep -o "in [0-9]*" | grep -o "[0-9]*")
  printf '%-12s %12s %8s %8s %8s %8s  %s\n' "$t" "${execs:-?}" "${speed:-?}" "${secs:-?}" "${cov:-?}" "${ft:-?}" "$found"
done
exit $status
