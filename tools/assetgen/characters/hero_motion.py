"""The hero's animations (also worn by the green zombie). Poses are in the
figure's own units: feet at y 0, facing right."""

import math

from motion import build, merge, pose, split_keys

# A brawler's guard: weight low, near fist forward, far fist by the chin.
GUARD = pose(t={"hips": (0, -7)}, r={"hips": -2, "waist": -3, "chest": -5, "head": 7},
             ik={"legR": (22, 14, 0), "legL": (-18, 14, 0), "armR": (31, 150, 10), "armL": (21, 165, 10)})


def g(**kw):
    """The guard with changes: keyword names are 'r_<bone>', 't_<bone>' or an ik limb."""
    r, t, ik = split_keys(kw)
    return merge(GUARD, pose(r=r, t=t, ik=ik))


# The blow lands on the frame (at 60 a second) where the fist or foot first meets the body of an
# upright enemy standing at the distance the level stops it; the strike then follows through
# while the struck one already recoils. Half a frame early so a steady frame clock cannot miss it.
IMPACT_FRAME = {"attack1_b": 7, "attack2_b": 8, "attack3_b": 10, "attack5_b": 14, "kick1_b": 10,
                "super_attack": 30}
IMPACT = {name: round((frame - 0.5) / 60, 3) for name, frame in IMPACT_FRAME.items()}


