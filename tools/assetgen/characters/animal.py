"""The four-legged skeleton shared by the cat and the dog. Authored facing
right like everything else and written mirrored: the game expects this
skeleton to face left."""

import math

from motion import Figure, Limb, build, merge, pose, split_keys
from paint import (INK, LINE, capsule, clipped, dark, ellipse, flat, hexc, ink, light, line, mix,
                   poly, rrect, shape, smooth)
from rig import Part, Rig

SLOTS = [
    ("tail3", "tail3"), ("tail2", "tail2"), ("tail1", "tail1"),
    ("hind_far_upper", "hu_l"), ("hind_far_lower", "hl_l"), ("hind_far_paw", "hp_l"),
    ("fore_far_upper", "fu_l"), ("fore_far_lower", "fl_l"), ("fore_far_paw", "fp_l"),
    ("body_rear", "hips"), ("body_front", "chest"), ("neck", "neck"), ("head", "head"),
    ("hind_near_upper", "hu_r"), ("hind_near_lower", "hl_r"), ("hind_near_paw", "hp_r"),
    ("fore_near_upper", "fu_r"), ("fore_near_lower", "fl_r"), ("fore_near_paw", "fp_r"),
]

# setup joints, facing right
FORE = {"r": (15.0, 38.0), "l": (9.0, 38.0)}
HIND = {"r": (-21.0, 37.0), "l": (-15.0, 37.0)}
UP, LO = 17.0, 16.5


def polar(p, deg, L):
    return (p[0] + L * math.cos(math.radians(deg)), p[1] + L * math.sin(math.radians(deg)))


def joints():
    j = {}
    for s in ("r", "l"):
        sh = FORE[s]
        el = polar(sh, -100, UP)
        wr = polar(el, -82, LO)
        j[f"fu_{s}"], j[f"fl_{s}"], j[f"fp_{s}"] = sh, el, wr
        hp = HIND[s]
        kn = polar(hp, -64, UP)
        hk = polar(kn, -116, LO + 2)
        j[f"hu_{s}"], j[f"hl_{s}"], j[f"hp_{s}"] = hp, kn, hk
    return j


def build_rig(name):
    rig = Rig(name, px_per_unit=2.4, mirror=True)
    J = joints()
    rig.bone("root", None, 0, 0, 0)
    rig.bone("hips", "root", -18, 40, 0, 22)
    rig.bone("chest", "hips", 4, 42, 0, 18)
    rig.bone("neck", "chest", 18, 46, 50, 12)
    rig.bone("head", "neck", 26, 58, 0, 18)
    t1 = (-30.0, 46.0)
    t2 = polar(t1, 150, 14)
    t3 = polar(t2, 115, 14)
    rig.bone("tail1", "hips", t1[0], t1[1], 150, 14)
    rig.bone("tail2", "tail1", t2[0], t2[1], 115, 14)
    rig.bone("tail3", "tail2", t3[0], t3[1], 80, 14)
    for s in ("l", "r"):
        rig.bone(f"fu_{s}", "chest", *J[f"fu_{s}"], -100, UP)
        rig.bone(f"fl_{s}", f"fu_{s}", *J[f"fl_{s}"], -82, LO)
        rig.bone(f"fp_{s}", f"fl_{s}", *J[f"fp_{s}"], 0, 7)
    for s in ("l", "r"):
        rig.bone(f"hu_{s}", "hips", *J[f"hu_{s}"], -64, UP)
        rig.bone(f"hl_{s}", f"hu_{s}", *J[f"hl_{s}"], -116, LO + 2)
        rig.bone(f"hp_{s}", f"hl_{s}", *J[f"hp_{s}"], 0, 8)
    for slot, bone in SLOTS:
        rig.slot(slot, bone)
    rig.tails = (t1, t2, t3, polar(t3, 80, 14))
    rig.J = J
    return rig


