#!/usr/bin/env bash
# Prints one table of the game's performance figures measured on this machine (bench/measure.py),
# then the real-window table against SuperTux (bench/window.py), building the Release programs
# first when they are missing.
# Usage: bench/run.sh [BUILD_DIR]          (default build/release)
#        bench/run.sh --all [BUILD_DIR] [Google Benchmark flags...]
#                                          then also every benchmark program's own table
set -euo pipefail
cd "$(dirname "$0")/.."
all=0
if [ "${1:-}" = "--all" ]; then
  all=1
  shift
fi
build="${1:-build/release}"
shift || true
jobs=$(n=$(nproc); [ "$n" -gt 8 ] && n=8; echo "$n")
if [ ! -x "$build/desktop/gravel-havoc" ] || [ ! -x "$build/bench/game/game_level_bench" ]; then
  if [ "$build" = build/release ]; then
    cmake --preset release >/dev/null
  else
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
  fi
  cmake --build "$build" -j "$jobs" --target gravel-havoc game_level_bench engine_render_bench
fi
# Off-screen and silent: a benchmark needs neither a display nor a sound card.
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
status=0
python3 bench/measure.py "$build" || status=1
echo
python3 bench/window.py "$build" || status=1
if [ "$all" = 1 ]; then
  while IFS= read -r program; do
    echo
    echo "== ${program#"$build"/}"
    "$program" "$@" || status=1
  done < <(find "$build/bench" -name CMakeFiles -prune -o -type f -perm -u+x -print | sort)
fi
exit $status
