"""The hero's pictures: four tiers of every piece of equipment, and the green
zombie that borrows his skeleton."""

from bodyparts import fist, foot, forearm, shin, thigh, tone, upper_arm
from heads import abdomen_points, ear, face, head_outline, torso_points
from paint import (INK, LINE, capsule, clipped, dark, ellipse, flat, hexc, ink, light, line, mix,
                   poly, rrect, shape, smooth)
from rig import Part

SKIN = hexc("#f1b98f")
HAIR = hexc("#3b2416")
JEANS = hexc("#3d5a9e")
TEE = hexc("#f4f2ec")
DENIM = hexc("#5b86c8")
LEATHER = hexc("#7a4a2a")
STEEL = hexc("#aab6c4")
RED = hexc("#d8322c")
BLACK = hexc("#2c2a32")


def rivet(ctx, x, y, r=1.4):
    flat(ctx, lambda c: ellipse(c, x, y, r + 0.6, r + 0.6), INK)
    flat(ctx, lambda c: ellipse(c, x - 0.3, y + 0.3, r * 0.6, r * 0.6), (0.92, 0.94, 0.98))


# --- torso --------------------------------------------------------------------

def chest(j, tier):
    def p(ctx):
        k = j.k
        pts = torso_points(j)
        path = lambda c: smooth(c, pts)
        if tier == 1:
            shape(ctx, path, TEE, shade=hexc("#c4c8d6"))
            line(ctx, [(2 * k, j.shoulder + 6), (8 * k, j.shoulder - 1), (14 * k, j.shoulder + 5)], 2.0,
                 curve=True)
            line(ctx, [(16 * k, j.chest + 14), (9 * k, j.chest + 20)], 1.4, hexc("#a0a4b4"))
            if getattr(j, "detail", 0):
                for (a, b) in (((-12 * k, j.shoulder - 4), (-4 * k, j.chest + 18)),
                               ((13 * k, j.shoulder - 10), (6 * k, j.chest + 26)),
                               ((-14 * k, j.chest + 6), (-6 * k, j.chest + 2))):
                    line(ctx, [a, ((a[0] + b[0]) / 2 + 2, (a[1] + b[1]) / 2), b], 1.1, hexc("#a8acbc"), curve=True)
                # a print on the shirt
                flat(ctx, lambda c: ellipse(c, 4 * k, j.chest + 22, 7 * k, 6.5), hexc("#d8322c"))
                flat(ctx, lambda c: poly(c, [(0.5 * k, j.chest + 18), (7.5 * k, j.chest + 18),
                                             (4 * k, j.chest + 27)]), TEE)
        elif tier == 2:
            shape(ctx, path, TEE, shade=hexc("#c4c8d6"))
            # sleeveless denim vest, open at the front
            vest = [(-15.5 * k, j.chest - 3), (9 * k, j.chest - 3), (6 * k, j.chest + 20),
                    (9 * k, j.shoulder + 6), (-9 * k, j.shoulder + 8.5), (-18 * k, j.shoulder + 2),
                    (-17 * k, j.chest + 14)]
            shape(ctx, lambda c: smooth(c, vest), DENIM, lit=light(DENIM, 0.35))
            line(ctx, [(-6 * k, j.chest + 26), (4 * k, j.chest + 26)], 1.6, hexc("#f0c040"))
            rivet(ctx, 5 * k, j.chest + 14)
            rivet(ctx, 4 * k, j.chest + 30)
        elif tier == 3:
            shape(ctx, path, LEATHER, lit=light(LEATHER, 0.3))
            line(ctx, [(14 * k, j.chest - 3), (10 * k, j.chest + 22), (15 * k, j.shoulder + 6)], 2.0)
            # shoulder-to-hip strap
            clipped(ctx, path, lambda c: (poly(c, [(-20 * k, j.shoulder + 2), (-12 * k, j.shoulder + 8),
                                                   (22 * k, j.chest), (22 * k, j.chest - 8)]),
                                          c.set_source_rgb(*BLACK), c.fill()))
            line(ctx, [(-16 * k, j.shoulder + 3), (21 * k, j.chest - 3)], 1.6, hexc("#6a6470"))
            rivet(ctx, 3 * k, j.chest + 17, 1.8)
            ctx.new_path()
            path(ctx)
            ink(ctx, LINE)
        else:
            shape(ctx, path, hexc("#4a4650"))
            plate = [(-13 * k, j.chest + 2), (17 * k, j.chest + 2), (21 * k, j.chest + 18),
                     (19 * k, j.shoulder + 1), (-15 * k, j.shoulder + 3), (-16 * k, j.chest + 14)]
            shape(ctx, lambda c: smooth(c, plate), STEEL, lit=light(STEEL, 0.7))
            line(ctx, [(3 * k, j.chest + 4), (4 * k, j.shoulder + 1)], 1.6, dark(STEEL, 0.7))
            for (x, y) in ((-9, j.chest + 8), (14, j.chest + 8), (-11, j.shoulder - 3), (15, j.shoulder - 3)):
                rivet(ctx, x * k, y)
            shape(ctx, lambda c: rrect(c, -4 * k, j.chest + 14, 14 * k, 9, 2), hexc("#d8a830"), line=2.0)
    return p


