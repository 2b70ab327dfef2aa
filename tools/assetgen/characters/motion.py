"""Poses and timelines.

A pose says how far each bone turns from the setup pose (r), how far it is
moved (t) and where the end of each two-bone limb should be (ik: an ankle or
wrist target in the figure's own space, plus the angle of the foot or hand).
An animation is a list of timed poses with an easing towards each; it is
sampled densely, the limbs are solved at every sample so that planted feet
stay planted, and redundant samples are dropped again.
"""

import math

from rig import r4, _norm

DT = 1.0 / 30.0


# --- easing ------------------------------------------------------------------

def _back(u, s=1.70158):
    u -= 1.0
    return u * u * ((s + 1) * u + s) + 1.0


EASES = {
    "lin": lambda u: u,
    "io": lambda u: 0.5 - 0.5 * math.cos(math.pi * u),
    "in": lambda u: u * u,
    "out": lambda u: 1 - (1 - u) * (1 - u),
    "in3": lambda u: u * u * u,
    "out3": lambda u: 1 - (1 - u) ** 3,
    "back": _back,
    "step": lambda u: 0.0 if u < 1.0 else 1.0,
}


# --- 2D affine ---------------------------------------------------------------

class M:
    __slots__ = ("a", "b", "c", "d", "x", "y")

    def __init__(self, a=1.0, b=0.0, c=0.0, d=1.0, x=0.0, y=0.0):
        self.a, self.b, self.c, self.d, self.x, self.y = a, b, c, d, x, y

    @staticmethod
    def local(x, y, deg, sx=1.0, sy=1.0):
        r = math.radians(deg)
        co, si = math.cos(r), math.sin(r)
        return M(co * sx, si * sx, -si * sy, co * sy, x, y)

    def __mul__(self, o):
        return M(self.a * o.a + self.c * o.b, self.b * o.a + self.d * o.b,
                 self.a * o.c + self.c * o.d, self.b * o.c + self.d * o.d,
                 self.a * o.x + self.c * o.y + self.x, self.b * o.x + self.d * o.y + self.y)

    def apply(self, px, py):
        return (self.a * px + self.c * py + self.x, self.b * px + self.d * py + self.y)

    def angle(self):
        return math.degrees(math.atan2(self.b, self.a))


# --- figures -------------------------------------------------------------------

class Limb:
    def __init__(self, name, upper, lower, end, bend, end_mode):
        self.name, self.upper, self.lower, self.end = name, upper, lower, end
        # +1 the middle joint bends towards the front (knee), -1 towards the back, 0 whichever
        # keeps it lower (an elbow: down in a guard, behind for a cocked fist, forward overhead)
        self.bend = bend
        self.end_mode = end_mode  # "world": end angle absolute; "rel": turn from the lower bone


