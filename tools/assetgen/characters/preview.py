"""Poses written skeleton files at chosen times and draws contact sheets, so
the art and the motion can be judged without the game. Reads the files back
from disk, so what it shows is what was written."""

import json
import math
import os

import cairo

from motion import M


class Loaded:
    def __init__(self, folder, name):
        with open(os.path.join(folder, name + ".json")) as f:
            self.doc = json.load(f)
        with open(os.path.join(folder, name + ".atlas")) as f:
            self.atlas = json.load(f)
        self.page = cairo.ImageSurface.create_from_png(os.path.join(folder, self.atlas["page"]))
        self.bones = self.doc["bones"]
        self.index = {b["name"]: i for i, b in enumerate(self.bones)}

    def _value(self, keys, t, fields, default):
        if not keys:
            return default
        if t <= keys[0]["time"]:
            return tuple(keys[0].get(f, d) for f, d in zip(fields, default))
        for a, b in zip(keys, keys[1:]):
            if a["time"] <= t < b["time"]:
                if a.get("curve") == "stepped" or b["time"] == a["time"]:
                    return tuple(a.get(f, d) for f, d in zip(fields, default))
                u = (t - a["time"]) / (b["time"] - a["time"])
                return tuple(a.get(f, d) + (b.get(f, d) - a.get(f, d)) * u for f, d in zip(fields, default))
        return tuple(keys[-1].get(f, d) for f, d in zip(fields, default))

    def world(self, anim, t):
        tl = self.doc["animations"][anim]["bones"] if anim else {}
        out = {}
        for b in self.bones:
            d = tl.get(b["name"], {})
            (r,) = self._value(d.get("rotate"), t, ("angle",), (0.0,))
            x, y = self._value(d.get("translate"), t, ("x", "y"), (0.0, 0.0))
            sx, sy = self._value(d.get("scale"), t, ("x", "y"), (1.0, 1.0))
            loc = M.local(b.get("x", 0) + x, b.get("y", 0) + y, b.get("rotation", 0) + r,
                          b.get("scaleX", 1) * sx, b.get("scaleY", 1) * sy)
            out[b["name"]] = out[b["parent"]] * loc if "parent" in b else loc
        return out

    def draw(self, ctx, skin, anim, t, overrides=None):
        w = self.world(anim, t)
        skins = self.doc["skins"]
        for slot in self.doc["slots"]:
            name = (overrides or {}).get(slot["name"], slot.get("attachment"))
            if name is None:
                continue
            att = skins.get(skin, {}).get(slot["name"], {}).get(name) or \
                skins.get("default", {}).get(slot["name"], {}).get(name)
            if att is None:
                continue
            reg = self.atlas["regions"][att.get("region", name)]
            m = w[slot["bone"]] * M.local(att.get("x", 0), att.get("y", 0), att.get("rotation", 0),
                                         att.get("scaleX", 1), att.get("scaleY", 1))
            ctx.save()
            ctx.transform(cairo.Matrix(m.a, m.b, m.c, m.d, m.x, m.y))
            ctx.scale(att["width"] / reg["width"], -att["height"] / reg["height"])
            ctx.translate(-reg["width"] / 2.0, -reg["height"] / 2.0)
            ctx.rectangle(0, 0, reg["width"], reg["height"])
            ctx.clip()
            ctx.set_source_surface(self.page, -reg["x"], -reg["y"])
            ctx.get_source().set_filter(cairo.FILTER_GOOD)
            ctx.paint()
            ctx.restore()


def sheet(folder, name, skin, out, frames=8, cell=(200, 170), scale=0.6, anims=None, overrides=None,
          origin=None):
    sk = Loaded(folder, name)
    anims = anims or list(sk.doc["animations"])
    cw, ch = cell
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, cw * frames + 90, ch * len(anims))
    ctx = cairo.Context(surf)
    ctx.set_source_rgb(0.55, 0.6, 0.66)
    ctx.paint()
    for row, anim in enumerate(anims):
        a = sk.doc["animations"][anim]
        dur = a["duration"]
        ctx.set_source_rgb(0.1, 0.1, 0.1)
        ctx.select_font_face("sans")
        ctx.set_font_size(11)
        ctx.move_to(4, row * ch + 14)
        ctx.show_text(anim)
        ctx.move_to(4, row * ch + 28)
        ctx.show_text(f"{dur:.2f}s")
        for i, e in enumerate(a.get("events", [])):
            ctx.move_to(4, row * ch + 42 + 12 * i)
            ctx.show_text(f"{e['time']:.2f} {e['name']}")
        for f in range(frames):
            t = dur * f / (frames - 1) if frames > 1 else 0
            ox = 90 + f * cw + cw * (origin or 0.5)
            oy = row * ch + ch - 14
            ctx.set_source_rgb(0.35, 0.38, 0.42)
            ctx.rectangle(90 + f * cw, oy, cw, 14)
            ctx.fill()
            ctx.save()
            ctx.translate(ox, oy)
            ctx.scale(scale, -scale)
            sk.draw(ctx, skin, anim, t, overrides)
            ctx.restore()
            ctx.set_source_rgb(0.1, 0.1, 0.1)
            ctx.move_to(90 + f * cw + 3, row * ch + ch - 3)
            ctx.set_font_size(10)
            ctx.show_text(f"{t:.2f}")
    surf.write_to_png(out)


def setup_sheet(folder, name, skins_with_overrides, out, scale=1.0, cell=(260, 300)):
    sk = Loaded(folder, name)
    cw, ch = cell
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, cw * len(skins_with_overrides), ch)
    ctx = cairo.Context(surf)
    ctx.set_source_rgb(0.55, 0.6, 0.66)
    ctx.paint()
    for i, (skin, ov) in enumerate(skins_with_overrides):
        ctx.save()
        ctx.translate(i * cw + cw / 2, ch - 10)
        ctx.scale(scale, -scale)
        sk.draw(ctx, skin, None, 0, ov)
        ctx.restore()
    surf.write_to_png(out)
