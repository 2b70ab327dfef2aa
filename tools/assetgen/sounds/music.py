"""The two music loops: a brooding title theme and a driving level theme.

A tiny sequencer places notes into a stereo buffer exactly one loop long. A note that
rings past the end wraps round to the start, and reverb and echo are computed circularly,
so the last sample runs straight into the first and the loop has no seam at all.
"""

import numpy as np

from dsp import (adsr, convolve, curve, harmonic_tone, hp_gain, lp_gain, bp_gain, n_of,
                 reverb_ir, saturate, smooth_noise, spectral, sweep_sine, tail_fade, times, voice, white)


def hz(midi):
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


class Track:
    def __init__(self, seconds):
        self.n = n_of(seconds)
        self.buses = {}

    def bus(self, name):
        if name not in self.buses:
            self.buses[name] = np.zeros((self.n, 2))
        return self.buses[name]

    def add(self, bus, sound, at, gain=1.0, pan=0.0):
        """Mixes a mono sound in at `at` seconds, panned -1 (left) .. 1 (right), wrapping
        past the loop end."""
        b = self.bus(bus)
        theta = (pan + 1.0) * np.pi / 4.0
        s = n_of(at) % self.n
        idx = (s + np.arange(len(sound))) % self.n
        np.add.at(b[:, 0], idx, sound * gain * np.cos(theta))
        np.add.at(b[:, 1], idx, sound * gain * np.sin(theta))


def circ_reverb(x, ir_pair):
    return np.stack([convolve(x[:, 0], ir_pair[0], circular=True),
                     convolve(x[:, 1], ir_pair[1], circular=True)], axis=1)


def circ_echo(x, delay_s, feedback, taps, damp, cross=True):
    """Stereo echo; with cross the repeats bounce between the sides."""
    d = n_of(delay_s)
    y = x.copy()
    cur = x
    for i in range(1, taps + 1):
        cur = np.stack([spectral(cur[:, c], lambda f: lp_gain(f, damp, 1), circular=True) for c in (0, 1)], axis=1)
        cur = cur * feedback
        if cross:
            cur = cur[:, ::-1]
        y += np.roll(cur, d * i, axis=0)
    return y


# ---------------------------------------------------------------- instruments


def pad(freqs, dur, rng, cutoff=1400.0, attack=1.2, release=1.5):
    """Warm string-like pad: three slightly detuned saws per note, dulled by a soft filter
    that breathes slowly."""
    n = n_of(dur + release)
    t = times(n)
    cut = cutoff * (1.0 + 0.25 * np.sin(2 * np.pi * 0.15 * t + rng.uniform(0, 6.28)))
    x = np.zeros(n)
    for f in freqs:
        for det in (-0.007, 0.0, 0.0065):
            fr = np.full(n, f * (1.0 + det)) * (1.0 + 0.002 * np.sin(2 * np.pi * 5.0 * t + rng.uniform(0, 6.28)))
            x += harmonic_tone(fr, lambda k, fk: (1.0 / k) * lp_gain(fk, cut, 2), kmax=24, max_hz=8000, rng=rng)
    return x * adsr(n, attack, 0.5, 0.85, release, hold=dur) / (len(freqs) * 3)


def fm_bell(freq, dur, rng, ratio=3.5, index=2.2, decay=1.4):
    """Glassy bell: a sine whose phase is pushed by a sine at a non-integer ratio; the push
    fades faster than the tone, so the strike is bright and the ring pure."""
    n = n_of(dur + decay * 2.5)
    t = times(n)
    ind = index * np.exp(-t / (decay * 0.25))
    mod = np.sin(2 * np.pi * freq * ratio * t)
    car = np.sin(2 * np.pi * freq * t + ind * mod)
    car2 = np.sin(2 * np.pi * freq * 1.003 * t + 0.5 * ind * mod)
    env = np.clip(t / 0.003, 0, 1) * np.exp(-t / decay)
    rel = np.clip(1.0 - (t - dur - decay) / decay, 0, 1)
    return (car + 0.4 * car2) * env * rel * 0.6


