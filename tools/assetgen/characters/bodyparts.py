"""Painters for the parts of two-legged figures. Each returns a function
painting in setup-pose world units; `near` is the side facing the viewer, the
far side is painted a shade darker so the figure reads in depth."""

import math

from paint import (INK, LINE, THIN, capsule, clipped, dark, ellipse, flat, hexc, ink, light, line,
                   mix, poly, rrect, shape, smooth)


def tone(c, near):
    return c if near else dark(c, 0.8)


# --- limbs -----------------------------------------------------------------

def upper_arm(j, near, skin, r0=8.5, r1=7.0, sleeve=None, pad=None):
    """sleeve: (colour, length fraction, ragged); pad: painter drawn on top."""
    def p(ctx):
        x0, y0 = j.side("shoulder", near)
        x1, y1 = j.side("elbow", near)
        k = j.k
        sk = tone(skin, near)
        shape(ctx, lambda c: capsule(c, x0, y0, r0 * k, x1, y1 + 1, r1 * k), sk)
        if sleeve:
            col, frac, ragged = sleeve
            col = tone(col, near)
            ys = y0 - (y0 - y1) * frac
            w = r0 * k + 1.5
            if ragged:
                pts = [(x0 - w, y0 + 4), (x0 + w, y0 + 4), (x0 + w, ys + 2), (x0 + w * 0.5, ys - 3),
                       (x0, ys + 1), (x0 - w * 0.4, ys - 4), (x0 - w, ys + 1)]
                shape(ctx, lambda c: poly(c, pts), col)
            else:
                shape(ctx, lambda c: capsule(c, x0, y0 + 1, w, x0, ys + w * 0.6, w * 0.92), col)
        if getattr(j, "detail", 0) and sleeve and not sleeve[2]:
            ys = y0 - (y0 - y1) * sleeve[1]
            line(ctx, [(x0 + r0 * k - 1, ys - 3), (x0 + r0 * k - 4, (ys + y1) / 2), (x1 + r1 * k - 2, y1 + 4)],
                 1.2, dark(sk, 0.75), curve=True)
            line(ctx, [(x0 - w + 2, ys + w * 0.6 - 3), (x0 + w - 2, ys + w * 0.6 - 2)], 1.1, dark(col, 0.7))
        if pad:
            pad(ctx, x0, y0, near)
    return p


def forearm(j, near, skin, r0=7.2, r1=6.2, band=None, guard=None):
    def p(ctx):
        x0, y0 = j.side("elbow", near)
        x1, y1 = j.side("wrist", near)
        k = j.k
        shape(ctx, lambda c: capsule(c, x0, y0, r0 * k, x1, y1, r1 * k), tone(skin, near))
        if band:
            col, y_a, y_b = band
            w = r1 * k + 1.2
            shape(ctx, lambda c: rrect(c, x1 - w, y1 + y_a, 2 * w, y_b - y_a, 2.5), tone(col, near))
        if guard:
            guard(ctx, x0, y0, x1, y1, near)
    return p


