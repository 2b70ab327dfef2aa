"""Small numpy toolbox for the sound generator: oscillators, envelopes, filters, voices.

Everything works on float64 arrays at SR samples per second. Filters are applied in the
frequency domain (zero phase), either once for the whole signal or frame by frame for
filters that move over time, so no per-sample Python loops are needed.
"""

import numpy as np

SR = 44100


def n_of(seconds):
    return int(round(seconds * SR))


def times(n):
    return np.arange(n) / SR


def db(x):
    return 20.0 * np.log10(max(float(x), 1e-12))


def from_db(d):
    return 10.0 ** (d / 20.0)


# ---------------------------------------------------------------- envelopes


def curve(n, points, kind="lin"):
    """Breakpoint curve over n samples; points are (seconds, value) pairs in time order.

    kind "exp" interpolates in the log domain, which suits pitch and filter sweeps;
    values must then be positive.
    """
    ts = np.array([p[0] for p in points], dtype=float)
    vs = np.array([p[1] for p in points], dtype=float)
    t = times(n)
    if kind == "exp":
        return np.exp(np.interp(t, ts, np.log(vs)))
    return np.interp(t, ts, vs)


def adsr(n, attack, decay, sustain, release, hold=None):
    """Attack/decay/sustain/release envelope; the release starts at `hold` seconds
    (default: so that it ends with the buffer)."""
    total = n / SR
    if hold is None:
        hold = max(attack + decay, total - release)
    pts = [(0.0, 0.0), (attack, 1.0), (attack + decay, sustain), (hold, sustain), (hold + release, 0.0)]
    pts = sorted(pts, key=lambda p: p[0])
    return curve(n, pts)


def perc(n, attack, decay_t, curve_pow=1.0):
    """Fast attack then an exponential decay with time constant decay_t seconds."""
    t = times(n)
    a = np.clip(t / max(attack, 1e-5), 0.0, 1.0) ** curve_pow
    return a * np.exp(-np.maximum(t - attack, 0.0) / decay_t)


