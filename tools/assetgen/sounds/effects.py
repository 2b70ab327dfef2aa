"""The game's sound effects, one function each.

Each function takes a seeded numpy Generator and returns a mono float array; levelling
and encoding happen in render.py. EFFECTS maps the file name (without extension) to the
function, a loudness offset in dB against the common target, and whether the file is
played as a loop.
"""

import numpy as np

from dsp import (SR, adsr, bp_gain, convolve, curve, hp_gain, lp_gain, moving, n_of,
                 perc, place, reverb_ir, saturate, smooth_noise, spectral,
                 sweep_sine, tail_fade, times, voice, white, harmonic_tone, fade_edges)

# Vowel formants (Hz) of a grown man; animals and monsters scale them.
VOWELS = {
    "uh": (640, 1190, 2390),
    "ah": (730, 1090, 2440),
    "oo": (300, 870, 2240),
    "oh": (570, 840, 2410),
    "ee": (270, 2290, 3010),
    "eh": (530, 1840, 2480),
    "aw": (600, 950, 2500),
}


def vowel_path(n, steps, scale=1.0, bws=(90, 120, 180), amps=(1.0, 0.6, 0.3)):
    """Formant list gliding through vowels; steps are (seconds, vowel name) pairs."""
    out = []
    for i in range(3):
        pts = [(t, VOWELS[v][i] * scale) for t, v in steps]
        out.append((curve(n, pts, "exp"), bws[i] * scale, amps[i]))
    return out


# ---------------------------------------------------------------- building blocks


def whoosh(n, f_from, f_to, q, rng, shape=None, f_mid=None):
    """Air moving past: noise through a band that sweeps from f_from to f_to."""
    dur = n / SR
    pts = [(0.0, f_from), (dur, f_to)] if f_mid is None else [(0.0, f_from), (dur * 0.5, f_mid), (dur, f_to)]
    fc = curve(n, pts, "exp")

    def g(f, tc):
        idx = np.clip((tc[:, 0] * SR).astype(int), 0, n - 1)
        c = fc[idx][:, None]
        return bp_gain(f, c, q) + 0.25 * bp_gain(f, c * 2.1, q * 1.5)

    x = moving(white(n, rng), g)
    if shape is None:
        t = times(n) / dur
        shape = np.sin(np.pi * np.clip(t, 0, 1)) ** 2
    return x * shape


def thud(n, f_start, f_end, tc, decay, rng, click=0.3, body_noise=0.4, noise_lp=1800.0, knock=0.35, smack=0.5):
    """A body blow: a falling low sine, a knock an octave and more above it (what a phone's
    small speaker still plays), a short dull noise burst, a fleshy smack and a skin slap."""
    t = times(n)
    tone = sweep_sine(n, f_start, f_end, tc) * np.exp(-t / decay)
    tone += knock * sweep_sine(n, f_start * 2.4, f_end * 3.0, tc * 0.8) * np.exp(-t / (decay * 0.45))
    nz = spectral(white(n, rng), lambda f: lp_gain(f, noise_lp, 2)) * np.exp(-t / (decay * 0.35))
    mid = spectral(white(n, rng), lambda f: bp_gain(f, 950.0, 1.4)) * np.exp(-t / 0.03)
    slap = spectral(white(n, rng), lambda f: hp_gain(f, 2500.0, 2)) * np.exp(-t / 0.006)
    x = (tone + body_noise * nz / (np.std(nz) + 1e-9) * 0.25 + smack * mid / (np.std(mid[:n_of(0.03)]) + 1e-9) * 0.2
         + click * slap / (np.std(slap) + 1e-9) * 0.2)
    return tail_fade(fade_edges(x, 0.0005, 0.001), 0.3)


def bell(n, freq, decay, rng, partials=((1.0, 1.0), (2.01, 0.55), (2.99, 0.35), (4.17, 0.25), (5.43, 0.14)),
         strike=0.3):
    """A small struck bell: inharmonic partials, the high ones dying first."""
    t = times(n)
    x = np.zeros(n)
    for ratio, amp in partials:
        f = freq * ratio
        if f > 17000:
            continue
        d = decay / (ratio ** 0.7)
        x += amp * np.sin(2 * np.pi * f * t + rng.uniform(0, 6.28)) * np.exp(-t / d)
    x *= np.clip(t / 0.002, 0, 1)
    if strike > 0:
        tick = spectral(white(n, rng), lambda f: bp_gain(f, freq * 3, 2.0)) * np.exp(-t / 0.004)
        x += strike * tick / (np.std(tick[:n_of(0.004)]) + 1e-9) * 0.15
    return tail_fade(x, 0.35)