def fist(j, near, skin, wrap=None, glove=None, steel=False, claw=False, size=1.0):
    """The hand hangs below the wrist; knuckles point down the arm so that
    a straight punch leads with them."""
    def p(ctx):
        x, y = j.side("wrist", near)
        k = j.k * size
        w, h = 17 * k, 17 * k
        cx, cy = x + 0.5, y - h / 2 - 1
        if claw:
            col = tone(skin, near)
            shape(ctx, lambda c: rrect(c, cx - w / 2 + 1, cy - h / 2 + 3, w - 2, h - 3, 5 * k), col)
            for i in range(3):
                fx = cx - w / 2 + 3 + i * (w - 6) / 2
                shape(ctx, lambda c, fx=fx: capsule(c, fx, cy - h / 2 + 4, 2.6 * k, fx + 1.5,
                                                     cy - h / 2 - 6 * k, 1.6 * k), col, line=2.2)
            shape(ctx, lambda c: capsule(c, cx + w / 2 - 1, cy + 2, 3 * k, cx + w / 2 + 3 * k,
                                         cy - 5 * k, 2 * k), col, line=2.2)
            return
        if steel:
            col = tone(hexc("#b8c4d0"), near)
            shape(ctx, lambda c: rrect(c, cx - w / 2 - 1.5, cy - h / 2 - 1.5, w + 3, h + 4, 5 * k), col,
                  lit=light(col, 0.6))
            for i in range(4):
                yy = cy - h / 2 + 1.5 + i * 0.01
                fx = cx - w / 2 + 1 + i * (w - 2) / 4
                shape(ctx, lambda c, fx=fx: rrect(c, fx, cy - h / 2 - 2.5, (w - 2) / 4, 6 * k, 2), 
                      dark(col, 0.85), line=1.8)
            line(ctx, [(cx - w / 2, cy + h * 0.22), (cx + w / 2, cy + h * 0.22)], 1.6)
            shape(ctx, lambda c: rrect(c, cx - w / 2 - 2.5, cy + h / 2 - 1, w + 5, 7 * k, 2.5), 
                  dark(col, 0.9), line=2.2)
            for rx in (cx - w / 3, cx + w / 3):
                flat(ctx, lambda c, rx=rx: ellipse(c, rx, cy + h / 2 + 2.5 * k, 1.3, 1.3), INK)
            return
        if glove:
            col = tone(glove, near)
            shape(ctx, lambda c: rrect(c, cx - w / 2 - 2, cy - h / 2 - 2, w + 4, h + 3, 7 * k), col,
                  lit=light(col, 0.45))
            shape(ctx, lambda c: rrect(c, cx - w / 2 - 1, cy + h / 2 - 2, w + 2, 7 * k, 2.5),
                  tone(hexc("#f2f2f2"), near), line=2.2)
            line(ctx, [(cx + w / 2 - 1, cy + 2), (cx + w / 2 - 5, cy - 4)], 1.6)
            return
        col = tone(skin, near)
        shape(ctx, lambda c: rrect(c, cx - w / 2, cy - h / 2, w, h, 5.5 * k), col)
        # finger creases along the knuckle edge
        for i in (1, 2, 3):
            fx = cx - w / 2 + i * w / 4
            line(ctx, [(fx, cy - h / 2 + 0.5), (fx, cy - h / 2 + 5 * k)], 1.4)
        # thumb on the front side
        shape(ctx, lambda c: capsule(c, cx + w / 2 - 2, cy + 3, 3.2 * k, cx + w / 2 - 2.5, cy - 4 * k,
                                     2.8 * k), col, line=2.0)
        if wrap:
            wc = tone(wrap, near)
            # wound round the whole hand, the knuckles too, in slanting turns
            for i in range(4):
                yy = cy + h / 2 - 2 - i * 4.6 * k
                clipped(ctx, lambda c: rrect(c, cx - w / 2, cy - h / 2, w, h, 5.5 * k),
                        lambda c, yy=yy: (poly(c, [(cx - w, yy), (cx + w, yy + 2.5), (cx + w, yy - 2.5),
                                                   (cx - w, yy - 5)]), c.set_source_rgb(*wc), c.fill()))
            shape(ctx, lambda c: rrect(c, cx - w / 2 - 1, cy + h / 2 - 3, w + 2, 8 * k, 2), wc, line=2.0)
            ctx.new_path()
            rrect(ctx, cx - w / 2, cy - h / 2, w, h, 5.5 * k)
            ink(ctx, LINE)
    return p


def thigh(j, near, pants, r0=12.0, r1=9.6, ragged=False, patch=None):
    def p(ctx):
        x0, y0 = j.side("hipj", near)
        x1, y1 = j.side("knee", near)
        k = j.k
        col = tone(pants, near)
        shape(ctx, lambda c: capsule(c, x0, y0 + 1, r0 * k, x1, y1, r1 * k), col)
        line(ctx, [(x0 + 4, y0 - 6), (x1 + 3, y1 + 4)], 1.2, dark(col, 0.7))
        if getattr(j, "detail", 0):
            ctx.save()
            ctx.set_dash([1.6, 1.4])
            line(ctx, [(x0 - 6, y0 - 2), (x0 - 4, y0 - 14), (x0 + 3, y0 - 16)], 0.9, light(col, 0.4), curve=True)
            line(ctx, [(x0 - r0 * k + 2.5, y0 - 6), (x1 - r1 * k + 2.5, y1 + 6)], 0.9, light(col, 0.35))
            ctx.restore()
            line(ctx, [(x1 - 2, y1 + 6), (x1 + 5, y1 + 3)], 1.1, dark(col, 0.65))
        if patch:
            patch(ctx, x0, y0, x1, y1, near)
    return p


