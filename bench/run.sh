#!/usr/bin/env bash
# Runs every benchmark program of a build (default build/release) and prints their tables.
# Usage: bench/run.sh [BUILD_DIR] [extra Google Benchmark flags...]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/release}"
shift || true
if [ ! -d "$build/bench" ]; then
  echo "bench: no benchmarks in $build (build it first: make release)" >&2
  exit 1
fi
# Off-screen and silent: a benchmark needs neither a display nor a sound card.
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
status=0
while IFS= read -r program; do
  echo "== ${program#"$build"/}"
  "$program" "$@" || status=1
done < <(find "$build/bench" -name CMakeFiles -prune -o -type f -perm -u+x -print | sort)
exit $status
