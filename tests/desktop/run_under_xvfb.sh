#!/usr/bin/env bash
# Runs the host in a virtual X display: a real window, a real GL context, real input plumbing.
# Usage: run_under_xvfb.sh HOST [host options...]
set -euo pipefail
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run is not installed: skipped"
  exit 77
fi
host="$1"
shift
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
# The host must leave by itself after its frames; -9 so a hung run cannot outlive the test.
export SDL_NO_SIGNAL_HANDLERS=1
timeout -s KILL 90 xvfb-run -a -s "-screen 0 1600x900x24" \
  "$host" --data-dir "$out/data" --screenshot "$out/last.png" "$@" 2>"$out/log" || {
  status=$?
  cat "$out/log" >&2
  echo "host failed with status $status" >&2
  exit 1
}
cat "$out/log"
if grep -q "drawing off-screen" "$out/log"; then
  echo "the host did not open a window in the virtual display" >&2
  exit 1
fi
test -s "$out/last.png" || { echo "no screenshot written" >&2; exit 1; }
echo "ok: window run finished, screenshot $(stat -c %s "$out/last.png") bytes"
