#!/bin/sh
# Runs the libFuzzer harnesses of the fuzz build, each for SECONDS seconds (default 30),
# one after the other, and prints per harness the executions, the time and the result.
#
#   cmake --preset fuzz && cmake --build --preset fuzz -j2 && tools/run_fuzz.sh [SECONDS] [NAME...]
#
# NAME is a harness without its "fuzz_" prefix (star_catalogue, city_file ...); without
# names every harness runs. Each one starts from its committed seeds in
# tests/fuzz/corpus/NAME and keeps what it learns in build/fuzz/corpus/NAME (the
# committed seeds are never changed). A crash, a sanitizer report, a hang of more than 10
# seconds on one input or a memory blow-up is a finding: the input that shows it is kept
# as build/fuzz/findings/NAME-*, and the script exits with status 1.
set -u
cd "$(dirname "$0")/.."
seconds=${1:-30}
[ $# -gt 0 ] && shift
bin=${VESPRA_FUZZ_BIN:-build/fuzz/tests/fuzz}
if [ $# -gt 0 ]; then
  names="$*"
else
  names=$(ls tests/fuzz/fuzz_*.cpp | sed 's|.*/fuzz_||; s|\.cpp$||')
fi
mkdir -p build/fuzz/findings build/fuzz/logs
failed=0
for name in $names; do
  program="$bin/fuzz_$name"
  if [ ! -x "$program" ]; then
    echo "fuzz_$name: not built (cmake --build --preset fuzz)" >&2
    failed=1
    continue
  fi
  work="build/fuzz/corpus/$name"
  mkdir -p "$work"
  log="build/fuzz/logs/$name.log"
  start=$(date +%s)
  "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="build/fuzz/findings/$name-" "$work" "tests/fuzz/corpus/$name" >"$log" 2>&1
  status=$?
  elapsed=$(( $(date +%s) - start ))
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  if [ "$status" -eq 0 ]; then
    result="no findings"
  else
    result="FINDING (exit $status, see $log)"
    failed=1
  fi
  echo "fuzz_$name: ${runs:-?} executions in ${elapsed} s: $result"
done
exit $failed