class Figure:
    """Solves poses for one rig (authored facing right)."""

    def __init__(self, rig, limbs):
        self.rig = rig
        self.limbs = limbs
        self.order = [b.name for b in rig.bones]

    def setup_target(self, limb):
        end = self.rig.by_name[limb.end]
        if limb.end_mode == "world":
            return (end.wx, end.wy, end.wangle)
        return (end.wx, end.wy, 0.0)

    def solve(self, pose):
        """pose: {('r', bone): deg, ('t', bone): (x, y), ('s', bone): (sx, sy), ('ik', limb): (x, y, a)}
        -> {bone: [rot, tx, ty, sx, sy]} relative to the setup pose."""
        out = {n: [pose.get(("r", n), 0.0), *pose.get(("t", n), (0.0, 0.0)),
                   *pose.get(("s", n), (1.0, 1.0))] for n in self.order}
        limb_of = {}
        for lb in self.limbs:
            limb_of[lb.upper] = lb
        world = {}
        for b in self.rig.bones:
            if b.name in limb_of and ("ik", limb_of[b.name].name) in pose:
                self._solve_limb(limb_of[b.name], pose[("ik", limb_of[b.name].name)], out, world)
            if b.name in world:
                continue
            d = out[b.name]
            loc = M.local(b.x + d[1], b.y + d[2], b.rotation + d[0], d[3], d[4])
            if b.name == self.order[0]:
                # the figure's own space is the root's: targets are given in it
                world[b.name] = M.local(b.x, b.y, b.rotation)
            else:
                world[b.name] = world[b.parent.name] * loc
        return out

    def _solve_limb(self, lb, target, out, world):
        up, lo, end = self.rig.by_name[lb.upper], self.rig.by_name[lb.lower], self.rig.by_name[lb.end]
        pw = world[up.parent.name]
        du = out[up.name]
        origin = pw * M.local(up.x + du[1], up.y + du[2], up.rotation)
        ox, oy = origin.x, origin.y
        a = math.hypot(lo.x, lo.y)
        b = math.hypot(end.x, end.y)
        tx, ty = target[0], target[1]
        dx, dy = tx - ox, ty - oy
        dist = math.hypot(dx, dy)
        dist = max(abs(a - b) + 1e-4, min(a + b - 1e-4, dist))
        phi = math.degrees(math.atan2(dy, dx))
        cos_a = (a * a + dist * dist - b * b) / (2 * a * dist)
        A = math.degrees(math.acos(max(-1.0, min(1.0, cos_a))))
        if lb.bend:
            upper_world = phi + lb.bend * A
        else:
            lo_a, hi_a = phi - A, phi + A
            upper_world = lo_a if math.sin(math.radians(lo_a)) <= math.sin(math.radians(hi_a)) else hi_a
        kx = ox + a * math.cos(math.radians(upper_world))
        ky = oy + a * math.sin(math.radians(upper_world))
        # aim the lower bone at the clamped target along the original direction
        ex = ox + dist * math.cos(math.radians(phi))
        ey = oy + dist * math.sin(math.radians(phi))
        lower_world = math.degrees(math.atan2(ey - ky, ex - kx))
        parent_angle = pw.angle()
        out[up.name][0] = _norm(upper_world - parent_angle - up.rotation)
        out[lo.name][0] = _norm(lower_world - upper_world - lo.rotation)
        if lb.end_mode == "world":
            ea = target[2] if len(target) > 2 else end.wangle
            out[end.name][0] = _norm(ea - lower_world - end.rotation)
        else:
            out[end.name][0] = target[2] if len(target) > 2 else 0.0
        w_up = pw * M.local(up.x + du[1], up.y + du[2], up.rotation + out[up.name][0])
        world[up.name] = w_up
        w_lo = w_up * M.local(lo.x, lo.y, lo.rotation + out[lo.name][0])
        world[lo.name] = w_lo
        world[end.name] = w_lo * M.local(end.x, end.y, end.rotation + out[end.name][0])


def pose(r=None, t=None, s=None, ik=None):
    p = {}
    for k, v in (r or {}).items():
        p[("r", k)] = float(v)
    for k, v in (t or {}).items():
        p[("t", k)] = tuple(float(x) for x in v)
    for k, v in (s or {}).items():
        p[("s", k)] = tuple(float(x) for x in v)
    for k, v in (ik or {}).items():
        p[("ik", k)] = tuple(float(x) for x in v)
    return p


def split_keys(kw):
    """Keyword changes of a pose ('r_<bone>', 't_<bone>' or an ik limb) as (r, t, ik)."""
    r, t, ik = {}, {}, {}
    for k, v in kw.items():
        if k.startswith("r_"):
            r[k[2:]] = v
        elif k.startswith("t_"):
            t[k[2:]] = v
        else:
            ik[k] = v
    return r, t, ik


def merge(*poses):
    out = {}
    for p in poses:
        out.update(p)
    return out


def _lerp(a, b, u):
    if isinstance(a, tuple):
        return tuple(x + (y - x) * u for x, y in zip(a, b))
    return a + (b - a) * u