def gravel_step(n, rng, heavy=1.0, grit=1.0, pitch=1.0):
    """One foot on a gravel road: a soft heel thump and a spray of tiny stone clicks."""
    t = times(n)
    heel = sweep_sine(n, 140 * pitch, 60 * pitch, 0.02) * np.exp(-t / (0.035 * heavy))
    heel *= np.clip(t / 0.003, 0, 1)
    x = heel * 0.9 * heavy
    body = spectral(white(n, rng), lambda f: bp_gain(f, 350 * pitch, 0.8)) * perc(n, 0.002, 0.03)
    x += body / (np.std(body) + 1e-9) * 0.12
    grains = np.zeros(n)
    count = int(26 * grit)
    for _ in range(count):
        at = abs(rng.normal(0.018, 0.022))
        if at > n / SR - 0.02:
            continue
        g = n_of(0.004)
        burst = white(g, rng) * np.exp(-np.arange(g) / (g * 0.2))
        place(grains, burst, at, rng.uniform(0.2, 1.0) * np.exp(-at / 0.05))
    grains = spectral(grains, lambda f: bp_gain(f, 3800, 0.7) + 0.5 * bp_gain(f, 1800, 1.0))
    x += grains / (np.max(np.abs(grains)) + 1e-9) * 0.45 * grit
    return tail_fade(fade_edges(x, 0.0005, 0.001), 0.3)


def reverb(x, rng, t60=0.5, wet=0.15, bright=6000.0):
    x = fade_edges(x, 0.0, 0.03)
    ir = reverb_ir(max(0.3, t60 * 1.2), t60, rng, bright=bright)
    y = convolve(x, ir)
    out = np.zeros(len(y))
    out[:len(x)] = x
    return out + wet * y


# ---------------------------------------------------------------- interface sounds


def btn_onPress(rng):
    n = n_of(0.11)
    t = times(n)
    tock = np.sin(2 * np.pi * 1320 * t) * np.exp(-t / 0.018) + 0.5 * np.sin(2 * np.pi * 2640 * t) * np.exp(-t / 0.008)
    click = spectral(white(n, rng), lambda f: bp_gain(f, 4500, 1.2)) * np.exp(-t / 0.0015)
    x = tock * 0.8 + click / (np.std(click[:60]) + 1e-9) * 0.25
    # a second, softer click a moment later: the button springing back
    back = np.zeros(n)
    place(back, 0.35 * np.sin(2 * np.pi * 980 * t[:n_of(0.03)]) * np.exp(-t[:n_of(0.03)] / 0.008), 0.045)
    return fade_edges(x + back, 0.0003, 0.01)


def screen_tween(rng):
    n = n_of(0.55)
    t = times(n) / (n / SR)
    shape = np.clip(t / 0.55, 0, 1) ** 1.5 * np.clip((1 - t) / 0.45, 0, 1) ** 2
    x = whoosh(n, 300, 1200, 2.2, rng, shape=shape, f_mid=3200)
    x += 0.5 * whoosh(n, 150, 500, 1.5, rng, shape=shape, f_mid=900)
    return reverb(x, rng, 0.35, 0.12)


def screen_start(rng):
    """Start-of-level sting: a drum hit, a low boom and a dark minor stab that rings out."""
    n = n_of(2.0)
    t = times(n)
    boom = sweep_sine(n, 110, 38, 0.08) * np.exp(-t / 0.45)
    hit = spectral(white(n, rng), lambda f: lp_gain(f, 5000, 1) * hp_gain(f, 180, 1)) * np.exp(-t / 0.12)
    hit = hit / (np.std(hit[:n_of(0.05)]) + 1e-9) * 0.35
    # D minor stab: D3 F3 A3 D4, brassy saws whose brightness closes as they fade
    chord = np.zeros(n)
    cutoff = curve(n, [(0, 3500), (0.25, 1400), (2.0, 500)], "exp")
    for i, hz in enumerate((146.83, 174.61, 220.0, 293.66)):
        for det in (-0.006, 0.006):
            f = np.full(n, hz * (1 + det))
            chord += harmonic_tone(f, lambda k, fk: (1.0 / k) * lp_gain(fk, cutoff, 2), kmax=60, rng=rng)
    chord *= adsr(n, 0.01, 0.3, 0.45, 1.3, hold=0.6) * 0.12
    cym = spectral(white(n, rng), lambda f: hp_gain(f, 6000, 2)) * np.exp(-t / 0.5) * 0.05
    x = tail_fade(boom * 0.9 + hit + chord + cym, 0.25)
    return reverb(saturate(x, 1.3), rng, 1.1, 0.25)