def shin(j, near, pants, r0=9.4, r1=7.6, boot=None, boot_top=0.45, ragged=False, skin=None,
         greave=False, laces=False, boot_r=1.0):
    """boot: colour of a boot shaft covering the lower part of the shin."""
    def p(ctx):
        x0, y0 = j.side("knee", near)
        x1, y1 = j.side("ankle", near)
        k = j.k
        if ragged and skin is not None:
            shape(ctx, lambda c: capsule(c, x0, y0, r0 * k * 0.8, x1, y1 - 2, r1 * k * 0.85),
                  tone(skin, near))
            # the trouser leg is torn off below the knee: a tapering tube with a ragged hem
            cut = y0 - (y0 - y1) * 0.55
            w = r0 * k + 2
            hem = [(x0 + w, cut + 3), (x0 + w * 0.45, cut - 4), (x0 + 1, cut + 1), (x0 - w * 0.35, cut - 6),
                   (x0 - w, cut)]
            keep = [(x0 - w - 4, y0 + 20), (x0 + w + 4, y0 + 20)] + [(x0 + w + 4, cut + 3)] + hem[1:] + \
                [(x0 - w - 4, cut)]
            tube = lambda c: capsule(c, x0, y0, r0 * k * 1.02, x1, y1 - 1, r1 * k * 1.08)
            col = tone(pants, near)
            ctx.save()
            ctx.new_path()
            poly(ctx, keep)
            ctx.clip()
            shape(ctx, tube, col)
            ctx.restore()
            line(ctx, hem, LINE)
            line(ctx, [(x0 + 2, y0 - 6), (x0 + 3, cut + 4)], 1.2, dark(col, 0.7))
            return
        col = tone(pants, near)
        shape(ctx, lambda c: capsule(c, x0, y0, r0 * k, x1, y1 - 1, r1 * k), col)
        if getattr(j, "detail", 0):
            line(ctx, [(x0 - 3, y0 - 4), (x0 + 4, y0 - 7)], 1.1, dark(col, 0.65))
            line(ctx, [(x1 - 4, y1 + 8), (x1 + 3, y1 + 6), (x1 + 6, y1 + 9)], 1.0, dark(col, 0.65), curve=True)
            ctx.save()
            ctx.set_dash([1.6, 1.4])
            line(ctx, [(x0 - r0 * k + 2.5, y0 - 2), (x1 - r1 * k + 2.5, y1 + 2)], 0.9, light(col, 0.35))
            ctx.restore()
        if boot:
            bc = tone(boot, near)
            yt = y1 + (y0 - y1) * boot_top
            w0 = r1 * k * 1.12 * boot_r + (r0 - r1) * k * boot_top
            w1 = r1 * k * 1.18 * boot_r
            pts = [(x1 - w0, yt), (x1 + w0 + 0.5, yt + 0.5), (x1 + w1 + 0.5, y1 - 4), (x1 - w1, y1 - 4)]
            shape(ctx, lambda c: poly(c, pts), bc, lit=light(bc, 0.3) if greave else None)
            shape(ctx, lambda c: rrect(c, x1 - w0 - 1, yt - 2.5, 2 * w0 + 2.5, 5, 2), dark(bc, 0.85),
                  line=2.0)
            if laces:
                for i in range(3):
                    yy = yt - 6 - i * (yt - y1 - 8) / 3
                    line(ctx, [(x1 + w0 - 3, yy), (x1 + w0 + 0.5, yy - 2.5)], 1.5, light(bc, 0.6))
            if greave:
                shape(ctx, lambda c: smooth(c, [(x1 + 1, y0 + 2), (x1 + w0 + 2, y0 - 6), (x1 + w1 + 2, yt),
                                                (x1 + w1 + 1, y1 + 2), (x1 + 2, y1 - 1), (x1 - 2, yt)]),
                      bc, lit=light(bc, 0.6))
                for yy in (y0 - 8, yt - 4, y1 + 6):
                    flat(ctx, lambda c, yy=yy: ellipse(c, x1 + w0 - 1, yy, 1.3, 1.3), INK)
    return p