def animations(fig):
    A = {}
    # idle: a boxer's bounce; the "start" event comes just before the loop closes
    A["idle"] = build(fig, [
        (0.0, g(), "io"),
        (0.3, g(t_hips=(1, -10), armR=(32, 147, 12), armL=(21, 162, 12), r_head=8), "io"),
        (0.6, g(t_hips=(0, -6.5), r_chest=-4), "io"),
        (0.9, g(t_hips=(1, -10), armR=(32, 147, 12), armL=(21, 162, 12), r_head=8), "io"),
        (1.2, g(), "io"),
    ], duration=1.2, events=[(1.12, "start")])

    # "walk" is a fighter's jog: the hero covers ground fast, and a planted foot
    # keeps pace with the road going by (about 380 units a second)
    period = RUN_PERIOD
    n = int(round(period * 60))
    A["walk"] = build(fig, [(period * i / n, run_pose(i / n), "lin") for i in range(n + 1)], duration=period)

    # struck: knocked back a step at once, then back on guard
    A["hit"] = build(fig, [
        (0.0, g(), "io"),
        (0.06, g(t_root=(-12, 0), t_hips=(-7, -8), r_chest=12, r_waist=6, r_head=18, armR=(22, 160, 20),
                 armL=(10, 170, 20), legR=(22, 14, 0), legL=(-18, 14, 0)), "out"),
        (0.2, g(t_root=(-8, 0), t_hips=(-9, -9), r_chest=14, r_waist=7, r_head=12, armR=(20, 156, 20),
                armL=(9, 166, 20)), "io"),
        (0.4, g(), "io"),
    ], duration=0.4, events=[(0.4, "hit_end")])

    # jab with the near fist
    A["attack1_b"] = build(fig, [
        (0.0, g(), "io"),
        (0.1, g(armR=(22, 154, 20), r_chest=2, t_hips=(-2, -8)), "io"),
        (0.22, g(armR=(130, 168, 0), r_chest=-12, r_waist=-6, t_hips=(6, -8), legL=(-18, 14, 0),
                 armL=(18, 168, 10)), "out3"),
        (0.29, g(armR=(128, 166, 0), r_chest=-11, r_waist=-6, t_hips=(5, -8)), "io"),
        (0.4, g(), "io"),
    ], duration=0.4, events=[(IMPACT["attack1_b"], "attack1_hit"), (0.4, "attack1_end")])

    # cross with the far fist, the whole body turning into it
    A["attack2_b"] = build(fig, [
        (0.0, g(), "io"),
        (0.11, g(armL=(6, 160, 20), r_chest=5, r_waist=3, t_hips=(-4, -8), armR=(26, 160, 10)), "io"),
        (0.24, g(armL=(134, 172, 0), r_chest=-16, r_waist=-8, r_hips=-6, t_hips=(9, -9),
                 armR=(16, 150, 20), legL=(-15, 14, -10)), "out3"),
        (0.31, g(armL=(132, 170, 0), r_chest=-15, r_waist=-8, r_hips=-5, t_hips=(8, -9), armR=(16, 150, 20)),
         "io"),
        (0.42, g(), "io"),
    ], duration=0.42, events=[(IMPACT["attack2_b"], "attack2_hit"), (0.42, "attack2_end")])

    # uppercut with the near fist: dip, then drive up
    A["attack3_b"] = build(fig, [
        (0.0, g(), "io"),
        (0.12, g(armR=(26, 112, 30), r_chest=-10, r_waist=-4, t_hips=(2, -16), r_head=10,
                 legR=(24, 14, 0), legL=(-18, 14, 0)), "io"),
        (0.26, g(armR=(54, 204, 10), r_chest=8, r_waist=4, t_hips=(6, -2), r_head=-2), "out3"),
        (0.33, g(armR=(52, 206, 10), r_chest=9, r_waist=4, t_hips=(5, -3), r_head=-2), "io"),
        (0.45, g(), "io"),
    ], duration=0.45, events=[(IMPACT["attack3_b"], "attack3_hit"), (0.45, "attack3_end")])

    # a low driving side kick with the near leg, aimed at the knees: chamber, sink on
    # the standing leg and drive the heel out at shin height (low enough to reach a cat)
    A["kick1_b"] = build(fig, [
        (0.0, g(), "io"),
        (0.15, g(legR=(34, 58, 15), r_chest=10, r_waist=4, t_hips=(-6, -8), legL=(-16, 14, 0),
                 armR=(20, 158, 20), armL=(14, 168, 20)), "io"),
        (0.28, g(legR=(86, 56, 62), r_chest=20, r_waist=9, r_hips=6, t_hips=(-3, -12), legL=(-16, 14, 0),
                 armR=(8, 148, 30), armL=(4, 162, 20), r_head=-10), "out3"),
        (0.36, g(legR=(84, 55, 62), r_chest=19, r_waist=9, r_hips=6, t_hips=(-3, -12), legL=(-16, 14, 0),
                 armR=(8, 148, 30), armL=(4, 162, 20), r_head=-10), "io"),
        (0.44, g(legR=(34, 42, -15), r_chest=7, t_hips=(-5, -8), legL=(-16, 14, 0)), "io"),
        (0.52, g(), "io"),
    ], duration=0.52, events=[(IMPACT["kick1_b"], "kick1_hit"), (0.52, "kick1_end")])

    # power punch: a deep wind-up and a lunge through the target
    A["attack5_b"] = build(fig, [
        (0.0, g(), "io"),
        (0.1, g(armR=(-26, 150, 20), r_chest=4, r_waist=2, t_hips=(-6, -12), r_head=2, armL=(26, 166, 10)), "io"),
        (0.2, g(armR=(-50, 150, 20), r_chest=6, r_waist=4, r_hips=2, t_hips=(-10, -18), r_head=4,
                armL=(30, 168, 0), legR=(24, 14, 0), legL=(-20, 14, 0)), "io"),
        (0.32, g(armR=(150, 168, 0), r_chest=-22, r_waist=-10, r_hips=-6, t_hips=(18, -12), r_head=16,
                 armL=(44, 138, 30), legR=(36, 14, 0), legL=(-22, 14, -25)), "out3"),
        (0.42, g(armR=(148, 166, 0), r_chest=-20, r_waist=-9, r_hips=-6, t_hips=(17, -12), r_head=15,
                 armL=(44, 138, 30), legR=(36, 14, 0), legL=(-22, 14, -25)), "io"),
        (0.56, g(), "io"),
    ], duration=0.56, events=[(IMPACT["attack5_b"], "attack5_hit"), (0.56, "attack5_end")])

    # jump attack: crouch, leap with both fists raised behind the head, slam them into the ground
    up = dict(r_chest=14, r_waist=6, r_head=-6, armR=(-44, 234, 0), armL=(-52, 228, 0))
    slam = dict(t_root=(14, 0), t_hips=(2, -36), r_hips=-8, r_chest=-40, r_waist=-22, r_head=36,
                armR=(80, 10, 0), armL=(70, 14, 0), legR=(36, 14, 0), legL=(-22, 14, -20))
    A["super_attack"] = build(fig, [
        (0.0, g(), "io"),
        (0.16, g(t_hips=(-2, -28), r_chest=-18, r_waist=-8, r_head=16, armR=(-10, 120, 20), armL=(-16, 124, 20),
                 legR=(24, 14, 0), legL=(-18, 14, 0)), "io"),
        (0.27, g(t_root=(4, 76), t_hips=(0, 0), legR=(16, 30, -20), legL=(-8, 22, -30), **up), "out"),
        (0.4, g(t_root=(9, 108), t_hips=(0, -6), legR=(30, 52, -10), legL=(-10, 40, -20), **up), "out"),
        (0.48, g(t_root=(12, 56), t_hips=(2, -8), r_chest=-10, r_head=10, armR=(70, 200, 0), armL=(62, 204, 0),
                 legR=(34, 34, 0), legL=(-16, 26, -10)), "in"),
        (0.54, g(**slam), "in"),
        (0.6, g(**dict(slam, t_hips=(2, -40))), "out"),
        (0.72, g(**dict(slam, t_hips=(2, -32), r_chest=-34)), "io"),
        (0.9, g(), "io"),
    ], duration=0.9, events=[(IMPACT["super_attack"], "super_hit"), (0.9, "super_end")])

    A["death"] = build(fig, death_keys(), duration=1.0, events=[(1.0, "death_end")])
    A["death2"] = build(fig, death2_keys(), duration=1.0, events=[(1.0, "death2_end")])
    return A