def abdomen(j, tier):
    def p(ctx):
        k = j.k
        pts = abdomen_points(j)
        path = lambda c: smooth(c, pts)
        if tier == 1:
            shape(ctx, path, TEE, shade=hexc("#c4c8d6"))
        elif tier == 2:
            shape(ctx, path, TEE, shade=hexc("#c4c8d6"))
            side = [(-15.5 * k, j.hip), (8 * k, j.hip), (6 * k, j.chest + 5), (-15.5 * k, j.chest + 5)]
            shape(ctx, lambda c: smooth(c, side), DENIM)
            rivet(ctx, 4 * k, (j.hip + j.chest) / 2)
        elif tier == 3:
            shape(ctx, path, LEATHER, lit=light(LEATHER, 0.3))
            line(ctx, [(12 * k, j.hip), (14 * k, j.chest + 5)], 2.0)
            for i in range(3):
                y = j.hip + 5 + i * 7
                line(ctx, [(12 * k, y), (15.5 * k, y + 1)], 1.6, hexc("#d0c080"))
        else:
            shape(ctx, path, hexc("#4a4650"))
            for i in range(2):
                y0 = j.hip + 2 + i * 12
                plate = (-13 * k, y0, 29 * k, 11)
                shape(ctx, lambda c, p=plate: rrect(c, *p, 3), STEEL, lit=light(STEEL, 0.7), line=2.4)
                rivet(ctx, -9 * k, y0 + 5.5)
                rivet(ctx, 12 * k, y0 + 5.5)
    return p


def belt(j, heavy):
    def p(ctx):
        k = j.k
        y0 = j.hip - 1
        if not heavy:
            shape(ctx, lambda c: rrect(c, -16 * k, y0, 33 * k, 8, 2), hexc("#5a3520"), line=2.4)
            shape(ctx, lambda c: rrect(c, 8 * k, y0 - 0.5, 8 * k, 9, 1.5), hexc("#e0c060"), line=2.0)
            flat(ctx, lambda c: rrect(c, 10.5 * k, y0 + 2.5, 3 * k, 4, 0.5), hexc("#5a3520"))
        else:
            shape(ctx, lambda c: rrect(c, -17 * k, y0 - 2, 35 * k, 12, 2.5), BLACK, line=2.6)
            for x in (-12, -5, 2):
                rivet(ctx, x * k, y0 + 4, 1.3)
            shape(ctx, lambda c: smooth(c, [(5 * k, y0 - 4), (19 * k, y0 - 3), (20 * k, y0 + 11),
                                            (5 * k, y0 + 12)]), hexc("#e8b830"), lit=hexc("#fff0a0"))
            flat(ctx, lambda c: poly(c, [(12 * k, y0 + 8), (9 * k, y0 + 3), (12 * k, y0 - 1), (15 * k, y0 + 3)]),
                 hexc("#b02020"))
    return p


# --- head ---------------------------------------------------------------------

