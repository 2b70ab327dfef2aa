#!/usr/bin/python3
"""Mock-ups of a level screen per zone, laid out the way the game places its pictures
(backdrop, parallax layers, road, blood, pickups, HUD), for judging the art together.

Usage: preview.py ASSETS_DIR OUT_DIR [WIDTH HEIGHT]
"""
import importlib.util
import json
import os
import sys

import cairo
from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))


class Screen:
    def __init__(self, assets, w, h):
        self.assets, self.w, self.h = assets, w, h
        self.im = Image.new("RGBA", (w, h), (0, 0, 0, 255))
        self.cache = {}

    def pic(self, rel):
        if rel not in self.cache:
            self.cache[rel] = Image.open(os.path.join(self.assets, rel)).convert("RGBA")
        return self.cache[rel]

    def place(self, rel, x, y, sx=1.0, sy=None, ax=0.5, ay=0.5, flip=False, crop=None):
        """Draws a picture with its anchor at (x, y), y measured upwards from the bottom."""
        im = self.pic(rel)
        if crop:
            im = im.crop(crop)
        sy = sx if sy is None else sy
        w, h = max(1, round(im.width * sx)), max(1, round(im.height * sy))
        im = im.resize((w, h), Image.BILINEAR)
        if flip:
            im = im.transpose(Image.FLIP_LEFT_RIGHT)
        left = round(x - ax * w)
        top = round(self.h - (y + (1 - ay) * h))
        self.im.alpha_composite(im, (left, top)) if 0 <= left and 0 <= top and \
            left + w <= self.w and top + h <= self.h else self._clip_paste(im, left, top)
        return w, h

    def _clip_paste(self, im, left, top):
        box = (max(0, -left), max(0, -top), min(im.width, self.w - left), min(im.height, self.h - top))
        if box[0] >= box[2] or box[1] >= box[3]:
            return
        self.im.alpha_composite(im.crop(box), (left + box[0], top + box[1]))


def character_loader():
    """The character generator's own poser, so the mock-up shows the real fighters."""
    folder = os.path.join(HERE, "characters")
    if not os.path.exists(os.path.join(folder, "preview.py")):
        return None
    sys.path.insert(0, folder)
    source = importlib.util.spec_from_file_location("character_poser", os.path.join(folder, "preview.py"))
    module = importlib.util.module_from_spec(source)
    source.loader.exec_module(module)
    return module.Loaded


# skeleton, skin, animation, x as a share of the width, faces right, natively faces left
FIGURES = [
    ("cat", "Dog", "walk", 0.30, True, True),
    ("vavez", "Vavez", "idle", 0.50, True, False),
    ("zombie1", "Zombie1", "walk", 0.60, False, False),
    ("zombie1", "Fat", "walk", 0.74, False, False),
    ("zombie4", "Zombie4", "walk", 0.88, False, False),
]


def draw_fighters(s, assets, scale, road_y, figures=None):
    loaded = character_loader()
    if loaded is None:
        return
    from common import to_array
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, s.w, s.h)
    ctx = cairo.Context(surface)
    folder = os.path.join(assets, "animations")
    for name, skin, anim, x, right, native_left in figures or FIGURES:
        try:
            sk = loaded(folder, name)
        except (OSError, KeyError, ValueError):
            continue
        if skin not in sk.doc["skins"]:
            skin = "default"
        ctx.save()
        ctx.translate(s.w * x, s.h - road_y)
        flip = -1 if right == native_left else 1
        ctx.scale(scale * flip, -scale)
        sk.draw(ctx, skin, anim, 0.2)
        ctx.restore()
    s.im.alpha_composite(Image.fromarray(to_array(surface), "RGBA"))