# ---------------------------------------------------------------- pickups


def bonus_coin(rng):
    n = n_of(0.6)
    x = np.zeros(n)
    place(x, bell(n_of(0.12), 1975.5, 0.08, rng), 0.0, 0.7)
    place(x, bell(n_of(0.55), 2637.0, 0.22, rng), 0.07, 1.0)
    return reverb(x, rng, 0.4, 0.1, bright=9000)[:n]


def bonus_health(rng):
    n = n_of(0.85)
    x = np.zeros(n)
    notes = (1046.5, 1318.5, 1568.0, 2093.0, 2637.0)
    for i, hz in enumerate(notes):
        place(x, bell(n_of(0.45), hz, 0.18, rng, strike=0.1), 0.055 * i, 0.5 + 0.1 * i)
    # sparkle: tiny high glints scattered over the rise
    for _ in range(22):
        at = rng.uniform(0.05, 0.55)
        hz = rng.uniform(3500, 7500)
        place(x, bell(n_of(0.08), hz, 0.02, rng, partials=((1.0, 1.0), (2.7, 0.3)), strike=0.0), at, rng.uniform(0.05, 0.15))
    # a soft rising swell under it
    sw = whoosh(n, 800, 5000, 3.0, rng, shape=np.sin(np.pi * np.clip(times(n) / 0.7, 0, 1)) ** 2)
    x += 0.08 * sw / (np.std(sw) + 1e-9) * np.max(np.abs(x)) * 0.3
    return reverb(x, rng, 0.5, 0.15, bright=10000)[:n]


# ---------------------------------------------------------------- shop


def injecting(rng):
    """Loading an upgrade: a ratchet cranked faster and faster, a pneumatic push and a
    whine that rises as the dose goes in."""
    n = n_of(1.1)
    x = np.zeros(n)
    at = 0.0
    gap = 0.11
    for i in range(9):
        c = n_of(0.03)
        tc = times(c)
        click = spectral(white(c, rng), lambda f: bp_gain(f, 2600 + 150 * i, 3.0)) * np.exp(-tc / 0.004)
        click += 0.6 * np.sin(2 * np.pi * (700 + 40 * i) * tc) * np.exp(-tc / 0.01)
        place(x, tail_fade(click / (np.max(np.abs(click)) + 1e-9)), at, 0.55)
        at += gap
        gap *= 0.85
    hiss_n = n_of(0.7)
    hiss = spectral(white(hiss_n, rng), lambda f: bp_gain(f, 5000, 0.8)) * adsr(hiss_n, 0.05, 0.1, 0.7, 0.3)
    place(x, hiss / (np.std(hiss) + 1e-9) * 0.12, 0.35)
    whine_n = n_of(0.75)
    wf = curve(whine_n, [(0, 300), (0.75, 900)], "exp")
    whine = harmonic_tone(wf, lambda k, fk: (1.0 / k) ** 1.5, kmax=12) * adsr(whine_n, 0.1, 0.1, 0.8, 0.2)
    place(x, whine * 0.25, 0.3)
    return reverb(x, rng, 0.3, 0.1)


