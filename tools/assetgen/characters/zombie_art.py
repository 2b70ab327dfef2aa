"""Zombie pictures: the green brawler on the hero's skeleton, the shambler and
the fat one on their shared skeleton, and the heavy dock worker."""

from bodyparts import fist, foot, forearm, shin, thigh, tone, upper_arm
from heads import abdomen_points, ear, face, head_outline, torso_points
from paint import (INK, LINE, capsule, clipped, dark, ellipse, flat, hexc, ink, light, line, mix,
                   poly, rrect, shape, smooth)
from rig import Part

BLOOD = hexc("#9a1c1c")


def stain(ctx, x, y, r, col=BLOOD, alpha=0.85):
    flat(ctx, lambda c: smooth(c, [(x - r, y), (x - r * 0.3, y + r * 0.8), (x + r * 0.7, y + r * 0.5),
                                   (x + r, y - r * 0.2), (x + r * 0.2, y - r), (x - r * 0.6, y - r * 0.6)]),
         col, alpha)


def ragged_bottom(x0, x1, y, teeth=5, depth=6.0, seed=0):
    pts = []
    n = teeth * 2
    for i in range(n + 1):
        x = x0 + (x1 - x0) * i / n
        dy = -depth if i % 2 else 0
        dy *= 0.6 + 0.4 * (((i * 7 + seed * 3) % 5) / 4.0)
        pts.append((x, y + dy))
    return pts


def zombie_head(j, skin, hair=None, mouth="open", bald=False, chin=0.0, hat=None, scar=True,
                eye=hexc("#f4f0a0"), up=0.0):
    def p(ctx):
        k = j.hk
        cx, cy = j.neck_x + 3 * k, j.neck + 28 * k + up
        shape(ctx, lambda c: capsule(c, j.neck_x - 1, j.neck - 4, 8 * k, j.neck_x + 1, j.neck + 12 + up,
                                     8 * k), skin)
        outline = head_outline(cx, cy, k, jaw=1.0 + chin * 0.25, heavy=chin * 4)
        hp = lambda c: smooth(c, outline)
        shape(ctx, hp, skin)
        if chin:
            line(ctx, [(cx + 2 * k, cy - 21 * k), (cx + 12 * k, cy - 24 * k), (cx + 20 * k, cy - 20 * k)], 1.8,
                 curve=True)
        ear(ctx, cx, cy, k, skin)
        face(ctx, cx, cy, k, "dead", eye_white=eye, pupil=hexc("#b01010"), skin=skin, mouth=mouth)
        # sunken eye sockets
        clipped(ctx, hp, lambda c: (ellipse(c, cx + 12 * k, cy + 4 * k, 11 * k, 6 * k),
                                    c.set_source_rgba(0.1, 0.15, 0.1, 0.18), c.fill()))
        if scar:
            line(ctx, [(cx - 8 * k, cy + 18 * k), (cx + 2 * k, cy + 10 * k)], 1.6)
            for i in range(3):
                sx = cx - 6 * k + i * 3.5 * k
                sy = cy + 16.5 * k - i * 2.8 * k
                line(ctx, [(sx - 1.5 * k, sy - 2 * k), (sx + 1.5 * k, sy + 2 * k)], 1.3)
        if hair is not None:
            tufts = [(cx - 20 * k, cy + 6 * k), (cx - 22 * k, cy + 16 * k), (cx - 15 * k, cy + 20 * k),
                     (cx - 14 * k, cy + 29 * k), (cx - 6 * k, cy + 25 * k), (cx - 1 * k, cy + 33 * k),
                     (cx + 4 * k, cy + 26 * k), (cx + 12 * k, cy + 30 * k), (cx + 13 * k, cy + 22 * k),
                     (cx + 20 * k, cy + 20 * k), (cx + 8 * k, cy + 16 * k), (cx - 6 * k, cy + 14 * k),
                     (cx - 12 * k, cy - 2 * k)]
            shape(ctx, lambda c: poly(c, tufts), hair)
        if bald:
            for i in range(3):
                hx = cx - 4 * k + i * 5 * k
                line(ctx, [(hx, cy + 25 * k), (hx + 2 * k, cy + 31 * k), (hx + 5 * k, cy + 30 * k)], 1.2, curve=True)
        if getattr(j, "detail", 0) and hair is not None:
            for i in range(5):
                hx = cx - 16 * k + i * 5 * k
                line(ctx, [(hx, cy + 18 * k), (hx + 2 * k, cy + 24 * k)], 1.0, dark(hair, 0.6))
            # a drip of drool
            flat(ctx, lambda c: smooth(c, [(cx + 14 * k, cy - 18 * k), (cx + 16 * k, cy - 18 * k),
                                           (cx + 15.6 * k, cy - 24 * k), (cx + 14.6 * k, cy - 25 * k)]),
                 hexc("#cfe0a0"), 0.9)
        if hat is not None:
            hat(ctx, cx, cy, k)
    return p