def _default(fig, key):
    kind, name = key
    if kind == "r":
        return 0.0
    if kind == "t":
        return (0.0, 0.0)
    if kind == "s":
        return (1.0, 1.0)
    lb = next(l for l in fig.limbs if l.name == name)
    return fig.setup_target(lb)


def _simplify(keys, tol):
    """Drops samples that linear interpolation of their neighbours reproduces."""
    if len(keys) <= 2:
        return keys
    out = [keys[0]]
    for i in range(1, len(keys) - 1):
        t0, v0 = out[-1]
        t1, v1 = keys[i]
        t2, v2 = keys[i + 1]
        u = (t1 - t0) / (t2 - t0) if t2 > t0 else 0.0
        if all(abs(v0[j] + (v2[j] - v0[j]) * u - v1[j]) <= tol for j in range(len(v1))):
            continue
        out.append(keys[i])
    out.append(keys[-1])
    return out


def build(fig, keys, duration=None, events=(), base=None):
    """keys: [(time, pose, ease)]; the first key's ease is ignored. Poses are
    partial: anything a key leaves out takes the value of `base`, else setup.
    A mirrored rig gets mirrored timelines: turns and sideways moves change sign."""
    mirror = fig.rig.mirror
    base = base or {}
    allk = set(base)
    for _, p, _ in keys:
        allk |= set(p)
    full = []
    for t, p, e in keys:
        q = {k: p.get(k, base.get(k, _default(fig, k))) for k in allk}
        full.append((t, q, e))
    duration = duration if duration is not None else full[-1][0]
    samples = []
    for i in range(len(full) - 1):
        t0, p0, _ = full[i]
        t1, p1, e = full[i + 1]
        n = max(1, int(math.ceil((t1 - t0) / DT - 1e-9)))
        f = EASES[e]
        for k in range(n + (1 if i == len(full) - 2 else 0)):
            u = k / n
            w = f(u)
            samples.append((t0 + (t1 - t0) * u, {kk: _lerp(p0[kk], p1[kk], w) for kk in allk}))
    if len(full) == 1:
        samples = [(0.0, full[0][1])]
    solved = [(t, fig.solve(p)) for t, p in samples]

    bones = {}
    for name in fig.order:
        rot = []
        prev = None
        for t, s in solved:
            a = s[name][0]
            if prev is not None:
                while a - prev > 180:
                    a -= 360
                while a - prev < -180:
                    a += 360
            prev = a
            rot.append((t, (a,)))
        tr = [(t, (s[name][1], s[name][2])) for t, s in solved]
        sc = [(t, (s[name][3], s[name][4])) for t, s in solved]
        tl = {}
        if any(abs(v[0]) > 1e-3 for _, v in rot):
            ks = _simplify(rot, 0.08)
            tl["rotate"] = [{"time": r4(t), "angle": r4(-v[0] if mirror else v[0])} for t, v in ks]
        if any(abs(v[0]) > 1e-3 or abs(v[1]) > 1e-3 for _, v in tr):
            ks = _simplify(tr, 0.05)
            tl["translate"] = [{"time": r4(t), "x": r4(-v[0] if mirror else v[0]), "y": r4(v[1])}
                               for t, v in ks]
        if any(abs(v[0] - 1) > 1e-4 or abs(v[1] - 1) > 1e-4 for _, v in sc):
            ks = _simplify(sc, 0.002)
            tl["scale"] = [{"time": r4(t), "x": r4(v[0]), "y": r4(v[1])} for t, v in ks]
        if tl:
            bones[name] = tl
    anim = {"duration": r4(duration), "bones": bones}
    if events:
        anim["events"] = [{"time": r4(t), "name": n} for t, n in sorted(events)]
    return anim


def cycle(fig, poses, period, ease="io", **kw):
    """A loop through the poses at equal spacing, back to the first."""
    n = len(poses)
    keys = [(period * i / n, poses[i], ease) for i in range(n)] + [(period, poses[0], ease)]
    return build(fig, keys, duration=period, **kw)
