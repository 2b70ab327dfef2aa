"""Decodes the finished MP3s and reports what a listener would notice first.

    python3 measure.py SOUNDS_DIR [--markdown]

For every file: length, peak and RMS (dBFS), the loudest 100 ms, and for the loops
(footsteps and music) the jump across the loop point: the step from the last decoded
sample to the first, set against the typical step between neighbouring samples. A seam
ratio near 1 or below is inaudible; a click shows up as tens or hundreds.
Exits non-zero when a file is missing, clips, or a loop has a seam ratio above 4.
"""

import os
import subprocess
import sys
import tempfile

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import dsp  # noqa: E402
from effects import EFFECTS  # noqa: E402
from music import MUSIC  # noqa: E402
from render import read_wav  # noqa: E402

SEAM_LIMIT = 4.0


def seam_ratio(x):
    """Jump across the loop point relative to the 99th percentile of neighbour steps
    (taken over the whole file, per channel, worst channel)."""
    if x.ndim == 1:
        x = x[:, None]
    worst = 0.0
    for c in range(x.shape[1]):
        ch = x[:, c]
        steps = np.abs(np.diff(ch))
        typical = np.percentile(steps, 99) + 1e-6
        worst = max(worst, abs(ch[0] - ch[-1]) / typical)
    return worst


def stats(path):
    with tempfile.TemporaryDirectory() as work:
        wav = os.path.join(work, "d.wav")
        subprocess.run(["lame", "--quiet", "--decode", path, wav], check=True)
        x = read_wav(wav)
    peak = float(np.max(np.abs(x)))
    rms = float(np.sqrt(np.mean(x ** 2)))
    return {
        "seconds": len(x) / dsp.SR,
        "channels": 1 if x.ndim == 1 else x.shape[1],
        "peak_db": dsp.db(peak),
        "rms_db": dsp.db(rms),
        "loud_db": dsp.db(dsp.short_rms_peak(x)),
        "seam": seam_ratio(x),
        "kbytes": os.path.getsize(path) / 1024.0,
    }


def main(argv):
    if len(argv) < 2:
        print(__doc__)
        return 2
    folder = argv[1]
    markdown = "--markdown" in argv
    loops = {name for name, (_, _, lp) in EFFECTS.items() if lp} | set(MUSIC)
    names = list(EFFECTS) + list(MUSIC)
    bad = []
    if markdown:
        print("| file | length s | ch | peak dBFS | RMS dBFS | loudest 100 ms dBFS | loop seam | KiB |")
        print("|---|---|---|---|---|---|---|---|")
    total = 0.0
    for name in names:
        path = os.path.join(folder, name + ".mp3")
        if not os.path.exists(path):
            bad.append(f"{name}.mp3 missing")
            continue
        s = stats(path)
        total += s["kbytes"]
        seam = f"{s['seam']:.2f}" if name in loops else "-"
        if markdown:
            print(f"| {name}.mp3 | {s['seconds']:.2f} | {s['channels']} | {s['peak_db']:.2f} | {s['rms_db']:.1f} | "
                  f"{s['loud_db']:.1f} | {seam} | {s['kbytes']:.0f} |")
        else:
            print(f"{name + '.mp3':22s} {s['seconds']:6.2f} s  ch {s['channels']}  peak {s['peak_db']:6.2f}  "
                  f"rms {s['rms_db']:6.1f}  loud {s['loud_db']:6.1f}  seam {seam:>5s}  {s['kbytes']:5.0f} KiB")
        if s["peak_db"] > -0.9:
            bad.append(f"{name}.mp3 peaks at {s['peak_db']:.2f} dBFS")
        if name in loops and s["seam"] > SEAM_LIMIT:
            bad.append(f"{name}.mp3 loop seam ratio {s['seam']:.1f}")
    print(f"total {total:.0f} KiB")
    for b in bad:
        print("PROBLEM:", b)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