def injected(rng):
    """Upgrade done: a metal clunk, then a bright shining chord."""
    n = n_of(1.2)
    x = np.zeros(n)
    c = n_of(0.2)
    clunk = thud(c, 300, 120, 0.01, 0.05, rng, click=0.6, body_noise=0.5, noise_lp=4000)
    for hz, amp in ((880, 0.3), (1410, 0.2), (2250, 0.12)):
        clunk += amp * np.sin(2 * np.pi * hz * times(c)) * np.exp(-times(c) / 0.05)
    place(x, tail_fade(clunk), 0.0, 0.8)
    for i, hz in enumerate((1318.5, 1661.2, 1975.5, 2637.0)):
        place(x, bell(n_of(0.9), hz, 0.35, rng, strike=0.05), 0.08 + 0.04 * i, 0.35)
    sh = whoosh(n_of(0.6), 3000, 9000, 2.0, rng)
    place(x, sh / (np.std(sh) + 1e-9) * 0.04, 0.08)
    return reverb(x, rng, 0.7, 0.2, bright=9000)[:n]


# ---------------------------------------------------------------- hero


def hero_punch(rng):
    """A fist cutting the air: the start of a punch, loudest just before the blow lands
    (the punches strike about 0.22 s in)."""
    n = n_of(0.24)
    t = times(n) / (n / SR)
    shape = np.clip(t / 0.62, 0, 1) ** 2.5 * np.clip((1 - t) / 0.38, 0, 1) ** 1.5
    x = whoosh(n, 600, 2600, 2.5, rng, shape=shape, f_mid=1500)
    x += 0.4 * whoosh(n, 280, 750, 1.8, rng, shape=shape)
    return fade_edges(x, 0.002, 0.02)


def hero_kick(rng):
    """A leg swinging round: lower and longer than the punch, peaking near the kick's
    impact (about 0.29 s in)."""
    n = n_of(0.36)
    t = times(n) / (n / SR)
    shape = np.clip(t / 0.68, 0, 1) ** 2.5 * np.clip((1 - t) / 0.32, 0, 1) ** 1.5
    x = whoosh(n, 300, 1400, 2.0, rng, shape=shape, f_mid=900)
    x += 0.6 * whoosh(n, 150, 450, 1.5, rng, shape=shape)
    return fade_edges(x, 0.002, 0.03)


def hero_jump(rng):
    """The jump attack: a rising rush of air, then a ground slam that shakes the street."""
    n = n_of(1.5)
    x = np.zeros(n)
    # the jump attack's impact comes 0.54 s into its animation
    impact = 0.53
    up_n = n_of(impact + 0.03)
    tu = times(up_n) / (impact + 0.03)
    up = whoosh(up_n, 250, 2600, 1.8, rng, shape=tu ** 2 * np.clip((1 - tu) / 0.15, 0, 1))
    place(x, up / (np.std(up) + 1e-9) * 0.25, 0.0)
    slam_n = n_of(0.95)
    ts = times(slam_n)
    boom = sweep_sine(slam_n, 120, 32, 0.06) * np.exp(-ts / 0.35)
    crack = spectral(white(slam_n, rng), lambda f: lp_gain(f, 4500, 1) * hp_gain(f, 100, 1)) * np.exp(-ts / 0.07)
    debris = np.zeros(slam_n)
    for _ in range(40):
        at = rng.uniform(0.03, 0.6)
        g = n_of(0.006)
        place(debris, white(g, rng) * np.exp(-np.arange(g) / (g * 0.25)), at, rng.uniform(0.1, 1.0) * np.exp(-at / 0.25))
    debris = spectral(debris, lambda f: bp_gain(f, 3000, 0.8))
    slam = boom + 0.5 * crack / (np.std(crack[:n_of(0.07)]) + 1e-9) * 0.5 + 0.3 * debris / (np.max(np.abs(debris)) + 1e-9)
    place(x, tail_fade(saturate(slam, 1.6), 0.35), impact)
    return reverb(x, rng, 0.8, 0.18)[:n]


def hero_hit(rng):
    """The hero takes a blow: a short 'oof' from the chest over a dull body impact."""
    n = n_of(0.34)
    f0 = curve(n, [(0, 150), (0.06, 138), (0.34, 95)], "exp")
    fm = vowel_path(n, [(0, "uh"), (0.15, "uh"), (0.34, "oh")])
    v = voice(n, f0, fm, rng, tilt=1.0, breath=0.35, rough=0.15, jitter=0.015)
    v *= adsr(n, 0.012, 0.08, 0.55, 0.18, hold=0.12)
    body = thud(n, 120, 55, 0.03, 0.07, rng, click=0.2)
    return fade_edges(v / (np.max(np.abs(v)) + 1e-9) * 0.9 + 0.3 * body, 0.001, 0.03)