def figure(rig):
    return Figure(rig, [
        Limb("foreR", "fu_r", "fl_r", "fp_r", -1, "world"),
        Limb("foreL", "fu_l", "fl_l", "fp_l", -1, "world"),
        Limb("hindR", "hu_r", "hl_r", "hp_r", +1, "world"),
        Limb("hindL", "hu_l", "hl_l", "hp_l", +1, "world"),
    ])


# --- pictures ------------------------------------------------------------------

def tone(c, near):
    return c if near else dark(c, 0.78)


def parts(rig, kind):
    """kind: 'cat' (ginger tabby) or 'dog' (a mangy, rabid brown dog)."""
    J = rig.J
    cat = kind == "cat"
    fur = hexc("#f09a3c") if cat else hexc("#8a5a36")
    belly = hexc("#fbe0b8") if cat else hexc("#c49a6c")
    stripe = hexc("#b8601e") if cat else hexc("#5a3820")
    k = 1.0 if cat else 1.22
    P = []

    def leg(s, fore, near):
        up, lo, paw = (f"fu_{s}", f"fl_{s}", f"fp_{s}") if fore else (f"hu_{s}", f"hl_{s}", f"hp_{s}")
        a, b, c = J[up], J[lo], J[paw]
        col = tone(fur, near)
        r_up = (7.6 if fore else 9.8) * k
        r_lo = 5.0 * k

        def pu(ctx):
            shape(ctx, lambda cc: capsule(cc, a[0], a[1] + 2, r_up, b[0], b[1], r_lo + 0.8), col)
            if cat:
                clipped(ctx, lambda cc: capsule(cc, a[0], a[1] + 2, r_up, b[0], b[1], r_lo + 0.8),
                        lambda cc: [line(cc, [(a[0] - 8, a[1] - 4 - i * 5), (a[0] + 8, a[1] - 2 - i * 5)], 2.2,
                                         tone(stripe, near)) for i in range(2)])
                ctx.new_path()
                capsule(ctx, a[0], a[1] + 2, r_up, b[0], b[1], r_lo + 0.8)
                ink(ctx, 2.6)

        def pl(ctx):
            shape(ctx, lambda cc: capsule(cc, b[0], b[1], r_lo + 0.6, c[0], c[1], r_lo - 0.4), col, line=2.6)

        def pp(ctx):
            pc = tone(belly if cat else dark(fur, 0.9), near)
            shape(ctx, lambda cc: smooth(cc, [(c[0] - 4 * k, c[1] + 2), (c[0] + 5 * k, c[1] + 2.5),
                                              (c[0] + 8.5 * k, 2.5), (c[0] + 7 * k, 0.8), (c[0] - 5 * k, 0.8)]),
                  pc, line=2.4)
            if not cat:
                for i in range(3):
                    tx = c[0] + 6 * k + i * 1.4
                    line(ctx, [(tx, 1.5), (tx + 1.8, -0.3)], 1.3, hexc("#f0ead0"))
        side = "near" if near else "far"
        nm = "fore" if fore else "hind"
        P.append(Part(f"{nm}_{side}_upper", f"{nm}_{side}_upper", pu))
        P.append(Part(f"{nm}_{side}_lower", f"{nm}_{side}_lower", pl))
        P.append(Part(f"{nm}_{side}_paw", f"{nm}_{side}_paw", pp))

    for near, s in ((False, "l"), (True, "r")):
        leg(s, False, near)
        leg(s, True, near)

    # tail
    t = rig.tails
    for i, slot in enumerate(("tail1", "tail2", "tail3")):
        a, b = t[i], t[i + 1]
        if cat:
            r0, r1 = 4.6 - i * 0.4, 4.2 - i * 0.4
        else:
            r0, r1 = 4.8 - i * 1.2, 4.0 - i * 1.4
        if not cat and i == 2:
            r1 = 1.2

        def pt(ctx, a=a, b=b, r0=r0, r1=r1, i=i):
            col = fur if not (cat and i == 2) else stripe
            shape(ctx, lambda cc: capsule(cc, a[0], a[1], r0, b[0], b[1], r1), col, line=2.6)
            if cat and i < 2:
                m = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)
                clipped(ctx, lambda cc: capsule(cc, a[0], a[1], r0, b[0], b[1], r1),
                        lambda cc: line(cc, [(m[0] - 6, m[1] - 3), (m[0] + 6, m[1] + 3)], 2.6, stripe))
                ctx.new_path()
                capsule(ctx, a[0], a[1], r0, b[0], b[1], r1)
                ink(ctx, 2.6)
        P.append(Part(slot, slot, pt))

    def rear(ctx):
        path = lambda cc: ellipse(cc, -16, 41, 18 * k, 13.5 * k, 5)
        shape(ctx, path, fur)
        if cat:
            clipped(ctx, path, lambda cc: [line(cc, [(-26 + i * 8, 56), (-22 + i * 8, 44)], 2.6, stripe)
                                           for i in range(4)])
        else:
            clipped(ctx, path, lambda cc: [line(cc, [(-24 + i * 7, 33), (-21 + i * 7, 37)], 1.4, dark(fur, 0.7))
                                           for i in range(3)])
        ctx.new_path()
        path(ctx)
        ink(ctx)

    def front(ctx):
        path = lambda cc: ellipse(cc, 6, 42, 16.5 * k, 14.5 * k, -8)
        shape(ctx, path, fur)
        clipped(ctx, path, lambda cc: (ellipse(cc, 10, 32, 12 * k, 7 * k, -10), cc.set_source_rgb(*belly),
                                       cc.fill()))
        if cat:
            clipped(ctx, path, lambda cc: [line(cc, [(-4 + i * 7, 57), (-1 + i * 7, 47)], 2.6, stripe)
                                           for i in range(2)])
        ctx.new_path()
        path(ctx)
        ink(ctx)

    def neck(ctx):
        path = lambda cc: capsule(cc, 16, 44, 9 * k, 25, 57, 8 * k)
        shape(ctx, path, fur)
        if not cat:
            # spiked collar
            shape(ctx, lambda cc: smooth(cc, [(11, 52), (26, 46), (30, 51), (14, 58)]), hexc("#b02222"), line=2.2)
            for sx, sy in ((15, 56), (20, 53.5), (25, 51)):
                shape(ctx, lambda cc, sx=sx, sy=sy: poly(cc, [(sx - 2, sy), (sx + 2, sy - 1), (sx + 1, sy + 5)]),
                      hexc("#d8dce4"), line=1.4)

    def head(ctx):
        cx, cy = 32.0, 62.0
        if cat:
            ctx.save()
            ctx.translate(cx, cy)
            ctx.scale(1.18, 1.18)
            ctx.translate(-cx, -cy)
            for ex, tip in ((-9, (-11, 23)), (4, (6, 24))):
                # ears: far one first and darker
                col = fur if ex > 0 else dark(fur, 0.85)
                shape(ctx, lambda cc, ex=ex, tip=tip: poly(cc, [(cx + ex - 5, cy + 8), (cx + tip[0] + 2, cy + tip[1]),
                                                                (cx + ex + 8, cy + 9)]), col)
                flat(ctx, lambda cc, ex=ex, tip=tip: poly(cc, [(cx + ex - 2, cy + 10), (cx + tip[0] + 2.5, cy + tip[1] - 5),
                                                               (cx + ex + 5, cy + 10)]), hexc("#f4a0a0"))
            hp = lambda cc: smooth(cc, [(cx - 13, cy + 2), (cx - 8, cy + 11), (cx + 4, cy + 13), (cx + 13, cy + 6),
                                        (cx + 17, cy - 2), (cx + 14, cy - 8), (cx + 2, cy - 10), (cx - 10, cy - 7)])
            shape(ctx, hp, fur)
            clipped(ctx, hp, lambda cc: [line(cc, [(cx - 4 + i * 4, cy + 14), (cx - 3 + i * 4, cy + 8)], 2.2, stripe)
                                         for i in range(3)])
            shape(ctx, lambda cc: ellipse(cc, cx + 10, cy - 4, 7.5, 5.5), belly, line=0)
            ctx.new_path()
            hp(ctx)
            ink(ctx)
            for ex, rx in ((cx + 3, 3.6), (cx + 11, 2.8)):
                shape(ctx, lambda cc, ex=ex, rx=rx: ellipse(cc, ex, cy + 3, rx, 4.0), hexc("#b8f040"), line=1.6)
                flat(ctx, lambda cc, ex=ex: ellipse(cc, ex + 0.6, cy + 3, 0.9, 3.2), INK)
            line(ctx, [(cx + 0, cy + 8), (cx + 6, cy + 6.5)], 2.0)
            flat(ctx, lambda cc: poly(cc, [(cx + 15, cy - 1), (cx + 18, cy - 1), (cx + 16.5, cy - 3.5)]),
                 hexc("#e86a80"))
            line(ctx, [(cx + 16.5, cy - 3.5), (cx + 15, cy - 6), (cx + 12, cy - 6)], 1.4)
            for dy in (-3, -5.5):
                line(ctx, [(cx + 17, cy + dy), (cx + 25, cy + dy + 1.5 + dy * 0.3)], 0.9)
            # an angry brow over each eye
            line(ctx, [(cx - 0.5, cy + 8.5), (cx + 6, cy + 6.5)], 2.2)
            line(ctx, [(cx + 9, cy + 6.8), (cx + 13.5, cy + 8)], 2.0)
            ctx.restore()
        else:
            # dog: bigger head, long snout, torn ears, bared teeth
            cx, cy = 33.0, 64.0
            shape(ctx, lambda cc: poly(cc, [(cx - 10, cy + 8), (cx - 12, cy + 33), (cx + 1, cy + 11)]), dark(fur, 0.8))
            hp = lambda cc: smooth(cc, [(cx - 15, cy + 1), (cx - 9, cy + 13), (cx + 4, cy + 15), (cx + 13, cy + 9),
                                        (cx + 30, cy + 3), (cx + 32, cy - 3), (cx + 26, cy - 11), (cx + 4, cy - 12),
                                        (cx - 10, cy - 9)])
            shape(ctx, hp, fur)
            clipped(ctx, hp, lambda cc: (smooth(cc, [(cx + 10, cy + 1), (cx + 34, cy + 2), (cx + 34, cy - 14),
                                                     (cx + 8, cy - 14)]), cc.set_source_rgb(*belly), cc.fill()))
            # open jaw with teeth
            shape(ctx, lambda cc: smooth(cc, [(cx + 8, cy - 7), (cx + 29, cy - 7), (cx + 26, cy - 14),
                                              (cx + 10, cy - 13)]), hexc("#5a1018"), line=2.0)
            for tx in (12, 17, 22, 26):
                flat(ctx, lambda cc, tx=tx: poly(cc, [(cx + tx, cy - 7.2), (cx + tx + 2.6, cy - 7.2),
                                                      (cx + tx + 1.3, cy - 10.2)]), hexc("#f4f0dc"))
            ctx.new_path()
            hp(ctx)
            ink(ctx)
            shape(ctx, lambda cc: ellipse(cc, cx + 31, cy + 0.5, 3.2, 2.6), INK, line=0)
            shape(ctx, lambda cc: ellipse(cc, cx + 6, cy + 5, 3.6, 3.4), hexc("#f4e060"), line=1.6)
            flat(ctx, lambda cc: ellipse(cc, cx + 6.8, cy + 5, 1.5, 1.8), hexc("#c01010"))
            line(ctx, [(cx + 1, cy + 10), (cx + 10, cy + 7)], 2.4)
            shape(ctx, lambda cc: poly(cc, [(cx - 6, cy + 9), (cx - 2, cy + 30), (cx + 7, cy + 10)]), fur)
            line(ctx, [(cx - 3, cy + 19), (cx + 1, cy + 17), (cx - 2, cy + 15)], 1.4)

    P.append(Part("body_rear", "body_rear", rear))
    P.append(Part("body_front", "body_front", front))
    P.append(Part("neck", "neck", neck))
    P.append(Part("head", "head", head))
    return P