def foot(j, near, kind, colour, sole=None, k2=1.0, skin=None):
    """kind: sneaker, boot, heavy, steel, bare, shoe."""
    def p(ctx):
        x, y = j.side("ankle", near)
        k = j.k * k2
        if kind == "bare":
            sk = tone(skin, near)
            shape(ctx, lambda c: smooth(c, [(x - 7 * k, y + 2), (x + 5 * k, y + 3), (x + 12 * k, -0.5 + 4),
                                            (x + 21 * k, 4), (x + 21 * k, 0.8), (x - 8 * k, 0.8)]), sk)
            for i in range(3):
                tx = x + 15 * k + i * 2.2 * k
                line(ctx, [(tx, 1.2), (tx - 0.6, 4)], 1.2)
            return
        col = tone(colour, near)
        heel = x - 8.5 * k
        toe = x + 21 * k
        top = y + (5 if kind == "sneaker" else 8) * k
        sole_h = {"sneaker": 4.0, "boot": 4.5, "heavy": 6.5, "steel": 5.5, "shoe": 3.0}[kind] * k
        if kind in ("heavy", "steel"):
            toe += 2 * k
            heel -= 1.5 * k
        pts = [(heel, sole_h), (heel - 0.5, top), (x + 4 * k, top + 1), (x + 9 * k, y - 1),
               (toe - 3 * k, sole_h + 8 * k), (toe, sole_h + 3 * k), (toe, sole_h)]
        shape(ctx, lambda c: smooth(c, pts), col, lit=light(col, 0.5) if kind == "steel" else None)
        sc = tone(sole or hexc("#3a3030"), near)
        shape(ctx, lambda c: rrect(c, heel - 1, 0.6, toe - heel + 2, sole_h + 0.6, 2.2 * k), sc, line=2.2)
        if kind == "sneaker":
            if getattr(j, "detail", 0):
                shape(ctx, lambda c: smooth(c, [(x - 6 * k, sole_h + 3), (x + 4 * k, sole_h + 6 * k),
                                                (x + 12 * k, sole_h + 3)], closed=True), tone(hexc("#d8322c"), near),
                      line=1.0)
            line(ctx, [(x - 1, top - 1), (x + 5 * k, y - 4)], 1.4)
            line(ctx, [(x + 2, top), (x + 8 * k, y - 6)], 1.4)
            shape(ctx, lambda c: smooth(c, [(x - 4 * k, sole_h + 2), (x + 8 * k, sole_h + 5 * k),
                                            (toe - 4 * k, sole_h + 2)], closed=False), col, line=1.6)
        elif kind in ("boot", "heavy"):
            line(ctx, [(x + 3 * k, top - 2), (x + 8 * k, y - 3)], 1.4, light(col, 0.5))
            line(ctx, [(x + 5 * k, top - 5), (x + 10 * k, y - 7)], 1.4, light(col, 0.5))
        elif kind == "steel":
            shape(ctx, lambda c: smooth(c, [(x + 9 * k, sole_h + 0.5), (x + 9 * k, y + 2),
                                            (toe - 3 * k, sole_h + 8 * k), (toe + 0.5, sole_h + 2.5),
                                            (toe, sole_h + 0.5)]), light(col, 0.15), lit=light(col, 0.7))
            for rx in (x - 4 * k, x + 2 * k):
                flat(ctx, lambda c, rx=rx: ellipse(c, rx, top - 4 * k, 1.2, 1.2), INK)
    return p