def choir(freq, dur, rng, release=1.8):
    """One distant 'ooh' voice, swelling slowly, with a gentle vibrato."""
    n = n_of(dur + release)
    t = times(n)
    f0 = freq * (1.0 + 0.005 * np.sin(2 * np.pi * 5.2 * t + rng.uniform(0, 6.28)))
    vowel = [(curve(n, [(0, 330), (dur, 420)], "exp"), 80, 1.0), (curve(n, [(0, 900), (dur, 1000)], "exp"), 110, 0.5),
             (2600, 200, 0.12)]
    v = voice(n, f0, vowel, rng, tilt=1.7, breath=0.08, jitter=0.004, max_hz=6000)
    return v / (np.max(np.abs(v)) + 1e-9) * adsr(n, 1.6, 0.5, 0.9, release, hold=dur)


def sub_pulse(freq, dur):
    n = n_of(dur + 0.05)
    t = times(n)
    x = np.sin(2 * np.pi * freq * t) + 0.25 * np.sin(4 * np.pi * freq * t)
    return x * adsr(n, 0.01, dur * 0.5, 0.4, 0.05, hold=dur) * 0.7


def bass(freq, dur, rng, accent=1.0):
    """Picked synth bass: a saw whose filter snaps open and closes within the note."""
    n = n_of(dur + 0.06)
    t = times(n)
    cut = 280.0 + 1800.0 * accent * np.exp(-t / 0.07)
    f = np.full(n, freq)
    x = harmonic_tone(f, lambda k, fk: (1.0 / k) * lp_gain(fk, cut, 2), kmax=60, max_hz=9000)
    x += 0.35 * np.sin(2 * np.pi * freq * t)
    x = saturate(x * 0.8, 1.8)
    return x * adsr(n, 0.004, 0.12, 0.7, 0.05, hold=dur)


def lead(freq, dur, rng):
    """Gritty lead: saw and square through an overdrive, with vibrato that grows in."""
    n = n_of(dur + 0.12)
    t = times(n)
    vib = 1.0 + 0.006 * np.clip((t - 0.15) / 0.2, 0, 1) * np.sin(2 * np.pi * 5.5 * t)
    f = freq * vib
    x = harmonic_tone(f, lambda k, fk: (1.0 / k) * (1.0 if k % 2 else 0.55) * lp_gain(fk, 3500, 1), kmax=50, max_hz=10000)
    x = saturate(x * 2.5, 2.5)
    x = spectral(x, lambda fr: lp_gain(fr, 5000, 2) * hp_gain(fr, 200, 1))
    return x * adsr(n, 0.006, 0.1, 0.8, 0.1, hold=dur) * 0.5


def stab(freqs, dur, rng):
    n = n_of(dur + 0.1)
    t = times(n)
    cut = 600 + 2500 * np.exp(-t / 0.05)
    x = np.zeros(n)
    for f in freqs:
        for det in (-0.005, 0.005):
            x += harmonic_tone(np.full(n, f * (1 + det)), lambda k, fk: (1.0 / k) * lp_gain(fk, cut, 2), kmax=40, max_hz=9000,
                               rng=rng)
    return x * adsr(n, 0.003, 0.08, 0.3, 0.08, hold=dur) / (2 * len(freqs))


def pluck(freq, dur, rng):
    """Short bright pluck for arpeggios: the filter closes within a few tens of ms."""
    n = n_of(dur + 0.05)
    t = times(n)
    cut = 500 + 5000 * np.exp(-t / 0.03)
    x = harmonic_tone(np.full(n, freq), lambda k, fk: (1.0 / k) * lp_gain(fk, cut, 2), kmax=40, max_hz=10000)
    return x * adsr(n, 0.002, dur * 0.6, 0.2, 0.05, hold=dur)


def kick(rng, punch=1.0):
    n = n_of(0.45)
    t = times(n)
    body = sweep_sine(n, 160 * punch, 45, 0.03) * np.exp(-t / 0.16)
    click = spectral(white(n, rng), lambda f: bp_gain(f, 3000, 0.8)) * np.exp(-t / 0.003)
    return tail_fade(saturate(body + 0.08 * click / (np.std(click[:200]) + 1e-9), 1.4))