def hard_hat(col):
    def h(ctx, cx, cy, k):
        dome = [(cx - 20 * k, cy + 12 * k), (cx - 17 * k, cy + 25 * k), (cx + 1 * k, cy + 33 * k),
                (cx + 17 * k, cy + 26 * k), (cx + 21 * k, cy + 14 * k)]
        shape(ctx, lambda c: smooth(c, dome), col, lit=light(col, 0.5))
        shape(ctx, lambda c: rrect(c, cx - 24 * k, cy + 10 * k, 50 * k, 5 * k, 2), dark(col, 0.85), line=2.4)
        line(ctx, [(cx + 0 * k, cy + 15 * k), (cx + 2 * k, cy + 32 * k)], 2.0, dark(col, 0.7))
        # a dent
        line(ctx, [(cx - 12 * k, cy + 25 * k), (cx - 7 * k, cy + 22 * k), (cx - 3 * k, cy + 26 * k)], 1.5,
             curve=True)
    return h


def torn_chest(j, shirt, skin, belly=0.0, hunch=0.0, tie=None, stripes=None, ribs=False, tank=False):
    def p(ctx):
        k = j.k
        pts = torso_points(j, belly=belly, hunch=hunch)
        path = lambda c: smooth(c, pts)
        shape(ctx, path, skin)
        if tank:
            body = [(-15 * k, j.chest - 3), (16 * k + belly, j.chest - 3), (20 * k + belly * 1.2, j.chest + 16),
                    (17 * k, j.shoulder - 2), (9 * k, j.shoulder + 4), (4 * k, j.shoulder - 10),
                    (-6 * k, j.shoulder - 10), (-9 * k, j.shoulder + 6), (-17 * k, j.shoulder), (-17 * k, j.chest + 14)]
            clipped(ctx, path, lambda c: (smooth(c, body), c.set_source_rgb(*shirt), c.fill()))
        else:
            clipped(ctx, path, lambda c: (poly(c, [(-30 * k, j.chest - 10), (40 * k, j.chest - 10),
                                                   (40 * k, j.shoulder + 20), (-30 * k, j.shoulder + 20)]),
                                          c.set_source_rgb(*shirt), c.fill()))
            # a rip showing the skin
            hole = [(6 * k, j.chest + 8), (14 * k, j.chest + 16), (10 * k, j.chest + 24), (3 * k, j.chest + 20)]
            clipped(ctx, path, lambda c: (poly(c, hole), c.set_source_rgb(*skin), c.fill()))
            ctx.new_path()
            poly(ctx, hole)
            ink(ctx, 1.6)
            if ribs:
                for i in range(3):
                    y = j.chest + 12 + i * 4
                    line(ctx, [(5 * k, y), (11 * k, y + 1.5)], 1.3, dark(skin, 0.6))
        if stripes:
            col = stripes
            for y in (j.chest + 6, j.chest + 22):
                clipped(ctx, path, lambda c, y=y: (poly(c, [(-30 * k, y), (40 * k, y), (40 * k, y + 4.5),
                                                            (-30 * k, y + 4.5)]), c.set_source_rgb(*col), c.fill()))
        if getattr(j, "detail", 0):
            # collar, pocket and creases of a once-white office shirt
            shape(ctx, lambda c: poly(c, [(4 * k, j.shoulder + 6), (11 * k, j.shoulder - 2), (16 * k, j.shoulder + 5),
                                          (12 * k, j.shoulder + 2)]), shirt, line=1.4)
            ctx.new_path()
            rrect(ctx, -8 * k, j.chest + 14, 9 * k, 8, 1.5)
            ink(ctx, 1.1)
            for a, b in (((-14 * k, j.shoulder - 6), (-6 * k, j.chest + 6)), ((2 * k, j.chest + 4), (12 * k, j.chest))):
                line(ctx, [a, ((a[0] + b[0]) / 2 + 2, (a[1] + b[1]) / 2), b], 1.0, dark(shirt, 0.7), curve=True)
            for i in range(3):
                flat(ctx, lambda c, i=i: ellipse(c, 17 * k, j.chest + 4 + i * 8, 0.9, 0.9), dark(shirt, 0.6))
            stain(ctx, 2 * k, j.chest + 30, 2.5, alpha=0.7)
            stain(ctx, -12 * k, j.chest + 26, 2, alpha=0.6)
        if tie is not None:
            tie_pts = [(9 * k, j.shoulder + 3), (13 * k, j.shoulder + 3), (15 * k, j.chest + 14),
                       (11 * k, j.chest + 8), (8 * k, j.chest + 14)]
            shape(ctx, lambda c: poly(c, tie_pts), tie, line=2.0)
            if getattr(j, "detail", 0):
                clipped(ctx, lambda c: poly(c, tie_pts),
                        lambda c: [line(c, [(6 * k, j.chest + 10 + i * 7), (18 * k, j.chest + 16 + i * 7)], 1.4,
                                        dark(tie, 0.65)) for i in range(4)])
        # shading over both skin and cloth, then stains
        clipped(ctx, path, lambda c: (smooth(c, [(p[0] - 3.0, p[1] - 2.5) for p in pts]),
                                      c.rectangle(-60, j.chest - 30, 140, 120), c.set_fill_rule(1),
                                      c.set_source_rgba(0, 0, 0, 0.2), c.fill(), c.set_fill_rule(0)))
        stain(ctx, -6 * k, j.chest + 12, 4.5)
        stain(ctx, 14 * k + belly * 0.5, j.chest + 2, 3)
        ctx.new_path()
        path(ctx)
        ink(ctx, LINE)
    return p