def punch_sound(rng):
    """A fist landing: low thump, a dull smack and a little crunch."""
    n = n_of(0.3)
    x = thud(n, 180, 58, 0.022, 0.06, rng, click=0.7, body_noise=1.0, noise_lp=2800)
    return saturate(reverb(x, rng, 0.25, 0.08)[:n], 1.5)


def kick_sound(rng):
    """A boot landing: a quick swish running into a heavier, deeper thud. The swish is
    short so the thud still lands with the blow."""
    n = n_of(0.36)
    x = np.zeros(n)
    lead = 0.04
    w_n = n_of(lead + 0.02)
    tw = times(w_n) / (lead + 0.02)
    sw = whoosh(w_n, 700, 2000, 2.0, rng, shape=np.clip(tw / 0.66, 0, 1) ** 2 * np.clip((1 - tw) / 0.34, 0, 1))
    place(x, sw / (np.std(sw) + 1e-9) * 0.14, 0.0)
    place(x, thud(n_of(0.31), 135, 44, 0.03, 0.09, rng, click=0.5, body_noise=1.1, noise_lp=1800), lead)
    return saturate(reverb(x, rng, 0.25, 0.08)[:n], 1.7)


def _footsteps(rng, heavy, grit, pitch, period):
    """Two steps, near foot then far foot, as one loop of one walk cycle (the walk
    animations land a foot at its start and half-way through). Each step has died away
    before the loop ends, so the join is silent and click-free even where a decoder
    adds a few milliseconds of its own."""
    n = n_of(period * 2)
    x = np.zeros(n)
    lead_in = 0.01
    step_n = n_of(min(0.3, period * 0.72))
    place(x, gravel_step(step_n, rng, heavy, grit, pitch), lead_in)
    place(x, gravel_step(step_n, rng, heavy * 0.9, grit * 1.1, pitch * 1.06), lead_in + period, 0.9)
    end = n_of(0.012)
    x[-end:] *= np.linspace(1, 0, end)
    return x


def footstep_1(rng):
    """Heavier, slower boots (one 0.9 s cycle)."""
    return _footsteps(rng, 1.15, 0.8, 0.9, 0.45)


def footstep_2(rng):
    """The walking step of the hero and the zombies (one 0.8 s cycle)."""
    return _footsteps(rng, 1.0, 1.0, 1.0, 0.4)


# ---------------------------------------------------------------- zombies


def monster(n, f0, fm, rng, sub=0.25, spread=0.012, rasp=0.3, **kw):
    """A zombie throat: two slightly detuned voices, a thick and unhealthy chorus, over a
    quiet one an octave down, with a rasp of throat noise riding on their loudness."""
    a = voice(n, f0 * (1 - spread), fm, rng, **kw)
    b = voice(n, f0 * (1 + spread), fm, rng, **kw)
    low = voice(n, np.asarray(f0) * 0.5, fm, rng, tilt=kw.get("tilt", 1.3), breath=0.0,
                jitter=kw.get("jitter", 0.0))
    body = _peak1(a) + 0.8 * _peak1(b)
    w = n_of(0.015)
    loudness = np.sqrt(np.convolve(body ** 2, np.ones(w) / w, "same"))
    hiss = spectral(white(n, rng), lambda f: bp_gain(f, 2800.0, 0.8))
    hiss *= loudness * (1.0 + 0.5 * smooth_noise(n, 35.0, rng))
    hiss *= np.sqrt(np.mean(body ** 2)) / (np.sqrt(np.mean(hiss ** 2)) + 1e-12)
    return body + sub * _peak1(low) + rasp * hiss


def _peak1(s):
    return s / (np.max(np.abs(s)) + 1e-9)


def zombie_appear(rng):
    """A zombie shuffles in: a long, wavering moan."""
    n = n_of(1.7)
    f0 = curve(n, [(0, 92), (0.4, 112), (1.0, 104), (1.7, 78)], "exp")
    f0 = f0 * (1 + 0.03 * np.sin(2 * np.pi * 4.5 * times(n)))
    fm = vowel_path(n, [(0, "oo"), (0.5, "oh"), (1.0, "aw"), (1.7, "uh")], scale=0.85)
    v = monster(n, f0, fm, rng, tilt=1.3, breath=0.5, rough=0.45, jitter=0.03)
    v *= adsr(n, 0.25, 0.3, 0.8, 0.6)
    return reverb(v, rng, 0.9, 0.2)


