#!/usr/bin/env bash
# Every fuzz target for a long run, several at once: FUZZ_RUNS executions each (10 million),
# or FUZZ_SECONDS seconds each when that is set. FUZZ_JOBS targets run side by side (default:
# all of them, at most as many as there are cores). New inputs go to BUILD/corpus-long-NAME (kept
# between runs, so a second run goes on where the first stopped); an input that fails is kept as
# BUILD/crashes/NAME-* and the run fails. Ends with a table: executions, seconds, executions a
# second, peak memory, result.
#
# Usage: tests/fuzz/run_long.sh BUILD   (BUILD holds the fuzz targets, e.g. build/fuzz)
set -u
build=${1:?usage: run_long.sh BUILD}
here=$(cd "$(dirname "$0")" && pwd)
bin="$build/tests/fuzz"
runs=${FUZZ_RUNS:-10000000}
seconds=${FUZZ_SECONDS:-}
targets=$(ls "$bin" | grep '_fuzz$' | sort)
[ -n "$targets" ] || { echo "run_long.sh: no fuzz targets in $bin" >&2; exit 2; }
count=$(echo "$targets" | wc -l)
cores=$(nproc)
jobs=${FUZZ_JOBS:-$([ "$count" -lt "$cores" ] && echo "$count" || echo "$cores")}
logs="$build/fuzz-long-logs"
mkdir -p "$logs" "$build/crashes"
if [ -n "$seconds" ]; then
  limit="-max_total_time=$seconds"
  echo "fuzz-long: $count targets, $seconds s each, $jobs at once"
else
  limit="-runs=$runs"
  echo "fuzz-long: $count targets, $runs executions each, $jobs at once"
fi

one() {
  name=$1
  base=${name%_fuzz}
  work="$build/corpus-long-$base"
  mkdir -p "$work"
  seeds="$here/corpus/$base"
  [ -d "$seeds" ] || seeds=""
  start=$(date +%s)
  # shellcheck disable=SC2086
  "$bin/$name" $limit -print_final_stats=1 -artifact_prefix="$build/crashes/$base-" \
    "$work" $seeds > "$logs/$base.log" 2>&1
  status=$?
  echo "$status $(( $(date +%s) - start ))" > "$logs/$base.status"
}

for name in $targets; do echo "$name"; done | {
  running=0
  while read -r name; do
    one "$name" &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then wait -n 2>/dev/null || wait; running=$((running - 1)); fi
  done
  wait
}

failed=0
printf '%-22s %12s %8s %10s %9s  %s\n' target executions seconds "exec/s" "peak MB" result
for name in $targets; do
  base=${name%_fuzz}
  read -r status took < "$logs/$base.status"
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$logs/$base.log")
  rss=$(sed -n 's/^stat::peak_rss_mb: *//p' "$logs/$base.log")
  rate=$(awk -v e="${execs:-0}" -v s="$took" 'BEGIN { printf "%d", (s > 0) ? e / s : 0 }')
  result=ok
  if [ "$status" -ne 0 ]; then result="FAILED (see $logs/$base.log)"; failed=1; fi
  printf '%-22s %12s %8s %10s %9s  %s\n' "$base" "${execs:-?}" "$took" "$rate" "${rss:-?}" "$result"
done
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
exit $failed