def fade_edges(x, fade_in=0.002, fade_out=0.01):
    y = x.copy()
    a = min(n_of(fade_in), len(y) // 2)
    b = min(n_of(fade_out), len(y) // 2)
    if a > 0:
        y[:a] *= np.sin(np.linspace(0, np.pi / 2, a)) ** 2
    if b > 0:
        y[-b:] *= np.cos(np.linspace(0, np.pi / 2, b)) ** 2
    return y


def tail_fade(x, frac=0.3):
    """Fades the last part of a finite note or hit to zero, so that cutting its ring off
    at the end of its buffer never clicks."""
    y = x.copy()
    m = max(1, int(len(y) * frac))
    y[-m:] *= np.cos(np.linspace(0, np.pi / 2, m)) ** 2
    return y


def place(dst, src, start_s, gain=1.0, wrap=False):
    """Mixes src into dst starting at start_s seconds; with wrap the part past the end
    continues at the start, which keeps loops seamless."""
    s = n_of(start_s)
    n = len(dst)
    if wrap:
        idx = (s + np.arange(len(src))) % n
        np.add.at(dst, idx, src * gain)
        return dst
    if s >= n:
        return dst
    m = min(len(src), n - s)
    if s < 0:
        src = src[-s:]
        m = min(len(src), n)
        s = 0
    dst[s:s + m] += src[:m] * gain
    return dst


# ---------------------------------------------------------------- oscillators


def phase_of(freq):
    """Running phase (radians) of an oscillator whose frequency (Hz) follows an array."""
    return np.cumsum(2.0 * np.pi * np.asarray(freq, dtype=float) / SR)


def harmonic_tone(freq, amp_of_k, kmax=80, max_hz=16000.0, phase0=None, rng=None):
    """Band-limited periodic tone built from harmonics.

    freq: frequency array (Hz). amp_of_k(k, fk) gives each harmonic's amplitude, where
    fk is that harmonic's frequency array; harmonics above max_hz fade out so nothing aliases.
    """
    freq = np.asarray(freq, dtype=float)
    ph = phase_of(freq)
    out = np.zeros_like(freq)
    for k in range(1, kmax + 1):
        fk = freq * k
        if np.min(fk) > max_hz:
            break
        guard = np.clip((max_hz - fk) / (0.1 * max_hz), 0.0, 1.0)
        a = amp_of_k(k, fk) * guard
        off = 0.0 if rng is None else rng.uniform(0, 2 * np.pi)
        out += a * np.sin(k * ph + off)
    return out


def saw(freq, kmax=80, max_hz=16000.0, bright=1.0):
    return harmonic_tone(freq, lambda k, fk: (1.0 / k) ** bright, kmax, max_hz)


def square(freq, kmax=80, max_hz=16000.0):
    return harmonic_tone(freq, lambda k, fk: (1.0 / k) if k % 2 else 0.0, kmax, max_hz)


def sine(freq):
    return np.sin(phase_of(freq))


def sweep_sine(n, f_start, f_end, time_const):
    """Sine whose pitch falls (or rises) exponentially from f_start to f_end; the drum
    machine's kick and every body thud use it."""
    t = times(n)
    f = f_end + (f_start - f_end) * np.exp(-t / time_const)
    return np.sin(phase_of(f))


def white(n, rng):
    return rng.standard_normal(n)


def smooth_noise(n, rate_hz, rng):
    """Slowly wandering random curve (about rate_hz changes per second), range about -1..1."""
    k = max(2, int(n / SR * rate_hz) + 3)
    pts = rng.uniform(-1, 1, k)
    x = np.linspace(0, k - 1, n)
    i = np.floor(x).astype(int)
    i = np.minimum(i, k - 2)
    f = x - i
    f = f * f * (3 - 2 * f)
    return pts[i] * (1 - f) + pts[i + 1] * f


# ---------------------------------------------------------------- filters


def lp_gain(f, fc, order=2):
    return 1.0 / np.sqrt(1.0 + (np.maximum(f, 0.0) / fc) ** (2 * order))


def hp_gain(f, fc, order=2):
    f = np.maximum(f, 1e-3)
    return 1.0 / np.sqrt(1.0 + (fc / f) ** (2 * order))


def bp_gain(f, fc, q):
    f = np.maximum(f, 1e-3)
    return 1.0 / np.sqrt(1.0 + q * q * (f / fc - fc / f) ** 2)


def peak_gain(f, fc, bw):
    """Formant-like resonance: 1 at fc, half power at fc +- bw/2."""
    return 1.0 / np.sqrt(1.0 + ((f - fc) / (0.5 * bw)) ** 2)


def spectral(x, gain_fn, circular=False, pad_s=0.25):
    """Static zero-phase filter. gain_fn(freqs) gives the magnitude response.

    Circular filtering treats x as one period of a loop; otherwise the signal is padded
    so the filter's ringing does not wrap round.
    """
    n = len(x)
    if circular:
        m = n
        xx = x
    else:
        m = n + n_of(pad_s)
        xx = np.concatenate([x, np.zeros(m - n)])
    X = np.fft.rfft(xx)
    f = np.fft.rfftfreq(m, 1.0 / SR)
    y = np.fft.irfft(X * gain_fn(f), m)
    return y[:n]


def moving(x, gain_fn, nfft=1024, hop=256):
    """Time-varying zero-phase filter, frame by frame.

    gain_fn(freqs, t) receives the frequency vector (bins,) and frame centre times
    (frames, 1) and returns gains of shape (frames, bins).
    """
    n = len(x)
    pad = nfft
    xx = np.concatenate([np.zeros(pad), x, np.zeros(pad + nfft)])
    win = np.sqrt(np.hanning(nfft + 1)[:-1])
    starts = np.arange(0, len(xx) - nfft, hop)
    frames = np.lib.stride_tricks.sliding_window_view(xx, nfft)[starts] * win
    bins = np.fft.rfft(frames, axis=1)
    f = np.fft.rfftfreq(nfft, 1.0 / SR)
    tc = ((starts + nfft / 2 - pad) / SR)[:, None]
    g = gain_fn(f[None, :], tc)
    out_frames = np.fft.irfft(bins * g, nfft, axis=1) * win
    y = np.zeros(len(xx))
    for i, s in enumerate(starts):
        y[s:s + nfft] += out_frames[i]
    # sqrt-Hann analysis and synthesis at a quarter-frame hop add up to 2.
    y *= hop * 2.0 / nfft
    return y[pad:pad + n]


def remove_dc(x, circular=False):
    return spectral(x, lambda f: hp_gain(f, 25.0, 2), circular=circular)


# ---------------------------------------------------------------- voices


def formant_gain(f, formants):
    """formants: list of (centre Hz, bandwidth Hz, amplitude); values may be arrays in time."""
    g = 0.0
    for fc, bw, a in formants:
        g = g + a * peak_gain(f, fc, bw)
    return g


def voice(n, f0, formants, rng, tilt=1.4, breath=0.15, breath_formants=None, rough=0.0,
          rough_rate=None, jitter=0.0, max_hz=9000.0):
    """A throat: a harmonic source shaped by formants, plus breath noise through the same
    formants.

    f0: pitch array (Hz). formants: list of (centre, bandwidth, amplitude), each value a
    number or an array of length n. rough adds a subharmonic flutter (growl) of that depth;
    rough_rate (Hz array) defaults to half the pitch. jitter is the relative pitch wobble.
    """
    f0 = np.asarray(f0, dtype=float)
    if jitter > 0:
        f0 = f0 * (1.0 + jitter * smooth_noise(n, 40.0, rng) + 0.3 * jitter * smooth_noise(n, 9.0, rng))
    fm = [(np.broadcast_to(np.asarray(fc, float), (n,)), np.broadcast_to(np.asarray(bw, float), (n,)),
           np.broadcast_to(np.asarray(a, float), (n,))) for fc, bw, a in formants]

    def amp(k, fk):
        return (1.0 / k) ** tilt * formant_gain(fk, fm) * 2.0

    tone = harmonic_tone(f0, amp, kmax=200, max_hz=max_hz)
    if rough > 0:
        rr = f0 * 0.5 if rough_rate is None else np.asarray(rough_rate, float)
        flutter = 0.5 * (1 + np.sin(phase_of(rr * (1.0 + 0.05 * smooth_noise(n, 20.0, rng)))))
        tone = tone * ((1.0 - rough) + rough * 2.0 * flutter ** 2)
    out = tone
    if breath > 0:
        bf = breath_formants if breath_formants is not None else formants
        fcs = [(np.asarray(fc, float) if np.ndim(fc) else np.full(n, float(fc)), bw, a) for fc, bw, a in bf]

        def g(fr, tc):
            idx = np.clip((tc[:, 0] * SR).astype(int), 0, n - 1)
            total = 0.0
            for fc, bw, a in fcs:
                bwv = np.asarray(bw, float)
                bwv = bwv[idx][:, None] if bwv.ndim else bwv
                av = np.asarray(a, float)
                av = av[idx][:, None] if av.ndim else av
                total = total + av * peak_gain(fr, fc[idx][:, None], bwv)
            return total

        nz = moving(white(n, rng), g)
        scale = np.sqrt(np.mean(tone ** 2) + 1e-12) / (np.sqrt(np.mean(nz ** 2)) + 1e-12)
        out = tone + breath * scale * nz
    return out


# ---------------------------------------------------------------- effects on finished sounds


def saturate(x, drive):
    return np.tanh(x * drive) / np.tanh(drive)


def reverb_ir(seconds, t60, rng, bright=6000.0, predelay=0.012, stereo=False):
    """Impulse response of a plain room: decaying noise that darkens as it fades."""
    n = n_of(seconds)
    t = times(n)
    chans = []
    for _ in range(2 if stereo else 1):
        nz = white(n, rng) * np.exp(-6.91 * t / t60)
        nz[:n_of(predelay)] = 0.0
        # darken the late tail: mix a lowpassed copy in as the tail goes on
        dark = spectral(nz, lambda f: lp_gain(f, bright * 0.35, 1))
        mixw = np.clip(t / t60, 0, 1)
        ir = nz * (1 - mixw) + dark * mixw
        ir = spectral(ir, lambda f: lp_gain(f, bright, 1) * hp_gain(f, 120.0, 1))
        ir /= np.sqrt(np.sum(ir ** 2)) + 1e-12
        chans.append(ir)
    return chans if stereo else chans[0]


def convolve(x, ir, circular=False):
    """FFT convolution; circular folds the tail back onto the start (for loops)."""
    n = len(x)
    if circular:
        m = n
        irr = ir if len(ir) <= n else ir[:n]
        irp = np.zeros(n)
        irp[:len(irr)] = irr
        return np.fft.irfft(np.fft.rfft(x) * np.fft.rfft(irp), n)
    m = 1
    while m < n + len(ir):
        m *= 2
    y = np.fft.irfft(np.fft.rfft(x, m) * np.fft.rfft(ir, m), m)
    return y[:n + len(ir) - 1]


def echo(x, delay_s, feedback, taps=6, circular=True, damp=4000.0):
    y = x.copy()
    d = n_of(delay_s)
    cur = x
    for i in range(1, taps + 1):
        cur = spectral(cur, lambda f: lp_gain(f, damp, 1), circular=circular) * feedback
        if circular:
            y += np.roll(cur, d * i)
        else:
            z = np.zeros(len(x))
            z[d * i:] = cur[:len(x) - d * i] if d * i < len(x) else 0
            y += z
    return y


def short_rms_peak(x, win_s=0.1):
    """Loudest short-window RMS: the loudness measure used to level effects."""
    if x.ndim == 2:
        x = np.sqrt(np.mean(x ** 2, axis=1))
    w = min(n_of(win_s), len(x))
    c = np.concatenate([[0.0], np.cumsum(x ** 2)])
    m = (c[w:] - c[:-w]) / w
    return float(np.sqrt(np.max(m)))


def limit(x, ceiling, window_s=0.004, circular=False):
    """Look-ahead peak limiter: never lets |x| pass ceiling, bends only around the peaks."""
    mono = np.max(np.abs(x), axis=1) if x.ndim == 2 else np.abs(x)
    need = np.minimum(1.0, ceiling / np.maximum(mono, 1e-12))
    if np.min(need) >= 1.0:
        return x
    w = max(3, n_of(window_s)) | 1
    h = w // 2
    if circular:
        padded = np.concatenate([need[-h:], need, need[:h]])
    else:
        padded = np.concatenate([np.ones(h), need, np.ones(h)])
    mins = np.lib.stride_tricks.sliding_window_view(padded, w).min(axis=1)
    if circular:
        padded2 = np.concatenate([mins[-h:], mins, mins[:h]])
    else:
        padded2 = np.concatenate([np.ones(h), mins, np.ones(h)])
    c = np.concatenate([[0.0], np.cumsum(padded2)])
    g = (c[w:] - c[:-w]) / w
    g = np.minimum(g, need)
    return x * (g[:, None] if x.ndim == 2 else g)
