"""Draws the shop's tier icons with the painters of the hero's own pictures, posed as the
written skeleton files pose them, so an icon shows exactly the gear the hero wears at that
tier, crisp at the icon's size:

    fist1..3.png   the fist of punch tiers 2..4, thrown as in the jab
    boot1..3.png   shin and boot of kick tiers 2..4, out in the kick
    armor1..3.png  head and body of armour tiers 2..4

Usage: shop_icons.py ANIMATIONS_FOLDER ICONS_FOLDER
"""

import os
import sys

import cairo

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import gen  # noqa: E402
import preview  # noqa: E402

SIZE = 128
MARGIN = 6


def attachment(slot, tier):
    return slot if tier == 1 else f"{slot}_{tier}"


# Each line: the icon's file stem, the tier the stem's number counts from, the pose and the
# slots it shows, at the icon's tier (the belt changes only at the last armour tier) or, given
# as (slot, tier), always at that tier: the bare forearm behind the fist.
LINES = [
    ("fist", 1, ("attack1_b", 0.22), [("arm_right_2", 1), "arm_right_3"]),
    ("boot", 1, ("kick1_b", 0.28), ["leg_right_2", "leg_right_3"]),
    ("armor", 1, (None, 0), ["body_2", "belt", "body_1", "head", "arm_right_1", "arm_right_2"]),
]


def overrides(doc, slots, tier):
    shown = {s["name"]: None for s in doc["slots"]}
    for slot in slots:
        if isinstance(slot, tuple):
            shown[slot[0]] = attachment(*slot)
        elif slot == "belt":
            shown[slot] = "belt_4" if tier == 4 else "belt"
        else:
            shown[slot] = attachment(slot, tier)
    return shown


def posed_painters(sk, painters, pose, shown):
    """(cairo matrix, painter) for each shown slot, back to front: the painter draws in the
    setup pose's world units, the matrix carries that onto the bone's place in the pose."""
    setup = sk.world(None, 0)
    posed = sk.world(pose[0], pose[1])
    out = []
    for slot in sk.doc["slots"]:
        name = shown.get(slot["name"])
        if name is None:
            continue
        bone = slot["bone"]
        s, p = setup[bone], posed[bone]
        to_pose = cairo.Matrix(p.a, p.b, p.c, p.d, p.x, p.y)
        from_setup = cairo.Matrix(s.a, s.b, s.c, s.d, s.x, s.y)
        from_setup.invert()
        out.append((from_setup.multiply(to_pose), painters[(slot["name"], name)]))
    return out


def paint(ctx, layers):
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    for matrix, painter in layers:
        ctx.save()
        ctx.transform(matrix)
        painter(ctx)
        ctx.restore()


def icon(layers, path):
    rec = cairo.RecordingSurface(cairo.CONTENT_COLOR_ALPHA, None)
    ctx = cairo.Context(rec)
    ctx.scale(1, -1)
    paint(ctx, layers)
    x0, y0, w, h = rec.ink_extents()
    fit = (SIZE - 2 * MARGIN) / max(w, h)
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, SIZE, SIZE)
    ctx = cairo.Context(surface)
    ctx.translate(SIZE / 2, SIZE / 2)
    ctx.scale(fit, fit)
    ctx.translate(-(x0 + w / 2), -(y0 + h / 2))
    ctx.scale(1, -1)
    paint(ctx, layers)
    surface.write_to_png(path)


def main():
    folder, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    sk = preview.Loaded(folder, "vavez")
    painters = {(part.slot, part.name): part.paint for part in gen.vavez_rig().skins["Vavez"]}
    for stem, first, pose, slots in LINES:
        for tier in (2, 3, 4):
            layers = posed_painters(sk, painters, pose, overrides(sk.doc, slots, tier))
            icon(layers, os.path.join(out, f"{stem}{tier - first}.png"))


if __name__ == "__main__":
    main()