def torn_abdomen(j, shirt, skin, belly=0.0, tank=False):
    def p(ctx):
        k = j.k
        pts = abdomen_points(j, belly)
        path = lambda c: smooth(c, pts)
        shape(ctx, path, skin)
        if belly:
            line(ctx, [(6 * k + belly * 0.7, j.hip + 10), (9 * k + belly * 0.8, j.hip + 13)], 1.6, curve=True)
        rag = ragged_bottom(-20 * k, 22 * k + belly, j.hip + 6 + belly * 0.35, teeth=4, depth=7, seed=2)
        cloth = rag + [(22 * k + belly, j.chest + 12), (-20 * k, j.chest + 12)]
        clipped(ctx, path, lambda c: (poly(c, cloth), c.set_source_rgb(*shirt), c.fill()))
        ctx.new_path()
        poly(ctx, rag, closed=False)
        clipped(ctx, path, lambda c: ink(c, 1.8))
        clipped(ctx, path, lambda c: (smooth(c, [(p[0] - 3.0, p[1] - 2.5) for p in pts]),
                                      c.rectangle(-60, j.hip - 30, 140, 120), c.set_fill_rule(1),
                                      c.set_source_rgba(0, 0, 0, 0.2), c.fill(), c.set_fill_rule(0)))
        stain(ctx, 8 * k, j.hip + 14, 3.5)
        ctx.new_path()
        path(ctx)
        ink(ctx, LINE)
    return p