def level_screen(assets, zone_index, w, h):
    with open(os.path.join(assets, "data", "levels.json"), encoding="utf-8") as f:
        data = json.load(f)
    zone = [z for z in data["zones"] if z["id"] == str(zone_index)][0]
    s = Screen(assets, w, h)
    base = f"textures/levels/{zone_index}/"
    bg = s.pic(base + "bg.png")
    s.place(base + "bg.png", 0, 0, w / bg.width, h / bg.height, 0, 0)
    road = s.pic(base + "road.png")
    road_scale = h * 0.185 / road.height
    road_y = h * 0.3

    def layer(key, y, gap, start_index):
        elements = zone[key]
        cursor, i = 0.0, start_index
        while cursor < w * 1.1:
            e = elements[i % len(elements)]
            ax, ay = float(e.get("anchorX") or 0), float(e.get("anchorY") or 0)
            pw, _ = s.place(base + e["name"] + ".png", cursor, y, road_scale, None, ax, ay,
                            flip=(i % 3 == 2))
            cursor += pw + gap
            i += 1

    layer("farbg_elements", h * 0.5, 0, 0)
    layer("closebg_elements", h * 0.4, w * 0.15, 1)
    x = 0.0
    tile_w = road.width * road_scale
    while x < w + tile_w:
        s.place(base + "road.png", x, road_y, road_scale, None, 0, 0.5)
        x += tile_w
    # Blood: a large zombie pool and two small splats, pickups on the road
    s.place("textures/bloodpools.png", w * 0.62, road_y, crop=(0, 97, 159, 146))
    s.place("textures/bloodpools.png", w * 0.40, road_y - 10, crop=(159, 0, 231, 30))
    s.place("textures/bloodpools.png", w * 0.78, road_y + 14, crop=(297, 48, 355, 71))
    s.place("textures/bonuses/coin.png", w * 0.62, road_y, road_scale, None, 0.5, 0)
    s.place("textures/bonuses/health.png", w * 0.70, road_y, road_scale, None, 0.5, 0)
    draw_fighters(s, assets, road_scale * 0.9, road_y)
    layer_fg_y = (road_y - road.height * road_scale * 0.5) * 0.5
    cursor, i = w * 0.05, 0
    while cursor < w * 1.1:
        e = zone["fg_elements"][i % len(zone["fg_elements"])]
        pw, _ = s.place(base + e["name"] + ".png", cursor, layer_fg_y, road_scale, None,
                        float(e["anchorX"]), float(e["anchorY"]))
        cursor += pw + w * 0.175
        i += 1
    hud(s, w, h)
    return s.im


def hud(s, w, h):
    # Coin panel, coin icon
    pw, ph = s.place("textures/gui/coin_bg.png", 0, h, 1.0, None, 0, 1)
    s.place("textures/bonuses/coin.png", pw * 0.35, h - ph + ph * 0.7, 0.75)
    # Health bar at the top right: frame, fill at 70 of 100, cap at 100 of 190
    frame = s.pic("textures/gui/hp_bar1.png")
    s.place("textures/gui/hp_bar1.png", w, h, 1.0, None, 1, 1)
    fill = s.pic("textures/gui/hp_bar2.png")
    full = frame.width * 0.92
    fx = w - frame.width * 0.955
    s.place("textures/gui/hp_bar2.png", fx, h, (70 / 190 * full) / fill.width, 1.0, 0, 1)
    s.place("textures/gui/hp_bar3.png", fx + 100 / 190 * full, h, 1.0, None, 0.5, 1)
    btn = s.pic("textures/gui/buttons/sound_on.png")
    bs = h * 0.15 / btn.height
    bw, bh = btn.width * bs, btn.height * bs
    sx, sy = w - bw * 1.1, h - frame.height + bh * 0.5
    # The toggles centre their pictures on the node's corner, so they show half a button
    # below and left of their position; the pause button is centred on its own.
    s.place("textures/gui/buttons/sound_on.png", sx - bw * 0.5, sy - bh * 0.5, bs)
    s.place("textures/gui/buttons/music_on.png", sx - bw * 1.1 - bw * 0.5, sy - bh * 0.5, bs)
    s.place("textures/gui/buttons/pause.png", sx, sy - bh, bs)
    # Controls
    left = s.pic("textures/gui/left.png")
    ls = w * 0.14 / left.width
    lw, lh = left.width * ls, left.height * ls
    s.place("textures/gui/left.png", lw * 0.5 + 10, lh * 0.5 + 20, ls)
    s.place("textures/gui/right.png", lw * 0.5 + 10 + lw + 10, lh * 0.5 + 20, ls)
    k = s.pic("textures/gui/skill1.png")
    ks = w * 0.14 / k.width
    kw, kh = k.width * ks, k.height * ks
    s.place("textures/gui/skill1.png", w - kw * 0.5 - 10, kh * 0.5 + 20, ks)
    s.place("textures/gui/skill2.png", w - kw * 0.5 - 10 - kw - 10, kh * 0.5 + 20, ks)
    # Rage gauge at half size, at 120 of 190 points
    rage = s.pic("textures/gui/rage_bar.png")
    rw, rh = rage.width * 0.5, rage.height * 0.5
    rx, ry = w * 0.5 - rw * 0.5, -rh * 0.1
    s.place("textures/gui/rage_bar.png", rx, ry, 0.5, None, 0, 0)
    full = rw * 0.65
    seg = s.pic("textures/gui/rage_bar2_1.png")
    mid = ry + rh * 0.5
    x1 = rx + rw * 0.17
    s.place("textures/gui/rage_bar2_1.png", x1, mid, (65 / 190 * full) / seg.width, 0.5, 0, 0.5)
    s.place("textures/gui/rage_bar2_2.png", x1 + 65 / 190 * full, mid,
            ((120 - 65) / 190 * full) / seg.width, 0.5, 0, 0.5)
    s.place("textures/gui/rage_bar3.png", x1 + 65 / 190 * full, mid, 0.5)


