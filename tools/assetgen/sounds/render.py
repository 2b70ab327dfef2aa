"""Renders every sound effect and music track and encodes them as MP3.

    python3 render.py OUT_DIR [NAME ...]

Each sound gets its own random generator seeded from its name, so a sound comes out the
same whichever others are rendered with it. Levelling: effects are scaled so that their
loudest 100 ms reach a common loudness (plus a per-sound offset), then a look-ahead
limiter keeps peaks under the ceiling; the encoded file is decoded again and its gain
nudged until the decoded peak sits just under its kind's limit (-1 dBFS less the
headroom the game's mix needs: EFFECT_HEADROOM_DB, MUSIC_HEADROOM_DB).
"""

import os
import subprocess
import sys
import tempfile
import wave
import zlib

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import dsp  # noqa: E402
from effects import EFFECTS  # noqa: E402
from music import MUSIC  # noqa: E402

# The game mixes many effects and the music into one output at full gain; whatever the
# mixer sums past full scale clips. Every sound is mastered this far under full scale, so a
# busy fight (several blows, voices, pickups and footsteps at once over the music) stays
# under it. The music gets a little more, which keeps the effects clear above it.
EFFECT_HEADROOM_DB = 12.0
MUSIC_HEADROOM_DB = 17.0
TARGET_DB = -10.0 - EFFECT_HEADROOM_DB  # loudest 100 ms of an effect, as heard (see heard())
MAX_LIFT_DB = 2.0  # how far a soft-peaked effect may be lifted towards the ceiling
TAIL_DB = -60.0  # reverb tails are cut where they fall this far below the peak
CEILING_DB = -1.15  # limiter ceiling before encoding, before the headroom
MAX_PEAK_DB = -1.0  # what the decoded MP3 may reach, before the headroom
EFFECT_LAME = ["-b", "96", "-m", "m", "-q", "2"]
MUSIC_LAME = ["-b", "96", "--resample", "44.1", "-m", "j", "-q", "2"]


def seed_of(name):
    return zlib.crc32(name.encode("utf-8"))


def write_wav(path, x):
    """x: mono (n,) or stereo (n, 2) floats in -1..1, written as 16-bit PCM."""
    data = np.clip(np.round(x * 32767.0), -32768, 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(1 if x.ndim == 1 else 2)
        w.setsampwidth(2)
        w.setframerate(dsp.SR)
        w.writeframes(data.tobytes())


def read_wav(path):
    with wave.open(path, "rb") as w:
        ch = w.getnchannels()
        raw = w.readframes(w.getnframes())
    x = np.frombuffer(raw, dtype="<i2").astype(np.float64) / 32768.0
    return x.reshape(-1, ch) if ch > 1 else x


def encode(wav, mp3, opts):
    subprocess.run(["lame", "--quiet", *opts, wav, mp3], check=True)


def decode(mp3, wav):
    subprocess.run(["lame", "--quiet", "--decode", mp3, wav], check=True)
    return read_wav(wav)


def peak_limit_db(headroom_db):
    """What a decoded file of a kind mastered with this headroom may reach."""
    return MAX_PEAK_DB - headroom_db


def level_effect(x, offset_db, loops):
    ceiling = dsp.from_db(CEILING_DB - EFFECT_HEADROOM_DB)
    x = dsp.remove_dc(x, circular=loops)
    if not loops:
        x = dsp.fade_edges(x, 0.001, 0.01)
    loud = dsp.short_rms_peak(heard(x))
    x = x * dsp.from_db(TARGET_DB + offset_db) / max(loud, 1e-9)
    x = dsp.limit(x, ceiling, circular=loops)
    lift = min(ceiling / np.max(np.abs(x)), dsp.from_db(MAX_LIFT_DB))
    x = x * max(lift, 1.0)
    if not loops:
        x = trim_tail(x)
    return x


def trim_tail(x):
    """Cuts the inaudible end of a decaying tail, with a short fade."""
    env = np.abs(x)
    loud = np.nonzero(env > np.max(env) * dsp.from_db(TAIL_DB))[0]
    end = min(len(x), int(loud[-1]) + dsp.n_of(0.01)) if len(loud) else len(x)
    return dsp.fade_edges(x[:end], 0.0, 0.02)


def heard(x):
    """The signal as loudness is judged: deep bass counts less, presence a little more
    (roughly the weighting loudness meters use), so a sound that is mostly low rumble is
    not mistaken for a loud one."""
    return dsp.spectral(x, lambda f: dsp.hp_gain(f, 80.0, 1) * (1.0 + 0.58 * dsp.hp_gain(f, 1700.0, 1)))


def level_music(x):
    """Music is mixed with headroom; scale its peak to the ceiling and limit the rare
    overshoot (circularly, so the loop point stays untouched)."""
    peak = np.max(np.abs(x))
    x = x * dsp.from_db(CEILING_DB - MUSIC_HEADROOM_DB + 0.3) / peak
    return dsp.limit(x, dsp.from_db(CEILING_DB - MUSIC_HEADROOM_DB), circular=True)


def finish(name, x, opts, out_dir, work, headroom_db):
    """Encodes, decodes again and nudges the gain until the decoded peak sits just under
    the kind's limit: the codec's low-pass and ringing move peaks by a few tenths of a dB
    either way. Only sounds that reached the ceiling are raised; the others were held back
    on purpose to keep effects equally loud."""
    wav = os.path.join(work, name + ".wav")
    mp3 = os.path.join(out_dir, name + ".mp3")
    back = os.path.join(work, name + ".back.wav")
    bound = dsp.db(np.max(np.abs(x))) >= CEILING_DB - headroom_db - 0.05
    for attempt in range(6):
        write_wav(wav, x)
        encode(wav, mp3, opts)
        peak = np.max(np.abs(decode(mp3, back)))
        over = dsp.db(peak) - peak_limit_db(headroom_db)
        if over > 0:
            x = x * dsp.from_db(-over - 0.1)
        elif bound and over < -0.35 and attempt < 3:
            x = x * dsp.from_db(-over - 0.15)
        else:
            break
    print(f"  {name}.mp3  {len(x) / dsp.SR:6.2f} s  peak {dsp.db(peak):6.2f} dBFS")


def main(argv):
    if len(argv) < 2:
        print(__doc__)
        return 2
    out_dir = argv[1]
    only = set(argv[2:])
    os.makedirs(out_dir, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        for name, (fn, offset, loops) in EFFECTS.items():
            if only and name not in only:
                continue
            x = fn(np.random.default_rng(seed_of(name)))
            finish(name, level_effect(x, offset, loops), EFFECT_LAME, out_dir, work, EFFECT_HEADROOM_DB)
        for name, fn in MUSIC.items():
            if only and name not in only:
                continue
            x = fn(np.random.default_rng(seed_of(name)))
            finish(name, level_music(x), MUSIC_LAME, out_dir, work, MUSIC_HEADROOM_DB)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