def snare(rng):
    n = n_of(0.3)
    t = times(n)
    tone = sweep_sine(n, 240, 180, 0.02) * np.exp(-t / 0.05)
    nz = spectral(white(n, rng), lambda f: hp_gain(f, 1200, 1) * lp_gain(f, 9000, 1)) * np.exp(-t / 0.09)
    return tail_fade(0.5 * tone + 0.6 * nz / (np.std(nz[:n_of(0.05)]) + 1e-9))


def hat(rng, open_=False):
    n = n_of(0.35 if open_ else 0.06)
    t = times(n)
    # metallic: a few square-ish high partials plus noise
    metal = sum(np.sign(np.sin(2 * np.pi * f * t)) for f in (3140, 4270, 5350, 6630, 7910))
    nz = white(n, rng)
    x = spectral(0.3 * metal + nz, lambda f: hp_gain(f, 7000, 2))
    return tail_fade(x * np.exp(-t / (0.12 if open_ else 0.018)) / (np.std(x) + 1e-9))


def crash(rng):
    n = n_of(2.2)
    t = times(n)
    nz = spectral(white(n, rng), lambda f: hp_gain(f, 4000, 1) * lp_gain(f, 14000, 1))
    return tail_fade(nz / (np.std(nz) + 1e-9) * np.exp(-t / 0.7) * np.clip(t / 0.002, 0, 1))


def tom(rng, f0):
    n = n_of(0.4)
    t = times(n)
    return tail_fade(sweep_sine(n, f0 * 1.6, f0, 0.04) * np.exp(-t / 0.15))


def soft_drum(rng):
    """A muffled, distant floor drum for the title's heartbeat."""
    n = n_of(0.8)
    t = times(n)
    body = sweep_sine(n, 90, 48, 0.06) * np.exp(-t / 0.3)
    nz = spectral(white(n, rng), lambda f: lp_gain(f, 500, 2)) * np.exp(-t / 0.08)
    return tail_fade(body + 0.3 * nz / (np.std(nz[:n_of(0.08)]) + 1e-9))


# ---------------------------------------------------------------- title theme


TITLE_BPM = 76.0
# D minor, two bars per chord: (pad notes, bass root)
TITLE_CHORDS = [
    ((50, 53, 57, 62), 38), ((50, 53, 58, 62), 34), ((50, 55, 58, 62), 43), ((49, 52, 57, 61), 45),
    ((50, 53, 57, 62), 38), ((48, 53, 57, 60), 41), ((50, 55, 58, 62), 43), ((49, 52, 57, 64), 45),
]
# bell melody: (beat, midi note, beats)
TITLE_MELODY = [
    (0, 69, 1.5), (1.5, 74, 0.5), (2, 77, 1), (3, 76, 1), (4, 74, 2), (6, 69, 2),
    (8, 77, 1.5), (9.5, 74, 0.5), (10, 70, 1), (11, 74, 1), (12, 72, 2), (14, 69, 2),
    (16, 67, 1.5), (17.5, 70, 0.5), (18, 74, 1), (19, 79, 1), (20, 77, 2), (22, 74, 2),
    (24, 76, 1.5), (25.5, 73, 0.5), (26, 69, 2), (28, 76, 3),
    (32, 74, 1), (33, 77, 1), (34, 81, 2), (36, 79, 1), (37, 77, 1), (38, 76, 2),
    (40, 77, 1.5), (41.5, 81, 0.5), (42, 84, 2), (44, 81, 2), (46, 77, 2),
    (48, 79, 1.5), (49.5, 77, 0.5), (50, 74, 2), (52, 70, 2), (54, 74, 2),
    (56, 73, 2), (58, 76, 2), (60, 69, 3),
]