def zombie_attack(rng):
    """A lunge: a short, harsh roar."""
    n = n_of(0.65)
    f0 = curve(n, [(0, 120), (0.12, 150), (0.65, 95)], "exp")
    fm = vowel_path(n, [(0, "eh"), (0.1, "ah"), (0.65, "aw")], scale=0.9, bws=(140, 180, 250))
    v = monster(n, f0, fm, rng, tilt=1.0, breath=0.9, rough=0.7, jitter=0.05)
    v = saturate(v / (np.max(np.abs(v)) + 1e-9), 2.5)
    v *= adsr(n, 0.03, 0.15, 0.7, 0.3)
    return reverb(v, rng, 0.5, 0.15)


def zombie_on_hit(rng):
    """A zombie struck: a grunting 'ugh'."""
    n = n_of(0.4)
    f0 = curve(n, [(0, 115), (0.1, 105), (0.4, 72)], "exp")
    fm = vowel_path(n, [(0, "uh"), (0.4, "oh")], scale=0.85)
    v = monster(n, f0, fm, rng, tilt=1.2, breath=0.6, rough=0.5, jitter=0.04)
    v *= adsr(n, 0.01, 0.1, 0.5, 0.22, hold=0.15)
    return reverb(v, rng, 0.4, 0.12)


def zombie_death(rng):
    """A zombie goes down: a groan that sinks and rattles out."""
    n = n_of(1.35)
    f0 = curve(n, [(0, 110), (0.25, 100), (1.0, 62), (1.35, 50)], "exp")
    fm = vowel_path(n, [(0, "ah"), (0.5, "oh"), (1.35, "oo")], scale=0.85)
    rr = curve(n, [(0, 55), (0.8, 30), (1.35, 18)], "exp")
    v = monster(n, f0, fm, rng, tilt=1.3, breath=0.6, rough=0.8, rough_rate=rr, jitter=0.04)
    v *= adsr(n, 0.03, 0.3, 0.7, 0.7)
    thump = thud(n_of(0.35), 90, 40, 0.04, 0.1, rng, click=0.1)
    out = v / (np.max(np.abs(v)) + 1e-9)
    place(out, thump, 0.95, 0.5)
    return reverb(out, rng, 0.8, 0.18)


def zombie_hit(rng):
    """The big grey zombie struck: deeper and raspier than the others."""
    n = n_of(0.45)
    f0 = curve(n, [(0, 88), (0.1, 80), (0.45, 58)], "exp")
    fm = vowel_path(n, [(0, "aw"), (0.45, "oo")], scale=0.78, bws=(150, 200, 260))
    v = monster(n, f0, fm, rng, tilt=1.1, breath=1.1, rough=0.85, rough_rate=curve(n, [(0, 38), (0.45, 25)]), jitter=0.06)
    v = saturate(v / (np.max(np.abs(v)) + 1e-9), 1.8)
    v *= adsr(n, 0.01, 0.12, 0.55, 0.22, hold=0.18)
    return reverb(v, rng, 0.45, 0.12)


def _bubbles(n, rng, count, span, f_lo=300, f_hi=900):
    x = np.zeros(n)
    for _ in range(count):
        at = rng.uniform(*span)
        d = rng.uniform(0.015, 0.04)
        m = n_of(d)
        f = curve(m, [(0, rng.uniform(f_lo, f_hi)), (d, rng.uniform(f_hi, f_hi * 2))], "exp")
        b = np.sin(np.cumsum(2 * np.pi * f / SR)) * np.sin(np.pi * np.arange(m) / m) ** 2
        place(x, b, at, rng.uniform(0.3, 1.0))
    return x


def green_hit(rng):
    """The green zombie struck: a wet, gargled cough."""
    n = n_of(0.4)
    f0 = curve(n, [(0, 175), (0.08, 160), (0.4, 120)], "exp")
    fm = vowel_path(n, [(0, "eh"), (0.4, "uh")], scale=0.95)
    v = monster(n, f0, fm, rng, tilt=1.2, breath=0.5, rough=0.6, rough_rate=np.full(n, 22.0), jitter=0.05)
    v = v / (np.max(np.abs(v)) + 1e-9) * adsr(n, 0.01, 0.1, 0.5, 0.2, hold=0.15)
    v += 0.2 * _bubbles(n, rng, 9, (0.02, 0.3))
    return reverb(v, rng, 0.4, 0.12)