def fat_chest(j, skin, shirt):
    """Sloping shoulders over a chest that is already mostly belly."""
    def p(ctx):
        k = j.k
        b, sh = j.chest - 6, j.shoulder
        pts = [(-20 * k, b), (22 * k, b), (25 * k, b + 22), (17 * k, sh + 6), (2 * k, sh + 12),
               (-14 * k, sh + 9), (-23 * k, sh - 4), (-23 * k, b + 18)]
        path = lambda c: smooth(c, pts)
        shape(ctx, path, skin)
        top = [(-21 * k, b - 4), (24 * k, b - 4), (26 * k, b + 22), (17 * k, sh + 2), (10 * k, sh + 4),
               (6 * k, sh - 12), (-4 * k, sh - 12), (-8 * k, sh + 6), (-22 * k, sh - 4), (-24 * k, b + 16)]
        clipped(ctx, path, lambda c: (smooth(c, top), c.set_source_rgb(*shirt), c.fill()))
        clipped(ctx, path, lambda c: (smooth(c, [(q[0] - 3.5, q[1] - 3) for q in pts]),
                                      c.rectangle(-80, b - 30, 180, 140), c.set_fill_rule(1),
                                      c.set_source_rgba(0, 0, 0, 0.2), c.fill(), c.set_fill_rule(0)))
        line(ctx, [(6 * k, b + 20), (14 * k, b + 14), (22 * k, b + 17)], 1.6, curve=True)
        stain(ctx, -8 * k, b + 22, 5)
        stain(ctx, 18 * k, b + 6, 3.5, alpha=0.7)
        ctx.new_path()
        path(ctx)
        ink(ctx, LINE)
    return p


def fat_belly(j, skin, shirt):
    """A belly that sags over the belt and pushes well out in front."""
    def p(ctx):
        k = j.k
        cx, cy = 7 * k, j.hip + 14
        path = lambda c: smooth(c, [(-19 * k, j.hip - 2), (4 * k, j.hip - 10), (24 * k, j.hip - 4),
                                    (33 * k, j.hip + 14), (27 * k, j.chest + 4), (-20 * k, j.chest + 6),
                                    (-22 * k, j.hip + 14)])
        shape(ctx, path, skin, lit=light(skin, 0.3))
        rag = ragged_bottom(-24 * k, 36 * k, j.hip + 12, teeth=5, depth=6, seed=4)
        cloth = rag + [(36 * k, j.chest + 14), (-24 * k, j.chest + 14)]
        clipped(ctx, path, lambda c: (poly(c, cloth), c.set_source_rgb(*shirt), c.fill()))
        ctx.new_path()
        poly(ctx, rag, closed=False)
        clipped(ctx, path, lambda c: ink(c, 1.8))
        clipped(ctx, path, lambda c: (ellipse(c, cx - 8, cy - 4, 30 * k, 22), c.rectangle(-80, j.hip - 40, 180, 120),
                                      c.set_fill_rule(1), c.set_source_rgba(0, 0, 0, 0.18), c.fill(),
                                      c.set_fill_rule(0)))
        # navel and a stitched wound
        line(ctx, [(20 * k, j.hip + 2), (22 * k, j.hip + 4)], 2.0)
        line(ctx, [(6 * k, j.hip - 4), (14 * k, j.hip + 4)], 1.6)
        for i in range(3):
            x, y = 7 * k + i * 3 * k, j.hip - 3 + i * 3
            line(ctx, [(x + 1.5, y - 1.8), (x - 1.5, y + 1.8)], 1.2)
        stain(ctx, -6 * k, j.hip + 22, 4)
        ctx.new_path()
        path(ctx)
        ink(ctx, LINE)
    return p