def music_title(rng):
    beat = 60.0 / TITLE_BPM
    bars = 16
    tr = Track(bars * 4 * beat)
    for i, (notes, root) in enumerate(TITLE_CHORDS):
        at = i * 8 * beat
        tr.add("pad", pad([hz(m) for m in notes], 8 * beat, rng), at, 0.9, pan=-0.2)
        tr.add("pad", pad([hz(notes[0] + 12), hz(notes[2] + 12)], 8 * beat, rng, cutoff=2200, attack=2.0), at, 0.35,
               pan=0.35)
        if i >= 4:
            # the second half: a far-off choir joins the pads
            for j, mnote in enumerate(notes[1:]):
                tr.add("choir", choir(hz(mnote), 8 * beat, rng), at, 0.2, pan=(-0.5, 0.1, 0.5)[j])
        for b in range(8):
            for e in (0.0, 0.5):
                g = (1.0 if e == 0.0 else 0.55) * (1.15 if b % 4 == 0 else 1.0)
                tr.add("pulse", sub_pulse(hz(root), beat * 0.42), at + (b + e) * beat, g * 0.5)
            if b % 4 == 0:
                tr.add("drum", soft_drum(rng), at + b * beat, 0.45)
            if b % 4 == 2:
                tr.add("drum", soft_drum(rng), at + (b + 0.5) * beat, 0.3)
    for b, m, d in TITLE_MELODY:
        tr.add("bell", fm_bell(hz(m + 12), d * beat, rng), b * beat, 0.5, pan=0.15 * np.sin(b))
        tr.add("bell", fm_bell(hz(m), d * beat, rng, ratio=2.0, index=1.0, decay=1.8), b * beat, 0.28, pan=-0.1)
    # a wind bed keeps the quiet places from sounding empty
    wind = spectral(white(tr.n, rng), lambda f: bp_gain(f, 700, 1.2), circular=True)
    wl = 0.5 + 0.5 * smooth_noise(tr.n, 0.2, rng)
    tr.bus("wind")[:, 0] += wind * wl * 0.08
    tr.bus("wind")[:, 1] += np.roll(wind, n_of(0.37)) * wl * 0.08

    ir = reverb_ir(3.0, 2.6, rng, bright=5000, stereo=True)
    bells = circ_echo(tr.bus("bell"), beat * 0.75, 0.35, 4, 3000)
    dry = tr.bus("pad") + tr.bus("pulse") + tr.bus("drum") * 0.8 + bells + tr.bus("wind") + tr.bus("choir") * 0.6
    wet = circ_reverb(tr.bus("pad") * 0.5 + bells * 1.0 + tr.bus("drum") * 0.6 + tr.bus("choir") * 1.2, ir)
    mix = dry + 0.45 * wet
    return np.stack([spectral(mix[:, c], lambda f: hp_gain(f, 30, 2), circular=True) for c in (0, 1)], axis=1)


# ---------------------------------------------------------------- level theme


LEVEL_BPM = 140.0
# E minor, i - VI - VII - V, two bars each: (bass root, stab chord)
LEVEL_CHORDS = [(40, (64, 67, 71)), (36, (64, 67, 72)), (38, (62, 66, 69)), (35, (63, 66, 71))]
BASS_RIFF = [0, 0, 12, 0, 7, 0, 5, 7]
LEAD_B = [
    (0, 71, 1), (1, 71, 0.5), (1.5, 69, 0.5), (2, 67, 1), (3, 69, 1), (4, 71, 1.5), (5.5, 74, 0.5), (6, 76, 2),
    (8, 76, 1), (9, 74, 0.5), (9.5, 72, 0.5), (10, 71, 1), (11, 72, 1), (12, 67, 2), (14, 64, 1), (15, 67, 1),
    (16, 74, 1), (17, 72, 0.5), (17.5, 71, 0.5), (18, 69, 1), (19, 66, 1), (20, 69, 1.5), (21.5, 71, 0.5),
    (22, 72, 1), (23, 74, 1), (24, 75, 2), (26, 78, 1), (27, 75, 1), (28, 71, 3),
]
LEAD_C = [
    (0, 76, 0.5), (0.5, 79, 0.5), (1, 83, 1), (2, 81, 0.5), (2.5, 79, 0.5), (3, 78, 0.5), (3.5, 79, 0.5),
    (4, 76, 2), (6, 71, 1), (7, 74, 1),
    (8, 72, 0.5), (8.5, 76, 0.5), (9, 79, 1), (10, 78, 0.5), (10.5, 76, 0.5), (11, 74, 0.5), (11.5, 76, 0.5),
    (12, 72, 2), (14, 67, 1), (15, 71, 1),
    (16, 74, 0.5), (16.5, 78, 0.5), (17, 81, 1), (18, 79, 0.5), (18.5, 78, 0.5), (19, 76, 0.5), (19.5, 78, 0.5),
    (20, 74, 2), (22, 69, 1), (23, 72, 1),
    (24, 71, 1), (25, 75, 1), (26, 78, 1), (27, 81, 1), (28, 83, 2), (30, 78, 1), (31, 75, 1),
]


