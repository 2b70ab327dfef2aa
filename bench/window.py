#!/usr/bin/env python3
"""Ten seconds of play in a real window (a virtual X display, Xvfb, at 1280x720, silent), for each
renderer of the game and, when it is installed, for SuperTux with its SDL renderer playing its
level welcome_antarctica from a demo file: CPU seconds, peak resident memory and frame times,
as one table with the ratios to SuperTux.

Usage: bench/window.py BUILD_DIR [--pairs N]

Each run is started afresh; the CPU counted is what the process spends from its third second to
its thirteenth (start-up left out, for both). Runs of the game and of SuperTux are interleaved, N
rounds (default 3), and the medians are shown. Frame times are the game's own: "interval" is
the time in real time from one frame's hand-over to the window (its present) to the next (16.7
ms when no frame is dropped at 60 Hz), "work" is a frame drawn back to back without waiting
(--fast), in the same window. Below the table, the interval's p99 as the loop sees it after each
present returns, which adds the time the X server takes to copy each picture.

Also the whole nine-level play-through headless, drawn for real by the renderer the game
chooses, played three times: the median of its CPU seconds with the least and the most (the
CPU seconds of the same frames vary by more than a third on a shared machine), and the largest
peak memory; and the peak memory of a start that stays on the title, with the game's default
options and with --no-java.

The game runs as it does by default: its Java VM is started when a call first needs it. The
machine's load average is printed before and after, since every CPU and frame figure depends
on it.
"""
import ctypes
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

WARM_UP = 3.0
PLAY = 10.0
THROUGH = 3  # play-throughs
SIZE = (1280, 720)
SUPERTUX = "/usr/games/supertux2"
SUPERTUX_LEVEL = "levels/world1/welcome_antarctica.stl"
TICK = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    """User + system CPU seconds of a running process (all its threads)."""
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICK


def reap(p):
    """Waits for a child; (CPU seconds, peak RSS in MB)."""
    _, _, usage = os.wait4(p.pid, 0)
    p.returncode = 0  # reaped here, not by Popen
    # ru_maxrss is in KiB; the targets are in MB (10^6 bytes).
    return usage.ru_utime + usage.ru_stime, usage.ru_maxrss * 1024 / 1e6


def bot_stats(text):
    for line in text.splitlines():
        if line.startswith("autoplay: stats "):
            return dict(w.split("=", 1) for w in line.split(" ")[2:] if "=" in w)
    return {}