# --- motion ---------------------------------------------------------------------

def _targets():
    J = joints()
    return {n: J[p] for n, p in (("foreR", "fp_r"), ("foreL", "fp_l"), ("hindR", "hp_r"), ("hindL", "hp_l"))}


def animations(fig):
    T = _targets()
    base = pose(ik={n: (p[0], p[1], 0) for n, p in T.items()})

    def g(**kw):
        r, t, ik = split_keys(kw)
        return merge(base, pose(r=r, t=t, ik=ik))

    def tail(a, b=None, c=None):
        b = a if b is None else b
        c = b if c is None else c
        return dict(r_tail1=a, r_tail2=b, r_tail3=c)

    def paw(n, dx=0, dy=0, a=0):
        p = T[n]
        return (p[0] + dx, p[1] + dy, a)

    A = {}
    A["idle"] = build(fig, [
        (0.0, g(), "io"),
        (0.25, g(t_hips=(0, -1.5), r_head=-6, **tail(8, 10, 14)), "io"),
        (0.55, g(t_hips=(0, 0.5), r_head=4, **tail(-6, -8, -12)), "io"),
        (0.8, g(t_hips=(0, -1), r_head=-2, **tail(4, 4, 6)), "io"),
        (1.0, g(), "io"),
    ], duration=1.0)

    # "walk" is a bounding run: cats and dogs close in fast, and a planted paw
    # keeps pace with the road going by (about 240 units a second)
    period = 0.38
    contact = 0.36
    stride = 240.0 * period * contact / 2
    n = int(round(period * 60))

    def leg(p, name, lift):
        p %= 1.0
        if p < contact:
            u = p / contact
            return paw(name, stride - 2 * stride * u, 0, -25 * u ** 3)
        u = (p - contact) / (1 - contact)
        e = 0.5 - 0.5 * math.cos(math.pi * u)
        return paw(name, -stride + 2 * stride * e, lift * math.sin(math.pi * u ** 0.8), -30 + 30 * e)

    keys = []
    for i in range(n + 1):
        ph = i / n
        w = 2 * math.pi * ph
        keys.append((period * ph, g(hindL=leg(ph, "hindL", 12), hindR=leg(ph - 0.08, "hindR", 12),
                                     foreL=leg(ph - 0.46, "foreL", 10), foreR=leg(ph - 0.54, "foreR", 10),
                                     t_hips=(0, 2 + 3 * math.sin(w - 1.2)), r_hips=5 * math.sin(w - 0.6),
                                     r_chest=-7 * math.sin(w - 0.9), r_neck=4 * math.sin(w + 0.6),
                                     r_head=-5 * math.sin(w + 0.6),
                                     **tail(-14 + 8 * math.sin(w), -10 + 10 * math.sin(w - 0.8),
                                            -6 + 12 * math.sin(w - 1.6))), "lin"))
    A["walk"] = build(fig, keys, duration=period)

    A["hit"] = build(fig, [
        (0.0, g(), "io"),
        (0.07, g(t_hips=(-7, 3), r_hips=8, r_chest=6, r_head=18, **tail(30, 20, 20)), "out"),
        (0.2, g(t_hips=(-6, 1), r_hips=5, r_chest=4, r_head=10, **tail(20, 14, 10)), "io"),
        (0.36, g(), "io"),
    ], duration=0.36, events=[(0.36, "hit_end")])

    # pounce: crouch, spring forward with a paw swipe, land back in place
    crouch = dict(t_hips=(-6, -9), r_hips=6, r_chest=-4, r_head=8, **tail(-20, -10, -10))
    A["attack"] = build(fig, [
        (0.0, g(), "io"),
        (0.18, g(**crouch, hindR=paw("hindR"), hindL=paw("hindL")), "io"),
        (0.31, g(t_root=(26, 16), t_hips=(0, 2), r_hips=-10, r_chest=-8, r_head=-6, foreR=paw("foreR", 30, 32, 40),
                 foreL=paw("foreL", 20, 14, 20), hindR=paw("hindR", -16, 6, -40), hindL=paw("hindL", -12, 4, -40),
                 **tail(-30, -20, -10)), "out"),
        (0.36, g(t_root=(30, 12), t_hips=(0, 2), r_hips=-6, r_chest=-12, r_head=-8, foreR=paw("foreR", 34, 8, -20),
                 foreL=paw("foreL", 22, 6, 0), hindR=paw("hindR", -12, 8, -30), hindL=paw("hindL", -10, 6, -30),
                 **tail(-24, -16, -8)), "in"),
        (0.46, g(t_root=(28, 0), t_hips=(0, -5), r_hips=4, foreR=paw("foreR", 4, 0), foreL=paw("foreL", 2, 0),
                 **tail(0, 6, 10)), "out"),
        (0.64, g(), "io"),
    ], duration=0.64, events=[(0.33, "attack_hit"), (0.64, "attack_end")])

    # the blow knocks the animal back a step as it drops, so it lies where it stood or behind
    flat_pose = dict(t_root=(-14, 0), t_hips=(0, -27), r_hips=0, r_chest=-6, r_neck=-40, r_head=-20,
                     foreR=paw("foreR", 18, 0, 0), foreL=paw("foreL", 14, 0, 0),
                     hindR=paw("hindR", -18, 0, 0), hindL=paw("hindL", -14, 0, 0), **tail(-40, -40, -30))
    A["death"] = build(fig, [
        (0.0, g(), "io"),
        (0.1, g(t_hips=(-6, 2), r_chest=8, r_head=20, **tail(30, 20, 10)), "out"),
        (0.4, g(t_root=(-8, 0), t_hips=(-2, -16), r_chest=-4, r_neck=-10, r_head=4, foreR=paw("foreR", 8, 0), hindR=paw("hindR", -8, 0),
                **tail(-10, -20, -20)), "io"),
        (0.62, g(**dict(flat_pose, t_hips=(0, -24))), "in"),
        (0.72, g(**dict(flat_pose, t_hips=(0, -22), r_head=-10)), "out"),
        (0.84, g(**flat_pose), "io"),
        (1.0, g(**flat_pose), "io"),
    ], duration=1.0, events=[(1.0, "death_end")])

    legs_up = dict(foreR=paw("foreR", 6, 14, 30), foreL=paw("foreL", 0, 10, 20), hindR=paw("hindR", -6, 14, -30),
                   hindL=paw("hindL", 0, 10, -20))
    A["death2"] = build(fig, [
        (0.0, g(), "io"),
        (0.08, g(t_hips=(-6, 4), r_chest=10, r_head=24, **tail(30, 20, 10)), "out"),
        (0.3, g(t_root=(-34, 56), r_root=100, r_head=20, r_neck=-20, **legs_up, **tail(40, 20, 10)), "out"),
        (0.52, g(t_root=(-60, 62), r_root=180, r_neck=-45, r_head=-10, **legs_up, **tail(20, 10, 0)), "in"),
        (0.62, g(t_root=(-62, 70), r_root=184, r_neck=-45, r_head=-14, **legs_up, **tail(10, 0, 0)), "out"),
        (0.76, g(t_root=(-62, 63), r_root=180, r_neck=-45, r_head=-10, **legs_up, **tail(-10, -10, 0)), "io"),
        (1.0, g(t_root=(-62, 63), r_root=180, r_neck=-45, r_head=-10, **legs_up, **tail(-10, -10, 0)), "io"),
    ], duration=1.0, events=[(1.0, "death2_end")])
    return A
