"""Animations of the two-legged zombies. Poses are written for the shambler's
proportions; other zombies pass a size factor."""

import math

from motion import build, merge, pose, split_keys


class Z:
    def __init__(self, s=1.0):
        self.s = s
        self.base = self.mk(t={"hips": (0, -4)}, r={"hips": -4, "waist": -8, "chest": -12, "head": 16},
                            ik={"legR": (12, 14, 0), "legL": (-10, 14, 0), "armR": (58, 150, -10),
                                "armL": (50, 156, -10)}, raw=True)

    def mk(self, r=None, t=None, ik=None, raw=False):
        s = self.s
        t2 = {k: (v[0] * s, v[1] * s) for k, v in (t or {}).items()}
        ik2 = {k: (v[0] * s, v[1] * s) + tuple(v[2:]) for k, v in (ik or {}).items()}
        return pose(r=r, t=t2, ik=ik2)

    def g(self, **kw):
        r, t, ik = split_keys(kw)
        return merge(self.base, self.mk(r=r, t=t, ik=ik))


def animations(fig, s=1.0, heavy=False):
    z = Z(s)
    g = z.g
    A = {}
    # idle plays once and holds, so it ends on the base pose
    A["idle"] = build(fig, [
        (0.0, g(), "io"),
        (0.3, g(r_head=24, r_chest=-14, armR=(54, 140, -20), armL=(46, 146, -20), t_hips=(0, -6)), "io"),
        (0.65, g(r_head=8, r_chest=-10, armR=(60, 154, 0), armL=(52, 160, 0), t_hips=(0, -3)), "io"),
        (1.0, g(), "io"),
    ], duration=1.0)

    # a planted foot keeps pace with the road: about 80 units a second for the
    # shambler, nearer 95 for the heavy one
    period = 0.8 if not heavy else 0.9
    stride = 18.0 if not heavy else 22.0
    n = int(round(period * 60))
    A["walk"] = build(fig, [(period * i / n, walk_pose(z, i / n, stride), "lin") for i in range(n + 1)],
                      duration=period)

    # struck: the whole body is knocked back a step at once and finds its feet again
    A["hit"] = build(fig, [
        (0.0, g(), "io"),
        (0.06, g(t_root=(-12, 0), t_hips=(-8, -5), r_chest=6, r_waist=2, r_head=32, armR=(40, 170, 20),
                 armL=(30, 174, 20)), "out"),
        (0.22, g(t_root=(-8, 0), t_hips=(-9, -6), r_chest=4, r_head=26, armR=(42, 166, 10), armL=(32, 170, 10)),
         "io"),
        (0.4, g(), "io"),
    ], duration=0.4, events=[(0.4, "hit_end")])

    # a two-handed overhead claw
    A["attack"] = build(fig, [
        (0.0, g(), "io"),
        (0.2, g(t_hips=(-4, -2), r_chest=6, r_waist=0, r_head=6, armR=(24, 226, 30), armL=(14, 222, 30),
                legR=(12, 14, 0)), "io"),
        (0.33, g(t_hips=(8, -10), r_chest=-28, r_waist=-14, r_head=30, armR=(84, 110, -30), armL=(76, 116, -30),
                 legR=(22, 14, 0)), "in"),
        (0.42, g(t_hips=(8, -11), r_chest=-28, r_waist=-14, r_head=30, armR=(82, 104, -30), armL=(74, 110, -30),
                 legR=(22, 14, 0)), "out"),
        (0.62, g(), "io"),
    ], duration=0.62, events=[(0.33, "attack_hit"), (0.62, "attack_end")])

    # knocked onto his back, away from whoever hit him: the head snaps back, the knees
    # buckle, he topples backwards, bounces once and lies flat along the road
    lie = dict(t_root=(-26, 24), r_root=90, r_hips=0, r_waist=0, r_chest=0, t_hips=(-4, -4), r_head=-6,
               armR=(20, 222, 0), armL=(-4, 216, 0), legR=(18, 24, 20), legL=(2, 16, 10))
    A["death"] = build(fig, [
        (0.0, g(), "io"),
        (0.12, g(t_hips=(-8, -6), r_chest=6, r_waist=2, r_head=34, armR=(40, 176, 20), armL=(30, 178, 20)), "out"),
        (0.4, g(t_hips=(-12, -30), r_chest=10, r_waist=4, r_hips=0, r_head=8, armR=(44, 184, 0), armL=(30, 190, 0),
                legR=(22, 14, 10), legL=(-6, 14, 0)), "io"),
        (0.7, g(**dict(lie, t_root=(-20, 12), r_root=80, t_hips=(-6, -6), r_head=-2,
                       armR=(36, 218, 0), armL=(14, 212, 0), legR=(30, 38, 20), legL=(10, 22, 0))), "in"),
        (0.8, g(**dict(lie, t_root=(-24, 34), r_root=86, legR=(26, 36, 30), legL=(8, 26, 10))), "out"),
        (0.92, g(**lie), "io"),
        (1.0, g(**lie), "io"),
    ], duration=1.0, events=[(1.0, "death_end")])

    back = dict(t_root=(-76, 26), r_root=90, t_hips=(-6, -4), r_hips=0, r_chest=2, r_waist=2, r_head=-6,
                armR=(30, 212, 0), armL=(6, 206, 0), legR=(22, 30, 20), legL=(4, 18, 10))
    A["death2"] = build(fig, [
        (0.0, g(), "io"),
        (0.1, g(t_hips=(-10, -2), r_chest=24, r_waist=12, r_head=36, armR=(40, 190, 0), armL=(24, 196, 0)), "out"),
        (0.34, g(t_root=(-40, 44), r_root=50, t_hips=(-6, -2), r_chest=14, r_head=20, armR=(50, 210, 0),
                 armL=(30, 216, 0), legR=(30, 30, 20), legL=(10, 36, 20)), "out"),
        (0.56, g(**dict(back, t_root=(-70, 26), r_root=88)), "in"),
        (0.7, g(**dict(back, t_root=(-74, 36), r_root=92)), "out"),
        (0.84, g(**back), "io"),
        (1.0, g(**back), "io"),
    ], duration=1.0, events=[(1.0, "death2_end")])
    return A