class Display:
    """An Xvfb server on a free display number, for the lifetime of the object."""

    def __init__(self):
        self.number = next(n for n in range(90, 200)
                           if not os.path.exists("/tmp/.X11-unix/X%d" % n)
                           and not os.path.exists("/tmp/.X%d-lock" % n))
        self.name = ":%d" % self.number
        self.server = subprocess.Popen(
            ["Xvfb", self.name, "-screen", "0", "%dx%dx24" % SIZE, "-nolisten", "tcp"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(100):
            if os.path.exists("/tmp/.X11-unix/X%d" % self.number):
                break
            time.sleep(0.05)
        time.sleep(0.3)

    def env(self, **extra):
        env = dict(os.environ, DISPLAY=self.name)
        # No sound card: both programs run silent and mix nothing.
        env["SDL_AUDIODRIVER"] = "none"
        env.update(extra)
        return env

    def press_return(self, times):
        """Taps Return through XTEST (SuperTux's level intro waits for a key)."""
        try:
            x11 = ctypes.CDLL("libX11.so.6")
            xtst = ctypes.CDLL("libXtst.so.6")
        except OSError:
            return False
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        x11.XFlush.argtypes = [ctypes.c_void_p]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                           ctypes.c_ulong]
        d = x11.XOpenDisplay(self.name.encode())
        if not d:
            return False
        key = x11.XKeysymToKeycode(d, 0xFF0D)
        for _ in range(times):
            xtst.XTestFakeKeyEvent(d, key, 1, 0)
            x11.XFlush(d)
            time.sleep(0.05)
            xtst.XTestFakeKeyEvent(d, key, 0, 0)
            x11.XFlush(d)
            time.sleep(0.3)
        x11.XCloseDisplay(d)
        return True

    def close(self):
        self.server.terminate()
        self.server.wait()


def game(build, display, renderer, fast=False):
    """One run of the game's bot in the window; a dict of figures."""
    data = tempfile.mkdtemp(prefix="gh-window-")
    try:
        frames = 900 if fast else int((WARM_UP + PLAY) * 60)
        cmd = [os.path.join(build, "desktop", "gravel-havoc"), "--size", "%dx%d" % SIZE,
               "--autoplay", "--data-dir", data, "--renderer", renderer,
               "--frames", str(frames)] + (["--fast"] if fast else [])
        log = open(os.path.join(data, "stderr.txt"), "w+")
        p = subprocess.Popen(cmd, env=display.env(), stdout=subprocess.PIPE, stderr=log,
                             text=True)
        begin = time.monotonic()
        time.sleep(WARM_UP)
        start = cpu_seconds(p.pid)
        out = p.stdout.read()
        cpu, rss = reap(p)
        wall = time.monotonic() - begin
        log.seek(0)
        err = log.read()
        log.close()
        chosen = next((l.split("renderer: ", 1)[1] for l in err.splitlines()
                       if l.startswith("renderer: ")), "?")
        s = bot_stats(out)
        row = {"rss": rss, "chosen": chosen,
               "median": float(s.get("frame_us_median", "nan")) / 1000.0,
               "p99": float(s.get("frame_us_p99", "nan")) / 1000.0,
               "loop_p99": float(s.get("loop_us_p99", "nan")) / 1000.0}
        if wall > WARM_UP:
            row["cpu"] = (cpu - start) / (wall - WARM_UP) * PLAY
        return row
    finally:
        shutil.rmtree(data, ignore_errors=True)


def supertux_demo(path):
    """SuperTux's demo format: a seed line, then per logic frame (64 a second) six bytes, held or
    not: left, right, up, down, jump, action. Tux runs right and jumps every second."""
    frames = bytearray()
    for i in range(int((WARM_UP + PLAY + 5) * 64)):
        frames += bytes([0, 1, 0, 0, 1 if i % 64 < 24 else 0, 0])
    with open(path, "wb") as f:
        f.write(b"random_seed=%10d\0" % 0 + bytes(frames))


def supertux(display):
    home = tempfile.mkdtemp(prefix="gh-supertux-")
    try:
        demo = os.path.join(home, "run.dem")
        supertux_demo(demo)
        # It prints the user folder first, then the data folder.
        printed = subprocess.run([SUPERTUX, "--print-datadir"], capture_output=True,
                                 text=True).stdout.split()
        data = printed[-1] if printed else "/usr/share/games/supertux2"
        cmd = [SUPERTUX, "--renderer", "sdl", "--disable-sound", "--disable-music", "--window",
               "--geometry", "%dx%d" % SIZE, "--userdir", os.path.join(home, "user"),
               "--play-demo", demo, os.path.join(data, SUPERTUX_LEVEL)]
        p = subprocess.Popen(cmd, env=display.env(), stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
        begin = time.monotonic()
        time.sleep(1.5)
        display.press_return(3)
        time.sleep(max(0.0, WARM_UP - (time.monotonic() - begin)))
        if p.poll() is not None:
            return None
        start = cpu_seconds(p.pid)
        t0 = time.monotonic()
        time.sleep(PLAY)
        end = cpu_seconds(p.pid)
        t1 = time.monotonic()
        p.send_signal(signal.SIGTERM)
        _, rss = reap(p)
        return {"cpu": (end - start) / (t1 - t0) * PLAY, "rss": rss}
    finally:
        shutil.rmtree(home, ignore_errors=True)


def play_through(build):
    data = tempfile.mkdtemp(prefix="gh-window-")
    try:
        cmd = [os.path.join(build, "desktop", "gravel-havoc"), "--headless", "--fast",
               "--autoplay", "--data-dir", data]
        p = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        out = p.stdout.read()
        cpu, rss = reap(p)
        won = any(l.startswith("autoplay: won") for l in out.splitlines())
        return cpu, rss, won
    finally:
        shutil.rmtree(data, ignore_errors=True)


def title_rss(build, extra):
    """Peak RSS in MB of a headless start that stays on the title for two seconds of frames."""
    data = tempfile.mkdtemp(prefix="gh-window-")
    try:
        cmd = [os.path.join(build, "desktop", "gravel-havoc"), "--headless", "--fast",
               "--frames", "120", "--data-dir", data] + extra
        p = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return reap(p)[1]
    finally:
        shutil.rmtree(data, ignore_errors=True)


def load_average():
    return "%.1f %.1f %.1f" % os.getloadavg()


def med(rows, key):
    values = [r[key] for r in rows if r and key in r and r[key] == r[key]]
    return statistics.median(values) if values else float("nan")


def main():
    args = sys.argv[1:]
    build = args[0] if args and not args[0].startswith("--") else "build/release"
    pairs = int(args[args.index("--pairs") + 1]) if "--pairs" in args else 3
    if not shutil.which("Xvfb"):
        print("window benchmark: no Xvfb; skipped")
        return 0
    print("load average (1, 5, 15 min) at the start: %s" % load_average())
    peer = os.access(SUPERTUX, os.X_OK)
    renderers = ("auto", "software", "accelerated")
    runs = {r: [] for r in renderers}
    work = {r: [] for r in renderers}
    peers = []
    display = Display()
    try:
        for _ in range(pairs):
            for r in renderers:
                if peer:
                    peers.append(supertux(display))
                runs[r].append(game(build, display, r))
                work[r].append(game(build, display, r, fast=True))
    finally:
        display.close()

    peer_cpu = med(peers, "cpu") if peer else float("nan")
    peer_rss = med(peers, "rss") if peer else float("nan")

    def ratio(a, b):
        return "%.2f" % (a / b) if b == b and b > 0 else "n/a"

    print("10 s of play in a %dx%d window under Xvfb, silent, no GPU, default options (Java VM "
          "on first need); medians of %d interleaved runs" % (SIZE[0], SIZE[1], pairs))
    print()
    head = ("Program / renderer", "CPU s / 10 s", "CPU vs peer", "peak RSS MB", "RSS vs peer",
            "frame interval median / p99", "frame work median / p99")
    rows = []
    for r in renderers:
        chosen = runs[r][0]["chosen"] if runs[r] else "?"
        label = "Gravel Havoc --renderer %s" % r
        if r == "auto":
            label += " (chose %s)" % chosen.split(" ")[0]
        cpu, rss = med(runs[r], "cpu"), med(runs[r], "rss")
        rows.append((label, "%.2f" % cpu, ratio(cpu, peer_cpu), "%.0f" % rss,
                     ratio(rss, peer_rss),
                     "%.1f / %.1f ms" % (med(runs[r], "median"), med(runs[r], "p99")),
                     "%.1f / %.1f ms" % (med(work[r], "median"), med(work[r], "p99"))))
    if peer:
        rows.append(("SuperTux 0.6 --renderer sdl (welcome_antarctica, demo)",
                     "%.2f" % peer_cpu, "1.00", "%.0f" % peer_rss, "1.00", "n/a", "n/a"))
    else:
        rows.append(("SuperTux (not installed: no peer row)", "", "", "", "", "", ""))
    widths = [max(len(str(x[i])) for x in rows + [head]) for i in range(len(head))]
    line = lambda cells: "| " + " | ".join(str(c).ljust(w) for c, w in zip(cells, widths)) + " |"
    print(line(head))
    print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
    for row in rows:
        print(line(row))
    print()
    print("Targets for the renderer the game chooses: CPU vs peer <= 0.25, frame p99 <= 16.7 ms, "
          "RSS vs peer <= 0.6")
    print("Frame interval p99 after the present returns (with the X server's copy): " +
          ", ".join("%s %.1f ms" % (r, med(runs[r], "loop_p99")) for r in renderers))

    plays = [play_through(build) for _ in range(THROUGH)]
    cpus = sorted(p[0] for p in plays)
    won = all(p[2] for p in plays)
    print()
    print("Nine-level play-through, headless, drawn by the renderer the game chooses, %d runs: "
          "%.1f CPU s median (%.1f to %.1f), peak RSS %.0f MB%s (targets: <= 120 CPU s, <= 150 MB)"
          % (THROUGH, statistics.median(cpus), cpus[0], cpus[-1], max(p[1] for p in plays),
             "" if won else " (did not win!)"))
    default = statistics.median(title_rss(build, []) for _ in range(3))
    bare = statistics.median(title_rss(build, ["--no-java"]) for _ in range(3))
    print("Title, headless, peak RSS (median of 3): %.1f MB with the default options, %.1f MB with "
          "--no-java (target: within 3 MB)" % (default, bare))
    print("load average (1, 5, 15 min) at the end: %s" % load_average())
    return 0


if __name__ == "__main__":
    sys.exit(main())
