"""Decodes the finished MP3s and reports what a listener would notice first.

    python3 measure.py SOUNDS_DIR [--markdown]

For every file: length, peak and RMS (dBFS), the loudest 100 ms as heard (weighted
the way the levelling weighs it), and for the loops
(footsteps and music) the jump across the loop point: the step from the last decoded
sample to the first, set against the typical step between neighbouring samples. A seam
ratio near 1 or below is inaudible; a click shows up as tens or hundreds.
Exits non-zero when a file is missing, peaks over its kind's limit (full scale less the
headroom the game's mix counts on), or a loop has a seam ratio above 4.
"""

import ctypes
import os
import subprocess
import sys
import tempfile

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import dsp  # noqa: E402
from effects import EFFECTS  # noqa: E402
from music import MUSIC  # noqa: E402
from render import EFFECT_HEADROOM_DB, MUSIC_HEADROOM_DB, heard, peak_limit_db, read_wav  # noqa: E402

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


def _mpg123():
    try:
        lib = ctypes.CDLL("libmpg123.so.0")
    except OSError:
        return None
    lib.mpg123_new.restype = ctypes.c_void_p
    lib.mpg123_new.argtypes = [ctypes.c_char_p, ctypes.POINTER(ctypes.c_int)]
    for f in ("mpg123_open", "mpg123_getformat", "mpg123_read", "mpg123_close", "mpg123_delete"):
        getattr(lib, f).argtypes = None
    lib.mpg123_init()
    return lib


MPG123 = _mpg123()
MPG123_OK, MPG123_NEW_FORMAT = 0, -11


def decode_mpg123(path):
    """Decodes as the game's mixer does (libmpg123, gapless: the encoder's padding is
    dropped), giving 16-bit samples as floats."""
    lib = MPG123
    err = ctypes.c_int(0)
    h = ctypes.c_void_p(lib.mpg123_new(None, ctypes.byref(err)))
    if not h.value or lib.mpg123_open(h, path.encode()) != MPG123_OK:
        raise RuntimeError(f"mpg123 cannot open {path}")
    rate, ch, enc = ctypes.c_long(), ctypes.c_int(), ctypes.c_int()
    lib.mpg123_getformat(h, ctypes.byref(rate), ctypes.byref(ch), ctypes.byref(enc))
    buf = ctypes.create_string_buffer(1 << 16)
    done = ctypes.c_size_t()
    out = bytearray()
    while True:
        r = lib.mpg123_read(h, buf, ctypes.c_size_t(len(buf)), ctypes.byref(done))
        out += buf.raw[:done.value]
        if r not in (MPG123_OK, MPG123_NEW_FORMAT):
            break
    lib.mpg123_close(h)
    lib.mpg123_delete(h)
    if rate.value != dsp.SR or enc.value != 0xD0:
        raise RuntimeError(f"{path}: unexpected format {rate.value} Hz, encoding {enc.value:#x}")
    x = np.frombuffer(bytes(out), dtype="<i2").astype(np.float64) / 32768.0
    return x.reshape(-1, ch.value) if ch.value > 1 else x


def decode_lame(path):
    with tempfile.TemporaryDirectory() as work:
        wav = os.path.join(work, "d.wav")
        subprocess.run(["lame", "--quiet", "--decode", path, wav], check=True)
        return read_wav(wav)


def stats(path):
    x = decode_mpg123(path) if MPG123 else decode_lame(path)
    peak = float(np.max(np.abs(x)))
    rms = float(np.sqrt(np.mean(x ** 2)))
    return {
        "seconds": len(x) / dsp.SR,
        "channels": 1 if x.ndim == 1 else x.shape[1],
        "peak_db": dsp.db(peak),
        "rms_db": dsp.db(rms),
        "loud_db": dsp.db(dsp.short_rms_peak(heard(x) if x.ndim == 1 else
                                             np.stack([heard(x[:, c]) for c in range(x.shape[1])], axis=1))),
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
        print("| file | length s | ch | peak dBFS | RMS dBFS | loudest 100 ms, weighted, dB | loop seam | KiB |")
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
        # Mastered with the headroom the game's mix counts on; a louder file would clip
        # the mix of a busy fight, though it does not clip on its own.
        limit = peak_limit_db(MUSIC_HEADROOM_DB if name in MUSIC else EFFECT_HEADROOM_DB) + 0.1
        if s["peak_db"] > limit:
            bad.append(f"{name}.mp3 peaks at {s['peak_db']:.2f} dBFS, over {limit:.2f}")
        if name in loops and s["seam"] > SEAM_LIMIT:
            bad.append(f"{name}.mp3 loop seam ratio {s['seam']:.1f}")
    print(f"total {total:.0f} KiB, decoded with {'libmpg123' if MPG123 else 'lame'}")
    for b in bad:
        print("PROBLEM:", b)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