def green_death(rng):
    """The green zombie dies: a choking gurgle that bubbles away."""
    n = n_of(1.25)
    f0 = curve(n, [(0, 170), (0.3, 150), (1.25, 85)], "exp")
    fm = vowel_path(n, [(0, "ee"), (0.3, "eh"), (0.8, "uh"), (1.25, "oo")], scale=0.95)
    v = monster(n, f0, fm, rng, tilt=1.2, breath=0.6, rough=0.75, rough_rate=curve(n, [(0, 25), (1.25, 12)]), jitter=0.05)
    v = v / (np.max(np.abs(v)) + 1e-9) * adsr(n, 0.02, 0.3, 0.6, 0.6)
    v += 0.25 * _bubbles(n, rng, 30, (0.1, 1.05), 200, 700)
    return reverb(v, rng, 0.7, 0.15)


# ---------------------------------------------------------------- dogs


def _bark(rng, dur=0.16, f_hi=560, f_lo=380, scale=1.35):
    n = n_of(dur)
    f0 = curve(n, [(0, f_lo), (dur * 0.2, f_hi), (dur, f_lo * 0.8)], "exp")
    fm = vowel_path(n, [(0, "ah"), (dur * 0.4, "aw"), (dur, "oo")], scale=scale, bws=(160, 220, 300))
    v = voice(n, f0, fm, rng, tilt=1.0, breath=1.0, rough=0.4, jitter=0.04)
    v = saturate(v / (np.max(np.abs(v)) + 1e-9), 2.0)
    return tail_fade(v * perc(n, 0.008, dur * 0.35))


def dog_attack(rng):
    """Two angry barks over a growl."""
    n = n_of(0.6)
    x = np.zeros(n)
    gn = n_of(0.55)
    growl = voice(gn, np.full(gn, 95.0), vowel_path(gn, [(0, "oo")], scale=1.3), rng, tilt=1.0, breath=0.8,
                  rough=0.9, rough_rate=np.full(gn, 30.0), jitter=0.08)
    place(x, growl / (np.max(np.abs(growl)) + 1e-9) * adsr(gn, 0.05, 0.1, 0.8, 0.2) * 0.25, 0.0)
    place(x, _bark(rng), 0.02, 1.0)
    place(x, _bark(rng, 0.15, 600, 400), 0.27, 0.9)
    return reverb(x, rng, 0.4, 0.12)


def dog_hit(rng):
    """A dog struck: a sharp yelp."""
    n = n_of(0.28)
    f0 = curve(n, [(0, 900), (0.03, 1150), (0.28, 620)], "exp")
    fm = vowel_path(n, [(0, "ee"), (0.28, "oo")], scale=1.5, bws=(180, 250, 350))
    v = voice(n, f0, fm, rng, tilt=1.0, breath=0.5, jitter=0.03, max_hz=12000)
    v = tail_fade(v * perc(n, 0.006, 0.09))
    return reverb(v, rng, 0.35, 0.1)


def dog_death(rng):
    """A dog goes down: a yelp fading into whimpers."""
    n = n_of(1.1)
    x = np.zeros(n)
    x += np.pad(dog_hit(rng), (0, n))[:n]
    for i, (at, hi) in enumerate(((0.32, 820), (0.62, 700))):
        m = n_of(0.38)
        f0 = curve(m, [(0, hi * 0.9), (0.08, hi), (0.38, hi * 0.55)], "exp")
        fm = vowel_path(m, [(0, "ee"), (0.38, "oo")], scale=1.5)
        w = voice(m, f0 * (1 + 0.02 * np.sin(2 * np.pi * 7 * times(m))), fm, rng, tilt=1.3, breath=0.6, jitter=0.02,
                  max_hz=10000)
        w = w / (np.max(np.abs(w)) + 1e-9) * adsr(m, 0.03, 0.1, 0.6, 0.2) * (0.6 - 0.15 * i)
        place(x, w, at)
    return reverb(x, rng, 0.5, 0.12)[:n]


