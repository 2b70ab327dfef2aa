"""Heads and torsos of the two-legged figures."""

import math

from paint import (INK, LINE, THIN, capsule, clipped, dark, ellipse, flat, hexc, ink, light, line,
                   mix, poly, rrect, shape, smooth)


def head_outline(cx, cy, k, jaw=1.0, heavy=0.0):
    pts = [(-18, 6), (-15, 19), (-4, 27), (10, 25), (19, 15), (22, 4), (23, -4), (21, -12),
           (16 + 3 * heavy, -20 * jaw), (4 + 2 * heavy, -24 * jaw), (-8, -21 * jaw), (-16, -9)]
    return [(cx + x * k, cy + y * k) for x, y in pts]


def face(ctx, cx, cy, k, mood="tough", eye_white=(1, 1, 1), pupil=INK, brow=INK, skin=None,
         mouth="line"):
    """Eyes towards the front of the head; the far eye is narrower (three-quarter view)."""
    for ex, rx in ((9.5, 3.6), (19.5, 2.6)):
        ey = cy + 3 * k
        flat(ctx, lambda c, ex=ex, rx=rx: ellipse(c, cx + ex * k, ey, rx * k, 4.4 * k), eye_white)
        ctx.new_path()
        ellipse(ctx, cx + ex * k, ey, rx * k, 4.4 * k)
        ink(ctx, 1.5)
        if pupil is not None:
            flat(ctx, lambda c, ex=ex, rx=rx: ellipse(c, cx + (ex + rx * 0.35) * k, ey - 0.6 * k,
                                                      rx * 0.55 * k, 2.4 * k), pupil)
            flat(ctx, lambda c, ex=ex, rx=rx: ellipse(c, cx + (ex + rx * 0.2) * k, ey + 0.6 * k,
                                                      0.8 * k, 0.8 * k), (1, 1, 1))
    if mood == "tough":
        line(ctx, [(cx + 5 * k, cy + 10.5 * k), (cx + 14 * k, cy + 7.5 * k)], 3.0, brow)
        line(ctx, [(cx + 17 * k, cy + 8 * k), (cx + 23 * k, cy + 9.5 * k)], 2.6, brow)
    elif mood == "dead":
        line(ctx, [(cx + 5 * k, cy + 9 * k), (cx + 14 * k, cy + 10 * k)], 2.4, brow)
        line(ctx, [(cx + 17 * k, cy + 10 * k), (cx + 23 * k, cy + 8.5 * k)], 2.2, brow)
    # nose
    shape(ctx, lambda c: smooth(c, [(cx + 19 * k, cy + 1 * k), (cx + 27 * k, cy - 5 * k),
                                    (cx + 24 * k, cy - 8 * k), (cx + 18 * k, cy - 7 * k)]),
          skin if skin else hexc("#f1b98f"), line=2.0)
    if mouth == "line":
        line(ctx, [(cx + 10 * k, cy - 14 * k), (cx + 15 * k, cy - 13 * k), (cx + 20 * k, cy - 14.5 * k)],
             2.2, curve=True)
    elif mouth == "open":
        shape(ctx, lambda c: smooth(c, [(cx + 7 * k, cy - 12 * k), (cx + 20 * k, cy - 11 * k),
                                        (cx + 18 * k, cy - 19 * k), (cx + 9 * k, cy - 18 * k)]),
              hexc("#4a1018"), line=2.0)
        for tx in (10, 13.5, 17):
            flat(ctx, lambda c, tx=tx: poly(c, [(cx + tx * k, cy - 11.6 * k), (cx + (tx + 2.6) * k,
                                                 cy - 11.4 * k), (cx + (tx + 1.2) * k, cy - 14.2 * k)]),
                 hexc("#f0ead0"))


def ear(ctx, cx, cy, k, skin):
    shape(ctx, lambda c: ellipse(c, cx - 5 * k, cy + 1 * k, 4.6 * k, 6.4 * k), skin, line=2.2)
    line(ctx, [(cx - 5 * k, cy + 4 * k), (cx - 3.5 * k, cy), (cx - 5 * k, cy - 2.5 * k)], 1.3,
         curve=True)


def torso_points(j, top_pad=8.0, belly=0.0, hunch=0.0):
    k = j.k
    b = j.chest - 3
    s = j.shoulder
    pts = [(-15, b), (16 + belly, b), (20 + belly * 1.2, b + 16), (20 + hunch * 0.3, s - 4),
           (14 + hunch, s + top_pad - 1 + hunch * 0.4), (-9 + hunch, s + top_pad + hunch * 0.6),
           (-18, s + 2), (-17, b + 14)]
    return [(x * k, y if i in (0, 1) else y) for i, (x, y) in enumerate(pts)]


def abdomen_points(j, belly=0.0):
    k = j.k
    h, c = j.hip, j.chest
    return [(-14.5 * k, h), (15 * k + belly * 0.8, h), (17 * k + belly, (h + c) / 2),
            (16 * k + belly * 0.6, c + 5), (-15.5 * k, c + 5), (-15.5 * k, (h + c) / 2)]