RUN_PERIOD = 0.5
RUN_CONTACT = 0.4     # share of the cycle a foot is on the ground
RUN_SPEED = 380.0     # units a second the planted foot travels back


def run_pose(ph):
    """ph in [0, 1): the near foot lands at 0, the far one at 0.5; between the
    two contacts both feet are briefly off the ground."""
    half = RUN_SPEED * RUN_PERIOD * RUN_CONTACT / 2

    def foot(p):
        p %= 1.0
        if p < RUN_CONTACT:
            u = p / RUN_CONTACT
            a = 8 * (1 - u) ** 2 - 34 * u ** 3
            return (4 + half - 2 * half * u, 14, a)
        u = (p - RUN_CONTACT) / (1 - RUN_CONTACT)
        e = 0.5 - 0.5 * math.cos(math.pi * u)
        x = 4 - half + 2 * half * e
        y = 14 + 46 * math.sin(math.pi * u ** 0.75) ** 1.3
        a = -34 + 42 * e
        return (x, y, a)
    c = math.cos(2 * math.pi * ph)
    bob = -10 - 5 * math.cos(4 * math.pi * (ph - RUN_CONTACT / 2))
    return g(legR=foot(ph), legL=foot(ph + 0.5), t_hips=(2, bob), r_hips=-4, r_waist=-6,
             r_chest=-10 + 2 * math.cos(4 * math.pi * ph), r_head=12,
             armR=(12 - 24 * c, 146 + 8 * (1 - abs(c)), 20 - 20 * c),
             armL=(12 + 24 * c, 150 + 8 * (1 - abs(c)), 20 + 20 * c))


def walk_pose(ph):
    """ph in [0, 1): the near foot lands at 0, the far one at 0.5."""
    def foot(p):
        p %= 1.0
        stride = 26.0
        if p < 0.5:                       # planted, moving back under the body
            u = p / 0.5
            x = stride - 2 * stride * u
            return (x + 2, 14, 0.0)
        u = (p - 0.5) / 0.5               # swinging forward
        e = 0.5 - 0.5 * math.cos(math.pi * u)
        x = -stride + 2 * stride * e
        y = 14 + 16 * math.sin(math.pi * u) ** 1.4
        a = -25 * math.sin(math.pi * min(1, u * 2)) if u < 0.5 else 12 * math.sin(math.pi * (u - 0.5) * 2)
        return (x + 2, y, a)
    bob = -8 - 3 * math.cos(4 * math.pi * ph)
    sway = 4 * math.sin(2 * math.pi * ph)
    return g(legR=foot(ph), legL=foot(ph + 0.5), t_hips=(0, bob), r_chest=-6 + 1.5 * math.sin(4 * math.pi * ph),
             armR=(31 - sway, 150 + 2 * math.cos(4 * math.pi * ph), 10),
             armL=(21 + sway, 165 + 2 * math.cos(4 * math.pi * ph), 10))