def hero_head(j, tier):
    def p(ctx):
        k = j.hk
        cx, cy = j.neck_x + 3 * k, j.neck + 28 * k
        # neck
        shape(ctx, lambda c: capsule(c, j.neck_x - 1, j.neck - 4, 8 * k, j.neck_x + 1, j.neck + 12, 8 * k),
              SKIN)
        outline = head_outline(cx, cy, k)
        hp = lambda c: smooth(c, outline)
        if tier in (1, 2):
            # short hair on the back of the head
            shape(ctx, lambda c: smooth(c, [(cx - 19 * k, cy + 4 * k), (cx - 14 * k, cy + 22 * k),
                                            (cx + 4 * k, cy + 27 * k), (cx - 2 * k, cy + 6 * k),
                                            (cx - 10 * k, cy - 12 * k)]), HAIR)
        shape(ctx, hp, SKIN, shade=hexc("#d08f66"))
        # stubble on the jaw
        clipped(ctx, hp, lambda c: (smooth(c, [(cx - 4 * k, cy - 10 * k), (cx + 22 * k, cy - 10 * k),
                                               (cx + 20 * k, cy - 26 * k), (cx - 2 * k, cy - 26 * k)]),
                                    c.set_source_rgba(0.32, 0.34, 0.42, 0.22), c.fill()))
        ctx.new_path()
        hp(ctx)
        ink(ctx, LINE)
        ear(ctx, cx, cy, k, SKIN)
        face(ctx, cx, cy, k, "tough", skin=SKIN)
        if tier in (1, 2) and getattr(j, "detail", 0):
            for i in range(4):
                hx = cx - 17 * k + i * 3 * k
                line(ctx, [(hx, cy + 8 * k), (hx + 2 * k, cy + 2 * k)], 1.0, dark(HAIR, 0.6))
        if tier == 1:
            cap = [(cx - 19 * k, cy + 9 * k), (cx - 14 * k, cy + 22 * k), (cx + 2 * k, cy + 29 * k),
                   (cx + 17 * k, cy + 22 * k), (cx + 21 * k, cy + 12 * k)]
            shape(ctx, lambda c: smooth(c, cap), RED, lit=light(RED, 0.4))
            shape(ctx, lambda c: smooth(c, [(cx + 14 * k, cy + 14 * k), (cx + 34 * k, cy + 12 * k),
                                            (cx + 33 * k, cy + 9 * k), (cx + 16 * k, cy + 10 * k)]),
                  dark(RED, 0.8))
            flat(ctx, lambda c: ellipse(c, cx + 1 * k, cy + 28 * k, 3 * k, 1.5 * k), dark(RED, 0.6))
            shape(ctx, lambda c: ellipse(c, cx + 2 * k, cy + 19 * k, 5 * k, 4 * k), TEE, line=1.6)
            if getattr(j, "detail", 0):
                line(ctx, [(cx - 6 * k, cy + 27 * k), (cx - 9 * k, cy + 14 * k)], 1.0, dark(RED, 0.6), curve=True)
                line(ctx, [(cx + 9 * k, cy + 27 * k), (cx + 12 * k, cy + 14 * k)], 1.0, dark(RED, 0.6), curve=True)
                flat(ctx, lambda c: poly(c, [(cx + 0.2 * k, cy + 21 * k), (cx + 3.8 * k, cy + 21 * k),
                                             (cx + 2 * k, cy + 16.5 * k)]), RED)
        elif tier == 2:
            guard = [(cx - 21 * k, cy + 4 * k), (cx - 17 * k, cy + 23 * k), (cx + 2 * k, cy + 31 * k),
                     (cx + 18 * k, cy + 24 * k), (cx + 22 * k, cy + 14 * k), (cx + 6 * k, cy + 14 * k),
                     (cx + 3 * k, cy - 3 * k), (cx + 6 * k, cy - 16 * k), (cx - 4 * k, cy - 19 * k),
                     (cx - 16 * k, cy - 10 * k)]
            col = hexc("#2f6fd0")
            shape(ctx, lambda c: smooth(c, guard), col, lit=light(col, 0.4))
            line(ctx, [(cx - 14 * k, cy + 17 * k), (cx + 14 * k, cy + 22 * k)], 1.6, light(col, 0.5), curve=True)
            line(ctx, [(cx - 9 * k, cy - 4 * k), (cx - 13 * k, cy + 12 * k)], 1.5, dark(col, 0.7))
        elif tier == 3:
            col = BLACK
            helm = [(cx - 22 * k, cy - 2 * k), (cx - 19 * k, cy + 20 * k), (cx + 1 * k, cy + 32 * k),
                    (cx + 20 * k, cy + 25 * k), (cx + 25 * k, cy + 12 * k), (cx + 8 * k, cy + 12 * k),
                    (cx + 2 * k, cy - 6 * k), (cx - 6 * k, cy - 14 * k), (cx - 16 * k, cy - 14 * k)]
            shape(ctx, lambda c: smooth(c, helm), col, shade=hexc("#18161c"), lit=hexc("#6a6878"))
            # raised visor and a stripe
            shape(ctx, lambda c: smooth(c, [(cx + 2 * k, cy + 21 * k), (cx + 27 * k, cy + 19 * k),
                                            (cx + 28 * k, cy + 13 * k), (cx + 4 * k, cy + 14 * k)]),
                  hexc("#5a8ab0"), lit=hexc("#c8e4f8"))
            line(ctx, [(cx - 15 * k, cy + 22 * k), (cx + 2 * k, cy + 29 * k)], 2.6, hexc("#e0b020"), curve=True)
            flat(ctx, lambda c: ellipse(c, cx - 8 * k, cy + 4 * k, 3 * k, 3 * k), hexc("#707080"))
        else:
            col = STEEL
            helm = [(cx - 23 * k, cy - 6 * k), (cx - 21 * k, cy + 19 * k), (cx + 1 * k, cy + 33 * k),
                    (cx + 21 * k, cy + 25 * k), (cx + 25 * k, cy + 13 * k), (cx + 20 * k, cy + 12 * k),
                    (cx + 19 * k, cy - 2 * k), (cx + 14 * k, cy - 2 * k), (cx + 12 * k, cy + 12 * k),
                    (cx + 4 * k, cy + 12 * k), (cx + 3 * k, cy - 10 * k), (cx - 6 * k, cy - 20 * k),
                    (cx - 18 * k, cy - 16 * k)]
            shape(ctx, lambda c: poly(c, helm), col, lit=light(col, 0.75))
            # brow band, crest and rivets
            shape(ctx, lambda c: smooth(c, [(cx - 21 * k, cy + 11 * k), (cx + 25 * k, cy + 15 * k),
                                            (cx + 24 * k, cy + 10 * k), (cx - 21 * k, cy + 5 * k)]),
                  dark(col, 0.85), line=2.2)
            shape(ctx, lambda c: smooth(c, [(cx - 18 * k, cy + 24 * k), (cx - 4 * k, cy + 37 * k),
                                            (cx + 12 * k, cy + 34 * k), (cx + 4 * k, cy + 30 * k),
                                            (cx - 10 * k, cy + 21 * k)]), RED, line=2.2)
            for x, y in ((-16, 8), (-4, 9.5), (8, 11), (19, 12.5), (-12, -6)):
                rivet(ctx, cx + x * k, cy + y * k)
    return p