def title_screen(assets, w, h):
    s = Screen(assets, w, h)
    base = "textures/levels/1/"
    bg = s.pic(base + "bg.png")
    s.place(base + "bg.png", 0, 0, w / bg.width, h / bg.height, 0, 0)
    road = s.pic(base + "road.png")
    rs = h * 0.185 / road.height
    x = 0.0
    while x < w + road.width * rs:
        s.place(base + "road.png", x, h * 0.3, rs, None, 0, 0.5)
        x += road.width * rs
    s.place("textures/gui/logo.png", w * 0.3, h * 0.85, rs, None, 0.5, 1)
    draw_fighters(s, assets, rs * 0.85, 0, [("vavez_title", "default", "idle", 0.3, True, False),
                                            ("zombie_title", "default", "idle", 0.875, False,
                                             False)])
    bs = h * 0.15 / 128
    s.place("textures/gui/buttons/sound_on.png", w - 128 * bs * 0.1, h - 128 * bs * 0.1, bs,
            None, 1, 1)
    s.place("textures/gui/buttons/music_on.png", w - 128 * bs * 1.2, h - 128 * bs * 0.1, bs,
            None, 1, 1)
    fb = s.pic("textures/gui/fb.png")
    s.place("textures/gui/fb.png", w * 0.1, h * 0.1, h * 0.15 / fb.height)
    s.place("textures/gui/tw.png", w * 0.2, h * 0.1, h * 0.15 / fb.height)
    return s.im


def shop_screen(assets, w, h):
    s = Screen(assets, w, h)
    base = "textures/levels/1/"
    bg = s.pic(base + "bg.png")
    s.place(base + "bg.png", 0, 0, w / bg.width, h / bg.height, 0, 0)
    dark = Image.new("RGBA", (w, h), (0, 0, 0, 175))
    s.im.alpha_composite(dark)
    sc = h * 0.185 / 128
    s.place(base + "lantern.png", w * 0.25, h * 0.15, sc, None, 0.5, 0.05)
    draw_fighters(s, assets, sc, h * 0.15, [("vavez", "Vavez", "idle", 0.25, True, False)])
    bh = h * 0.15 * 0.75
    for row, (line, y) in enumerate((("fist", 0.6), ("boot", 0.35), ("hp", 0.1))):
        g = bh * 0.2
        for t, bx in enumerate((bh * 0.75, g + bh * 2.25, bh * 3.75 + 2 * g)):
            cx, cy = w * 0.4 + bx, h * y + bh * 0.5
            if t == 2 and row != 2:
                s.place("textures/gui/shop/lock.png", cx, cy, bh / 160)
                continue
            bw_, bh_ = s.place("textures/gui/shop/shop_button.png", cx, cy, bh / 160)
            icon = "textures/gui/shop/icons/" + (f"{line}{t + 1}.png" if line != "hp" else "hp.png")
            s.place(icon, cx - bw_ * 0.5 + bw_ * 0.3, cy, bh * 0.6 / 128)
            if t == 0:
                s.place("textures/gui/shop/check.png", cx - bw_ * 0.5 + bw_ * 0.75, cy,
                        bh_ * 0.7 / 128)
            else:
                s.place("textures/gui/shop/coin.png", cx - bw_ * 0.5 + bw_ * 0.85, cy,
                        bh_ * 0.37 / 64)
    return s.im


def main(assets, out_dir, w=1280, h=720):
    os.makedirs(out_dir, exist_ok=True)
    for zone in (1, 2, 3):
        level_screen(assets, zone, w, h).convert("RGB").save(
            os.path.join(out_dir, f"preview-zone{zone}.png"))
    title_screen(assets, w, h).convert("RGB").save(os.path.join(out_dir, "preview-title.png"))
    shop_screen(assets, w, h).convert("RGB").save(os.path.join(out_dir, "preview-shop.png"))


if __name__ == "__main__":
    args = sys.argv[1:]
    main(args[0], args[1], *(int(a) for a in args[2:4]))
