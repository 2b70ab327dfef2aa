"""Skeleton model shared by every character: bones authored in setup-pose world
coordinates, attachments painted in those same coordinates, and the writer that
turns both into the skeleton, atlas and page files the runtime loads.

Authoring convention: every figure is built facing right with y up and the feet
at the origin. A rig made with mirror=True is written facing left; painters and
animations never need to know.
"""

import json
import math

import cairo

import atlaspack


def _norm(a):
    while a > 180.0:
        a -= 360.0
    while a < -180.0:
        a += 360.0
    return a


def r4(v):
    """Rounds for the files: short numbers, and -0 never appears."""
    v = round(float(v), 3)
    return 0.0 if v == 0 else v


class Bone:
    def __init__(self, name, parent, wx, wy, wangle, length):
        self.name = name
        self.parent = parent
        self.wx, self.wy, self.wangle = wx, wy, wangle
        self.length = length
        if parent is None:
            self.x, self.y, self.rotation = wx, wy, wangle
        else:
            dx, dy = wx - parent.wx, wy - parent.wy
            c, s = math.cos(math.radians(-parent.wangle)), math.sin(math.radians(-parent.wangle))
            self.x = dx * c - dy * s
            self.y = dx * s + dy * c
            self.rotation = _norm(wangle - parent.wangle)


class Part:
    """One painted picture: a slot, an attachment name, and the painter that
    draws it in setup-pose world units."""

    def __init__(self, slot, name, paint, region=None):
        self.slot = slot
        self.name = name
        self.paint = paint
        self.region = region or name


class Rig:
    def __init__(self, name, px_per_unit=2.0, mirror=False):
        self.name = name
        self.px = px_per_unit
        self.mirror = mirror
        self.bones = []
        self.by_name = {}
        self.slots = []          # (slot name, bone name, setup attachment)
        self.skins = {}          # skin -> list of Part
        self.events = []
        self.animations = {}     # name -> dict in file form
        self.size = (100, 200)
        self.root_scale = 1.0

    # --- structure -------------------------------------------------------
    def bone(self, name, parent, wx, wy, wangle, length=0.0):
        p = self.by_name[parent] if parent else None
        b = Bone(name, p, wx, wy, wangle, length)
        self.bones.append(b)
        self.by_name[name] = b
        return b

    def slot(self, name, bone, attachment=None):
        self.slots.append((name, bone, attachment if attachment is not None else name))

    def skin(self, skin, parts, prefix=None):
        """Regions are named after the skin so looks never share a picture by accident."""
        prefix = (prefix if prefix is not None else skin.lower()) + "_"
        for part in parts:
            part.region = prefix + part.region
        self.skins.setdefault(skin, []).extend(parts)

    def event(self, name):
        if name not in self.events:
            self.events.append(name)

    # --- output ------------------------------------------------------------
    def _bone_json(self, b):
        d = {"name": b.name}
        if b.parent is not None:
            d["parent"] = b.parent.name
        x, rot = b.x, b.rotation
        if self.mirror:
            x, rot = -x, -rot
        d["x"] = r4(x)
        d["y"] = r4(b.y)
        d["rotation"] = r4(rot)
        d["length"] = r4(b.length)
        if b.parent is None and self.root_scale != 1.0:
            d["scaleX"] = d["scaleY"] = r4(self.root_scale)
        return d

    def render_parts(self):
        """Paints every distinct region once; returns {region: (surface, cx, cy, w, h)}
        with the picture centre and size in setup-pose world units."""
        out = {}
        for skin in self.skins.values():
            for part in skin:
                if part.region in out:
                    continue
                out[part.region] = paint_region(part.paint, self.px, self.mirror)
        return out

    def write(self, folder, animations=None):
        pictures = self.render_parts()
        names = sorted(pictures)
        sizes = [(pictures[n][0].get_width(), pictures[n][0].get_height()) for n in names]
        pw, ph, places = atlaspack.pack(sizes, pad=2)
        page = cairo.ImageSurface(cairo.FORMAT_ARGB32, pw, ph)
        ctx = cairo.Context(page)
        regions = {}
        for n, (x, y) in zip(names, places):
            surf = pictures[n][0]
            ctx.set_source_surface(surf, x, y)
            ctx.paint()
            regions[n] = {"x": x, "y": y, "width": surf.get_width(), "height": surf.get_height()}
        page.flush()
        page.write_to_png(f"{folder}/{self.name}.png")

        atlas = {"page": f"{self.name}.png", "width": pw, "height": ph,
                 "regions": {n: regions[n] for n in names}}
        with open(f"{folder}/{self.name}.atlas", "w") as f:
            json.dump(atlas, f, indent=1, sort_keys=False)
            f.write("\n")

        skins = {}
        for skin_name, parts in self.skins.items():
            sk = {}
            for part in parts:
                _, cx, cy, w, h = pictures[part.region]
                b = self.by_name[self._slot_bone(part.slot)]
                # centre in bone space of the setup pose; the picture stays upright
                dx, dy = cx - b.wx, cy - b.wy
                a = math.radians(-b.wangle)
                lx = dx * math.cos(a) - dy * math.sin(a)
                ly = dx * math.sin(a) + dy * math.cos(a)
                rot = -b.wangle
                if self.mirror:
                    # the picture was painted mirrored already
                    lx, rot = -lx, -rot
                att = {"region": part.region, "x": r4(lx), "y": r4(ly),
                       "rotation": r4(_norm(rot)), "width": r4(w), "height": r4(h)}
                sk.setdefault(part.slot, {})[part.name] = att
            skins[skin_name] = sk

        doc = {
            "skeleton": {"name": self.name, "version": 1,
                         "width": r4(self.size[0]), "height": r4(self.size[1])},
            "bones": [self._bone_json(b) for b in self.bones],
            "slots": [{"name": s, "bone": b, "attachment": a, "color": "ffffffff"}
                      for (s, b, a) in self.slots],
            "skins": skins,
            "events": {e: {} for e in self.events},
            "animations": self.animations,
        }
        with open(f"{folder}/{self.name}.json", "w") as f:
            json.dump(doc, f, separators=(",", ":"))
            f.write("\n")
        return doc, atlas

    def _slot_bone(self, slot):
        for s, b, _ in self.slots:
            if s == slot:
                return b
        raise KeyError(slot)


def paint_region(paint, px, mirror):
    """Records a painter in world units (y up), crops it to its ink plus a
    transparent border, and returns the picture with its world centre and size."""
    rec = cairo.RecordingSurface(cairo.CONTENT_COLOR_ALPHA, None)
    ctx = cairo.Context(rec)
    ctx.scale(px, -px)
    if mirror:
        ctx.scale(-1, 1)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    paint(ctx)
    x0, y0, w, h = rec.ink_extents()
    border = 2
    ix0 = math.floor(x0) - border
    iy0 = math.floor(y0) - border
    ix1 = math.ceil(x0 + w) + border
    iy1 = math.ceil(y0 + h) + border
    iw, ih = ix1 - ix0, iy1 - iy0
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, iw, ih)
    c2 = cairo.Context(surf)
    c2.set_source_surface(rec, -ix0, -iy0)
    c2.paint()
    surf.flush()
    cx_px = (ix0 + ix1) / 2.0
    cy_px = (iy0 + iy1) / 2.0
    # device x is world x when not mirrored; the mirrored world is -x, and the
    # picture is stored as painted, so its centre in output coordinates is
    # device x / px in both cases
    cx = cx_px / px
    cy = -cy_px / px
    return surf, (-cx if mirror else cx), cy, iw / px, ih / px