def walk_pose(z, ph, stride):
    """A shuffle: the near foot lands at 0, the far foot drags and lands at 0.5."""
    def foot(p, lift):
        p %= 1.0
        if p < 0.55:
            u = p / 0.55
            return (stride - 2 * stride * u + 1, 14, 0.0)
        u = (p - 0.55) / 0.45
        e = 0.5 - 0.5 * math.cos(math.pi * u)
        x = -stride + 2 * stride * e
        y = 14 + lift * math.sin(math.pi * u)
        a = -18 * math.sin(math.pi * u)
        return (x + 1, y, a)
    bob = -4 - 3 * math.cos(4 * math.pi * ph)
    lurch = 3 * math.sin(2 * math.pi * ph)
    return z.g(legR=foot(ph, 12), legL=foot(ph + 0.5, 6), t_hips=(0, bob), r_chest=-12 - lurch,
               r_head=16 + 2 * lurch,
               armR=(58 + lurch * 2, 150 + 4 * math.sin(2 * math.pi * ph), -10),
               armL=(50 - lurch * 2, 156 - 4 * math.sin(2 * math.pi * ph), -10))


def title_idle(fig):
    """A looping sway for the title screen: the zombie lurches towards the hero."""
    z = Z(1.0)
    g = z.g
    return build(fig, [
        (0.0, g(), "io"),
        (0.5, g(r_head=26, r_chest=-16, t_hips=(2, -7), armR=(60, 140, -20), armL=(54, 148, -20)), "io"),
        (1.0, g(r_head=10, r_chest=-8, t_hips=(-1, -2), armR=(62, 160, 0), armL=(50, 164, 0)), "io"),
        (1.5, g(r_head=22, r_chest=-14, t_hips=(1, -6), armR=(56, 146, -10), armL=(56, 152, -10)), "io"),
        (2.0, g(), "io"),
    ], duration=2.0)


def boss_attacks(fig, s=1.0):
    """The zone bosses' two blows. Each opens with a wind-up held long enough to read across the
    screen (0.4 s and more), then lands fast."""
    z = Z(s)
    g = z.g
    A = {}
    # both fists raised high behind the head, leaning back; then brought down on the hero
    raised = g(t_hips=(-8, 2), r_chest=14, r_waist=6, r_head=0, armR=(-6, 262, 60), armL=(-14, 256, 60),
               legR=(16, 14, 0), legL=(-14, 14, 0))
    A["smash"] = build(fig, [
        (0.0, g(), "io"),
        (0.3, raised, "out"),
        (0.5, g(t_hips=(-10, 3), r_chest=16, r_waist=7, r_head=-2, armR=(-10, 266, 64), armL=(-18, 260, 64),
                legR=(16, 14, 0), legL=(-14, 14, 0)), "io"),
        (0.62, g(t_hips=(14, -16), r_chest=-40, r_waist=-18, r_head=34, armR=(96, 70, -50), armL=(88, 76, -50),
                 legR=(30, 14, 0), legL=(-16, 14, 0)), "in"),
        (0.76, g(t_hips=(14, -17), r_chest=-40, r_waist=-18, r_head=34, armR=(94, 64, -50), armL=(86, 70, -50),
                 legR=(30, 14, 0), legL=(-16, 14, 0)), "out"),
        (1.0, g(), "io"),
    ], duration=1.0, events=[(0.62, "smash_hit"), (1.0, "smash_end")])
    # the near arm swung far back, the body turned away; then a backhand at chest height
    drawn = g(t_hips=(-6, -4), r_chest=18, r_waist=10, r_head=10, armR=(-62, 150, 80), armL=(40, 150, -10),
              legR=(6, 14, 0), legL=(-18, 14, 0))
    A["swipe"] = build(fig, [
        (0.0, g(), "io"),
        (0.25, drawn, "out"),
        (0.42, g(t_hips=(-8, -5), r_chest=20, r_waist=11, r_head=10, armR=(-66, 146, 84), armL=(40, 148, -10),
                 legR=(6, 14, 0), legL=(-18, 14, 0)), "io"),
        (0.52, g(t_hips=(10, -8), r_chest=-24, r_waist=-12, r_head=24, armR=(112, 140, -20), armL=(30, 140, -10),
                 legR=(26, 14, 0), legL=(-14, 14, 0)), "in"),
        (0.62, g(t_hips=(10, -8), r_chest=-24, r_waist=-12, r_head=24, armR=(110, 134, -24), armL=(30, 138, -10),
                 legR=(26, 14, 0), legL=(-14, 14, 0)), "out"),
        (0.82, g(), "io"),
    ], duration=0.82, events=[(0.52, "swipe_hit"), (0.82, "swipe_end")])
    return A