def rope_belt(j, col, hidden_front=False):
    """hidden_front: only the back shows, the rest disappears under a belly."""
    def p(ctx):
        k = j.k
        if hidden_front:
            shape(ctx, lambda c: rrect(c, -21 * k, j.hip - 6, 12 * k, 6, 2), col, line=2.2)
            return
        shape(ctx, lambda c: rrect(c, -16 * k, j.hip - 1, 33 * k, 6, 2), col, line=2.2)
        line(ctx, [(10 * k, j.hip + 1), (13 * k, j.hip - 8), (9 * k, j.hip - 12)], 2.0, col, curve=True)
    return p


def humanoid_zombie_parts(j, skin, shirt, pants, shoes, hair=None, belly=0.0, hunch=0.0, tie=None,
                          stripes=None, tank=False, chin=0.0, bald=False, hat=None, head_up=0.0,
                          claws=True, fist_size=1.0, limb=1.0, ribs=False, all_tiers=False, belt=None):
    """One look on the two-legged rig. all_tiers also names the look under
    every equipment attachment name of the hero so equipment calls on that
    skeleton never blank a slot."""
    parts = []

    def wound(ctx, x0, y0, x1, y1, nr):
        """A bite on the near forearm, showing the bone."""
        my = (y0 + y1) / 2
        flat(ctx, lambda c: ellipse(c, x0 + 1, my, 4.2, 6.5), hexc("#7a1a1a"))
        flat(ctx, lambda c: capsule(c, x0 + 1, my + 4, 1.5, x0 + 1.5, my - 4, 1.5), hexc("#f0ead0"))
        ctx.new_path()
        ellipse(ctx, x0 + 1, my, 4.2, 6.5)
        ink(ctx, 1.2)

    def add(slot, base, paint):
        parts.append(Part(slot, base, paint, region=None))
        if all_tiers:
            for t in (2, 3, 4):
                if slot == "belt" and t != 4:
                    continue
                parts.append(Part(slot, f"{base}_{t}", paint, region=base))

    for near, side in ((True, "right"), (False, "left")):
        add(f"arm_{side}_1", f"arm_{side}_1",
            upper_arm(j, near, skin, r0=8.5 * limb, r1=7.0 * limb, sleeve=(shirt, 0.5, True)))
        add(f"arm_{side}_2", f"arm_{side}_2", forearm(j, near, skin, r0=7.2 * limb, r1=6.2 * limb,
                                                      guard=wound if near else None))
        add(f"arm_{side}_3", f"arm_{side}_3", fist(j, near, skin, claw=claws, size=fist_size))
        add(f"leg_{side}_1", f"leg_{side}_1", thigh(j, near, pants, r0=12.0 * limb, r1=9.6 * limb))
        add(f"leg_{side}_2", f"leg_{side}_2", shin(j, near, pants, r0=9.4 * limb, r1=7.6 * limb,
                                                   ragged=True, skin=skin))
        kind, col = shoes
        add(f"leg_{side}_3", f"leg_{side}_3", foot(j, near, kind, col, skin=skin, k2=limb ** 0.5))
    add("head", "head", zombie_head(j, skin, hair=hair, chin=chin, bald=bald, hat=hat, up=head_up))
    if belly:
        add("body_1", "body_1", fat_chest(j, skin, shirt))
        add("body_2", "body_2", fat_belly(j, skin, shirt))
    else:
        add("body_1", "body_1", torn_chest(j, shirt, skin, hunch=hunch, tie=tie, stripes=stripes,
                                           tank=tank, ribs=ribs))
        add("body_2", "body_2", torn_abdomen(j, shirt, skin, tank=tank))
    add("belt", "belt", rope_belt(j, belt or dark(pants, 0.7), hidden_front=bool(belly)))
    return parts
