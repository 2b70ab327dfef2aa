#!/usr/bin/env python3
"""Measures the game's performance figures on this machine and prints them as one table.

Usage: bench/measure.py BUILD_DIR   (a Release build with gravel-havoc and game_level_bench)

Figures:
  - one level frame in full fight (the level's loop, skeletons, actions, draw list), 10, 30 and
    100 enemies: median and 99th percentile of single frames (game_level_bench)
  - draw calls per frame: in that fight, and over a whole play-through (median and most)
  - a frame of the real game drawn headless at 1280x720 by the software renderer, and by the
    accelerated renderer off-screen (Mesa): median and 99th percentile over a level's frames;
    and the engine's synthetic drawn frame (engine_render_bench), when it was built
  - start-up to a title screen that takes touches, headless, in real time (the game's own waits
    included): median of several starts
  - the autoplay bot playing all nine levels headless: CPU seconds and peak resident memory
"""
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

STARTS = 5
PLAYS = 3


def host_args(build):
    return [os.path.join(build, "desktop", "gravel-havoc")]


def bot_lines(text):
    lines = {}
    for line in text.splitlines():
        if not line.startswith("autoplay: "):
            continue
        words = line[len("autoplay: "):].split(" ")
        values = dict(w.split("=", 1) for w in words[1:] if "=" in w)
        lines[words[0]] = values
    return lines


def level_frames(build):
    program = os.path.join(build, "bench", "game", "game_level_bench")
    out = subprocess.run([program, "--benchmark_format=json", "--benchmark_min_time=1"],
                         check=True, capture_output=True, text=True).stdout
    rows = {}
    for b in json.loads(out)["benchmarks"]:
        count = int(b["name"].split("/")[-1])
        rows[count] = b
    return rows


def render_frames(build):
    """Milliseconds per frame of the engine's renderer benchmark, by its name, if it was built."""
    program = os.path.join(build, "bench", "engine", "engine_render_bench")
    if not os.access(program, os.X_OK):
        return {}
    out = subprocess.run([program, "--benchmark_format=json", "--benchmark_min_time=0.5",
                          "--benchmark_filter=Software"],
                         check=True, capture_output=True, text=True).stdout
    frames = {}
    for b in json.loads(out)["benchmarks"]:
        name = b["name"].split("/")[0].replace("BM_DrawnFrame_", "")
        frames[name] = b["real_time"]
    return frames


def play(build, args, frames=0):
    """Runs the bot once in a fresh data folder; (its lines, CPU seconds, peak RSS in MB)."""
    data = tempfile.mkdtemp(prefix="gh-bench-")
    try:
        cmd = host_args(build) + ["--headless", "--fast", "--autoplay", "--data-dir", data] + args
        if frames:
            cmd += ["--frames", str(frames)]
        p = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        out = p.stdout.read()
        _, status, usage = os.wait4(p.pid, 0)
        p.returncode = os.waitstatus_to_exitcode(status)  # reaped here, not by Popen
        # ru_maxrss is in KiB; the targets are in MB (10^6 bytes).
        return bot_lines(out), usage.ru_utime + usage.ru_stime, usage.ru_maxrss * 1024 / 1e6
    finally:
        shutil.rmtree(data, ignore_errors=True)


def start_up(build):
    """Seconds from launch until the title's menu takes touches, in real time."""
    data = tempfile.mkdtemp(prefix="gh-bench-")
    try:
        begin = time.monotonic()
        p = subprocess.Popen(host_args(build) + ["--headless", "--autoplay", "--data-dir", data],
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        seconds = None
        for line in p.stdout:
            if line.startswith("autoplay: title_ready"):
                seconds = time.monotonic() - begin
                break
        p.kill()
        p.wait()
        return seconds
    finally:
        shutil.rmtree(data, ignore_errors=True)


def ms(us):
    return "%.3f ms" % (float(us) / 1000.0)


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build/release"
    rows = []

    fight = level_frames(build)
    f30 = fight[30]
    rows.append(("Level frame in full fight, 30 enemies (median / p99)",
                 "%s / %s" % (ms(f30["median_us"]), ms(f30["p99_us"])), "≤ 0.3 ms median"))
    for count in (10, 100):
        b = fight[count]
        rows.append(("Level frame in full fight, %d enemies (median / p99)" % count,
                     "%s / %s" % (ms(b["median_us"]), ms(b["p99_us"])), ""))

    plays = [play(build, ["--renderer", "null"]) for _ in range(PLAYS)]
    stats = plays[0][0].get("stats", {})
    won = all("won" in p[0] for p in plays)
    rows.append(("Draw calls per frame: fight with 10 / 30 / 100 enemies",
                 "%d / %d / %d" % (fight[10]["draw_calls_max"], f30["draw_calls_max"],
                                   fight[100]["draw_calls_max"]), "≤ 40"))
    rows.append(("Draw calls per frame over the play-through (median / most)",
                 "%s / %s" % (stats.get("draw_calls_median", "?"), stats.get("draw_calls_max", "?")),
                 "≤ 40"))
    rows.append(("Level frame over the play-through, whole loop (median / p99)",
                 "%s / %s (most enemies at once: %s)" % (
                     ms(stats.get("frame_us_median", 0)), ms(stats.get("frame_us_p99", 0)),
                     stats.get("enemies_max", "?")), ""))

    for renderer, label in (("software", "software renderer (what auto chooses without a GPU)"),
                            ("accelerated", "accelerated renderer off-screen (Mesa llvmpipe)")):
        lines, _, _ = play(build, ["--renderer", renderer, "--no-java"], frames=900)
        s = lines.get("stats")
        value = "%s / %s" % (ms(s["frame_us_median"]), ms(s["frame_us_p99"])) if s else "n/a"
        rows.append(("Level frame drawn at 1280x720, %s (median / p99)" % label, value, ""))

    synthetic = render_frames(build)
    if synthetic:
        rows.append(("Synthetic frame at 1280x720, 200 sprites, software: plain / turned+tinted",
                     "%.1f ms / %.1f ms" % (synthetic.get("Software", 0),
                                             synthetic.get("SoftwareRotated", 0)), ""))

    starts = [s for s in (start_up(build) for _ in range(STARTS)) if s is not None]
    rows.append(("Start-up to a title that takes touches, headless (median of %d)" % STARTS,
                 "%.2f s" % statistics.median(starts) if starts else "n/a", "≤ 0.8 s"))

    cpu = statistics.median(p[1] for p in plays)
    rss = max(p[2] for p in plays)
    frames = plays[0][0].get("won", {}).get("frames", "?")
    rows.append(("Autoplay of all 9 levels, null renderer, CPU (median of %d; %s frames)"
                 % (PLAYS, frames),
                 "%.2f s" % cpu + ("" if won else " (did not win!)"), "≤ 60 s"))
    rows.append(("Peak memory (RSS) over the play-through, null renderer", "%.0f MB" % rss,
                 "≤ 100 MB"))

    width = max(len(r[0]) for r in rows)
    vwidth = max(len(r[1]) for r in rows)
    print("| %-*s | %-*s | %s |" % (width, "Measure", vwidth, "Value", "Target"))
    print("|%s|%s|%s|" % ("-" * (width + 2), "-" * (vwidth + 2), "-" * 18))
    for name, value, target in rows:
        print("| %-*s | %-*s | %s |" % (width, name, vwidth, value, target))
    return 0 if won else 1


if __name__ == "__main__":
    sys.exit(main())