def death_keys():
    # knocked onto his back: a stagger, the knees give, the body topples and bounces once
    return [
        (0.0, g(), "io"),
        (0.14, g(t_hips=(-8, -8), r_chest=18, r_waist=8, r_head=24, armR=(20, 170, 30), armL=(6, 176, 30)), "out"),
        (0.34, g(t_hips=(-12, -30), r_chest=20, r_waist=10, r_head=10, armR=(40, 190, 0), armL=(20, 196, 0),
                 legR=(26, 14, 10), legL=(-4, 14, 0)), "io"),
        (0.62, g(t_root=(-20, 20), r_root=82, t_hips=(-8, -6), r_chest=6, r_head=-6, r_waist=4,
                 armR=(40, 230, 0), armL=(10, 224, 0), legR=(34, 40, 20), legL=(10, 20, 0)), "in"),
        (0.74, g(t_root=(-22, 32), r_root=86, t_hips=(-8, -4), r_chest=4, r_head=-10,
                 armR=(30, 236, 0), armL=(0, 230, 0), legR=(30, 44, 30), legL=(8, 26, 10)), "out"),
        (0.88, g(t_root=(-22, 28), r_root=90, t_hips=(-8, -4), r_hips=0, r_waist=0, r_chest=2, r_head=-4,
                 armR=(24, 238, 0), armL=(-4, 232, 0), legR=(20, 26, 20), legL=(4, 16, 10)), "io"),
        (1.0, g(t_root=(-22, 28), r_root=90, t_hips=(-8, -4), r_hips=0, r_waist=0, r_chest=2, r_head=-4,
                 armR=(24, 238, 0), armL=(-4, 232, 0), legR=(20, 26, 20), legL=(4, 16, 10)), "io"),
    ]


def death2_keys():
    # a finishing blow: lifted off the feet and thrown back, landing flat
    return [
        (0.0, g(), "io"),
        (0.1, g(t_hips=(-10, -4), r_chest=24, r_waist=12, r_head=30, armR=(40, 196, 0), armL=(24, 204, 0)), "out"),
        (0.34, g(t_root=(-40, 46), r_root=50, t_hips=(-6, -2), r_chest=14, r_head=20, armR=(50, 220, 0),
                 armL=(30, 226, 0), legR=(30, 30, 20), legL=(10, 36, 20)), "out"),
        (0.56, g(t_root=(-72, 28), r_root=88, t_hips=(-8, -4), r_chest=4, r_head=-12, armR=(30, 238, 0),
                 armL=(6, 234, 0), legR=(34, 40, 30), legL=(16, 30, 20)), "in"),
        (0.7, g(t_root=(-78, 38), r_root=92, t_hips=(-8, -4), r_chest=2, r_head=-6, armR=(24, 238, 0),
                armL=(0, 232, 0), legR=(26, 34, 20), legL=(10, 22, 10)), "out"),
        (0.84, g(t_root=(-80, 28), r_root=90, t_hips=(-8, -4), r_hips=0, r_waist=0, r_chest=2, r_head=-4, armR=(24, 238, 0),
                 armL=(-4, 232, 0), legR=(20, 26, 20), legL=(4, 16, 10)), "io"),
        (1.0, g(t_root=(-80, 28), r_root=90, t_hips=(-8, -4), r_hips=0, r_waist=0, r_chest=2, r_head=-4, armR=(24, 238, 0),
                armL=(-4, 232, 0), legR=(20, 26, 20), legL=(4, 16, 10)), "io"),
    ]