def music_level(rng):
    beat = 60.0 / LEVEL_BPM
    bars = 24
    tr = Track(bars * 4 * beat)
    kicks = [kick(rng) for _ in range(3)]
    snares = [snare(rng) for _ in range(3)]
    hats = [hat(rng) for _ in range(4)]
    ohat = hat(rng, True)
    for bar in range(bars):
        section = bar // 8
        root, chord = LEVEL_CHORDS[(bar // 2) % 4]
        at = bar * 4 * beat
        # bass riff in eighths
        for i, off in enumerate(BASS_RIFF):
            acc = 1.0 if i % 2 == 0 else 0.6
            tr.add("bass", bass(hz(root + off), beat * 0.45, rng, acc), at + i * 0.5 * beat, 0.55)
        # drums
        kick_beats = [0, 2, 2.5] if bar % 2 == 0 else [0, 1.5, 2, 3.5]
        for kb in kick_beats:
            tr.add("drums", kicks[int(kb * 2) % 3], at + kb * beat, 0.8)
        for sb in (1, 3):
            tr.add("drums", snares[(bar + sb) % 3], at + sb * beat, 0.55, pan=0.05)
        step = 0.25 if section == 2 else 0.5
        for j in range(int(4 / step)):
            hb = j * step
            if hb == 3.5:
                tr.add("drums", ohat, at + hb * beat, 0.10, pan=0.3)
                continue
            g = 0.16 if (hb % 1.0) == 0.0 else 0.11
            tr.add("drums", hats[j % 4], at + hb * beat, g, pan=0.3)
        if bar % 8 == 0:
            tr.add("drums", crash(rng), at, 0.22, pan=-0.35)
        if bar % 8 == 7:
            # fill into the next section (and, on the last bar, into the loop start)
            for k, fb in enumerate((3.0, 3.25, 3.5, 3.75)):
                tr.add("drums", tom(rng, 160 - 25 * k), at + fb * beat, 0.5, pan=0.4 - 0.25 * k)
        # a ticking arpeggio in the sections without the lead melody up front
        if section != 1:
            pattern = (0, 1, 2, 1, 0, 2, 1, 2)
            for j in range(16):
                note = chord[pattern[j % 8]] + (12 if j % 8 >= 4 else 0)
                g = 0.65 if j % 4 == 0 else 0.45
                if section == 2:
                    g *= 0.6
                tr.add("arp", pluck(hz(note), beat * 0.2, rng), at + j * 0.25 * beat, g, pan=0.45)
        # off-beat chord stabs
        if section != 1:
            for sb in (1.5, 3.5):
                tr.add("stab", stab([hz(m) for m in chord], beat * 0.3, rng), at + sb * beat, 1.4, pan=-0.3)
    for start_bar, melody in ((8, LEAD_B), (16, LEAD_C)):
        for b, m, d in melody:
            tr.add("lead", lead(hz(m), d * beat * 0.92, rng), (start_bar * 4 + b) * beat, 0.85, pan=0.1)

    ir = reverb_ir(1.6, 1.1, rng, bright=6000, stereo=True)
    lead_bus = circ_echo(tr.bus("lead"), beat * 0.75, 0.3, 3, 2500)
    arp_bus = circ_echo(tr.bus("arp"), beat * 0.75, 0.35, 3, 3000)
    dry = tr.bus("bass") + tr.bus("drums") + tr.bus("stab") + lead_bus + arp_bus
    wet = circ_reverb(tr.bus("drums") * 0.35 + tr.bus("stab") * 0.8 + lead_bus * 0.7 + arp_bus * 0.6, ir)
    mix = dry + 0.3 * wet
    return np.stack([spectral(mix[:, c], lambda f: hp_gain(f, 30, 2), circular=True) for c in (0, 1)], axis=1)


MUSIC = {
    "music_title": music_title,
    "music_level": music_level,
}