# ---------------------------------------------------------------- cats


def _hiss(n, rng, bright=7000):
    x = spectral(white(n, rng), lambda f: bp_gain(f, bright, 0.9) + 0.4 * hp_gain(f, 9000, 2))
    am = 1 + 0.25 * smooth_noise(n, 30, rng)
    return x / (np.std(x) + 1e-9) * am


def _meow(rng, dur, f_path, v_path, rough=0.0, breath=0.3):
    n = n_of(dur)
    f0 = curve(n, f_path, "exp")
    fm = vowel_path(n, v_path, scale=1.9, bws=(200, 300, 400))
    v = voice(n, f0, fm, rng, tilt=1.1, breath=breath, rough=rough, jitter=0.02, max_hz=14000)
    return v / (np.max(np.abs(v)) + 1e-9)


def cat_attack(rng):
    """A cat pounces: a spitting hiss, then a short angry yowl."""
    n = n_of(0.6)
    x = np.zeros(n)
    hn = n_of(0.32)
    place(x, _hiss(hn, rng) * adsr(hn, 0.01, 0.05, 0.7, 0.15) * 0.25, 0.0)
    m = _meow(rng, 0.28, [(0, 600), (0.08, 900), (0.28, 650)], [(0, "ee"), (0.1, "ah"), (0.28, "aw")], rough=0.3, breath=0.6)
    place(x, m * adsr(len(m), 0.02, 0.05, 0.8, 0.12), 0.28, 0.8)
    return reverb(x, rng, 0.35, 0.1)[:n]


def cat_hit(rng):
    """A cat struck: a short, high 'mrrew!'."""
    m = _meow(rng, 0.3, [(0, 750), (0.05, 1050), (0.3, 700)], [(0, "ee"), (0.12, "eh"), (0.3, "oo")], rough=0.15)
    m *= adsr(len(m), 0.008, 0.05, 0.7, 0.15)
    return reverb(m, rng, 0.3, 0.1)


def cat_death(rng):
    """A cat goes down: a long yowl that sinks away."""
    n = n_of(0.95)
    m = _meow(rng, 0.95, [(0, 650), (0.2, 980), (0.55, 760), (0.95, 420)],
              [(0, "ee"), (0.25, "ah"), (0.6, "aw"), (0.95, "oo")], rough=0.25, breath=0.4)
    m = m * (1 + 0.04 * np.sin(2 * np.pi * 6 * times(n)))
    m *= adsr(n, 0.03, 0.2, 0.75, 0.45)
    return reverb(m, rng, 0.5, 0.12)


# name -> (function, loudness offset dB, loops)
EFFECTS = {
    "btn_onPress": (btn_onPress, -5.0, False),
    "injecting": (injecting, -2.0, False),
    "injected": (injected, -1.0, False),
    "screen_tween": (screen_tween, -3.0, False),
    "screen_start": (screen_start, 0.0, False),
    "bonus_coin": (bonus_coin, -2.0, False),
    "bonus_health": (bonus_health, -2.0, False),
    "footstep_1": (footstep_1, -7.0, True),
    "hero_hit": (hero_hit, 0.0, False),
    "hero_punch": (hero_punch, -3.0, False),
    "hero_kick": (hero_kick, -3.0, False),
    "hero_jump": (hero_jump, 0.0, False),
    "kick_sound": (kick_sound, 0.0, False),
    "punch_sound": (punch_sound, 0.0, False),
    "cat_attack": (cat_attack, -1.0, False),
    "cat_death": (cat_death, -1.0, False),
    "cat_hit": (cat_hit, -1.0, False),
    "dog_hit": (dog_hit, -1.0, False),
    "dog_attack": (dog_attack, -1.0, False),
    "dog_death": (dog_death, -1.0, False),
    "zombie_death": (zombie_death, 0.0, False),
    "zombie_appear": (zombie_appear, -1.0, False),
    "zombie_on_hit": (zombie_on_hit, 0.0, False),
    "zombie_attack": (zombie_attack, 0.0, False),
    "green_death": (green_death, 0.0, False),
    "green_hit": (green_hit, 0.0, False),
    "zombie_hit": (zombie_hit, 0.0, False),
    "footstep_2": (footstep_2, -7.0, True),
}