# --- the hero -------------------------------------------------------------------

def vavez_parts(j):
    parts = []
    for near, side in ((True, "right"), (False, "left")):
        # arm pieces: upper arm and forearm follow the armour line, the fist the punch line
        pads = {
            1: dict(sleeve=(TEE, 0.42, False)),
            2: dict(sleeve=(TEE, 0.42, False), pad=None),
            3: dict(sleeve=(LEATHER, 0.62, False)),
            4: dict(sleeve=(hexc("#4a4650"), 0.55, False)),
        }
        for t in (1, 2, 3, 4):
            nm = f"arm_{side}_1" + ("" if t == 1 else f"_{t}")
            kw = pads[t]
            pad = None
            if t == 2:
                pad = lambda ctx, x0, y0, nr: shape(
                    ctx, lambda c: rrect(c, x0 - 10 * j.k, y0 - 24, 20 * j.k, 5, 2), tone(RED, nr), line=2.0)
            if t == 3:
                pad = lambda ctx, x0, y0, nr: shape(
                    ctx, lambda c: smooth(c, [(x0 - 11 * j.k, y0 - 6), (x0 - 9 * j.k, y0 + 8),
                                              (x0 + 8 * j.k, y0 + 9), (x0 + 12 * j.k, y0 - 5)]),
                    tone(dark(LEATHER, 0.8), nr), lit=tone(light(LEATHER, 0.3), nr))
            if t == 4:
                def pad(ctx, x0, y0, nr):
                    col = tone(STEEL, nr)
                    for i, (w, dy) in enumerate(((13, 4), (11.5, -5), (10, -13))):
                        shape(ctx, lambda c, w=w, dy=dy: smooth(c, [(x0 - w * j.k, y0 + dy - 4),
                                                                   (x0 - w * j.k * 0.9, y0 + dy + 6),
                                                                   (x0 + w * j.k * 0.9, y0 + dy + 6),
                                                                   (x0 + w * j.k, y0 + dy - 4),
                                                                   (x0, y0 + dy - 7)]),
                              col, lit=light(col, 0.7), line=2.4)
                    rivet(ctx, x0, y0 + 7)
            parts.append(Part(f"arm_{side}_1", nm, upper_arm(j, near, SKIN, sleeve=kw["sleeve"], pad=pad)))
        for t in (1, 2, 3, 4):
            nm = f"arm_{side}_2" + ("" if t == 1 else f"_{t}")
            band = guard = None
            if t == 2:
                band = (RED, 2, 8)
            if t == 3:
                def guard(ctx, x0, y0, x1, y1, nr):
                    col = tone(LEATHER, nr)
                    shape(ctx, lambda c: capsule(c, x0, y0 - 9, 8.2 * j.k, x1, y1 + 3, 7.4 * j.k), col,
                          lit=light(col, 0.3))
                    for i in range(3):
                        yy = y1 + 6 + i * 6
                        line(ctx, [(x1 - 5, yy), (x1 + 5, yy + 2)], 1.5, hexc("#d0c080"))
            if t == 4:
                def guard(ctx, x0, y0, x1, y1, nr):
                    col = tone(STEEL, nr)
                    shape(ctx, lambda c: capsule(c, x0, y0 - 6, 9 * j.k, x1, y1 + 3, 8.2 * j.k), col,
                          lit=light(col, 0.7))
                    line(ctx, [(x0 + 4, y0 - 6), (x1 + 4, y1 + 4)], 1.4, dark(col, 0.7))
                    rivet(ctx, x0 - 3, y0 - 10)
                    rivet(ctx, x1 - 3, y1 + 6)
            parts.append(Part(f"arm_{side}_2", nm, forearm(j, near, SKIN, band=band, guard=guard)))
        # bare, blue hand wraps, red gloves, steel: four colours a thumb-sized fist still shows
        fists = {1: dict(), 2: dict(wrap=hexc("#2f7fe0")), 3: dict(glove=RED), 4: dict(steel=True)}
        for t in (1, 2, 3, 4):
            nm = f"arm_{side}_3" + ("" if t == 1 else f"_{t}")
            parts.append(Part(f"arm_{side}_3", nm, fist(j, near, SKIN, **fists[t])))
        # legs: thigh is the same jeans at every tier; shin and foot follow the kick line
        parts.append(Part(f"leg_{side}_1", f"leg_{side}_1", thigh(j, near, JEANS)))
        shins = {1: dict(), 2: dict(boot=hexc("#8a5a32"), boot_top=0.32),
                 3: dict(boot=BLACK, boot_top=0.62, laces=True, boot_r=1.08),
                 4: dict(boot=STEEL, boot_top=0.7, greave=True, boot_r=1.12)}
        feet = {1: ("sneaker", hexc("#f4f2ec"), RED), 2: ("boot", hexc("#8a5a32"), hexc("#3a2418")),
                3: ("heavy", BLACK, hexc("#5a4a3a")), 4: ("steel", STEEL, hexc("#3a3a44"))}
        for t in (1, 2, 3, 4):
            sfx = "" if t == 1 else f"_{t}"
            parts.append(Part(f"leg_{side}_2", f"leg_{side}_2{sfx}", shin(j, near, JEANS, **shins[t])))
            kind, col, sole = feet[t]
            parts.append(Part(f"leg_{side}_3", f"leg_{side}_3{sfx}", foot(j, near, kind, col, sole)))
    for t in (1, 2, 3, 4):
        sfx = "" if t == 1 else f"_{t}"
        parts.append(Part("head", "head" + sfx, hero_head(j, t)))
        parts.append(Part("body_1", "body_1" + sfx, chest(j, t)))
        parts.append(Part("body_2", "body_2" + sfx, abdomen(j, t)))
    parts.append(Part("belt", "belt", belt(j, False)))
    parts.append(Part("belt", "belt_4", belt(j, True)))
    return parts
