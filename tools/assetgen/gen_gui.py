#!/usr/bin/python3
"""Pictures of the interface: HUD, buttons, gauge, shop, pickups, logo, blood pools and the
hit effects (splash, ground shadow, the mark of an enemy's coming blow).

Sizes follow how the game shows each picture on a 1280x720 screen: the coin panel, the
health bar and the rage gauge are drawn at their own pixel size (the gauge at half), the
buttons are scaled to a share of the screen, so only their proportions matter.
"""
import math
import os
import sys

import cairo
import numpy as np

from common import (OUTLINE, canvas, fill_outline, path_circle, path_ellipse, path_polygon,
                    path_rounded_rect, rgb, save, save_array, shade, stroke, vertical_gradient)

GOLD = rgb("#f7c531")
RED = rgb("#d8322a")
BLOOD = rgb("#8c0d12")
STEEL = rgb("#9aa3ad")
SKIN = rgb("#e9b48a")
WHITE = (1.0, 1.0, 1.0)
FONT = "Comic Neue"


def out_path(out, *parts):
    return os.path.join(out, "textures", *parts)


def text_path(ctx, text, size, cx, cy, slant=False):
    """Puts the outline of a text centred on (cx, cy) into the current path."""
    ctx.select_font_face(FONT, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(size)
    xb, yb, w, h, _, _ = ctx.text_extents(text)
    ctx.new_path()
    ctx.move_to(cx - w / 2 - xb, cy - h / 2 - yb)
    ctx.text_path(text)


# ---------------------------------------------------------------- simple pieces

def pixel(out):
    # Stretched over the screen as a black cover and as invisible touch areas.
    surface, ctx = canvas(4, 4)
    ctx.set_source_rgb(1, 1, 1)
    ctx.paint()
    save(surface, out_path(out, "pixel.png"))


def draw_coin(ctx, cx, cy, r):
    path_circle(ctx, cx, cy, r)
    fill_outline(ctx, GOLD, width=max(2.0, r * 0.1), shadow=rgb("#d39a17"),
                 shadow_dir=(1, 1), shadow_size=0.4)
    path_circle(ctx, cx, cy, r * 0.68)
    ctx.set_source_rgb(*rgb("#e0a81f"))
    ctx.fill_preserve()
    stroke(ctx, rgb("#a8700e"), max(1.5, r * 0.07))
    # Stamped "$"
    text_path(ctx, "$", r * 1.25, cx, cy + r * 0.02)
    ctx.set_source_rgb(*rgb("#fff0a8"))
    ctx.fill_preserve()
    stroke(ctx, rgb("#8a5a08"), max(1.2, r * 0.06))
    # Glint
    ctx.save()
    ctx.translate(cx - r * 0.45, cy - r * 0.5)
    ctx.rotate(-0.7)
    path_ellipse(ctx, 0, 0, r * 0.22, r * 0.1)
    ctx.set_source_rgba(1, 1, 1, 0.85)
    ctx.fill()
    ctx.restore()


def coins(out):
    for name, size in (("bonuses/coin.png", 56), ("gui/shop/coin.png", 64)):
        surface, ctx = canvas(size, size)
        draw_coin(ctx, size / 2, size / 2, size / 2 - 3)
        save(surface, out_path(out, *name.split("/")))


def health(out):
    w, h = 64, 56
    surface, ctx = canvas(w, h)
    # Handle
    path_rounded_rect(ctx, 20, 3, 24, 16, 6)
    stroke(ctx, OUTLINE, 9)
    path_rounded_rect(ctx, 20, 3, 24, 16, 6)
    stroke(ctx, rgb("#7a7f86"), 4)
    # Box
    path_rounded_rect(ctx, 4, 13, 56, 40, 7)
    fill_outline(ctx, rgb("#f2f2ee"), width=3, shadow=rgb("#c9cbc8"), shadow_dir=(0, 1),
                 shadow_size=0.3)
    # Red cross
    cross = [(27, 20), (37, 20), (37, 28), (45, 28), (45, 38), (37, 38), (37, 46), (27, 46),
             (27, 38), (19, 38), (19, 28), (27, 28)]
    path_polygon(ctx, cross)
    fill_outline(ctx, RED, width=2.5, shadow=rgb("#a61f1a"), shadow_dir=(1, 1))
    save(surface, out_path(out, "bonuses", "health.png"))


# ---------------------------------------------------------------- HUD

def coin_panel(out):
    # The coin icon and the counter sit at 30 % from the top; the torn, dripping lower edge
    # fills the rest.
    w, h = 240, 100
    surface, ctx = canvas(w, h)
    edge = [(0, 0), (w - 18, 0), (w - 4, 14), (w - 10, 56), (w - 30, 62), (w - 46, 58),
            (w - 70, 66), (w - 96, 60), (w - 120, 68), (w - 150, 61), (w - 176, 67),
            (w - 200, 60), (24, 66), (0, 62)]
    path_polygon(ctx, edge)
    fill_outline(ctx, rgb("#3a2a26"), width=4, shadow=rgb("#2a1d1a"), shadow_dir=(0, 1),
                 shadow_size=0.35)
    # Inner bevel line
    path_polygon(ctx, [(8, 6), (w - 22, 6), (w - 12, 16), (w - 16, 50), (8, 54)])
    stroke(ctx, rgb("#5b4640"), 2)
    # Blood drips from the lower edge
    for x, length in ((58, 26), (132, 18), (196, 30)):
        ctx.new_path()
        ctx.move_to(x - 7, 60)
        ctx.curve_to(x - 5, 60 + length * 0.5, x - 4, 60 + length, x, 60 + length)
        ctx.curve_to(x + 4, 60 + length, x + 5, 60 + length * 0.5, x + 7, 60)
        ctx.close_path()
        fill_outline(ctx, BLOOD, width=2.5, shadow=False)
    save(surface, out_path(out, "gui", "coin_bg.png"), grit=1.0, seed=11)


HP_W, HP_BAR_H, HP_H = 420, 56, 200
HP_SLOT_TOP, HP_SLOT_BOTTOM = 15, 43


def health_bar(out):
    # The frame is taller than the bar: the HUD places the sound and music buttons from the
    # frame's lower edge, so the transparent lower part keeps them below the bar. The buttons
    # (0.15 of the height of a 1280x720 window) and the bar are both fitted to the window, so
    # 200 rows leave a gap of 36 of those pixels at every size.
    surface, ctx = canvas(HP_W, HP_H)
    path_rounded_rect(ctx, 3, 4, HP_W - 6, HP_BAR_H - 6, 14)
    fill_outline(ctx, rgb("#5b5f66"), width=4, shadow=rgb("#43464c"), shadow_dir=(0, 1),
                 shadow_size=0.45)
    x0, x1 = HP_W * 0.045, HP_W * 0.965
    path_rounded_rect(ctx, x0 - 2, HP_SLOT_TOP - 2, x1 - x0 + 4,
                      HP_SLOT_BOTTOM - HP_SLOT_TOP + 4, 6)
    ctx.set_source_rgb(*rgb("#1c1012"))
    ctx.fill()
    for x in (10, HP_W - 10):
        path_circle(ctx, x, HP_BAR_H / 2 + 1, 3.2)
        fill_outline(ctx, rgb("#c7ccd2"), width=1.5, shadow=False)
    save(surface, out_path(out, "gui", "hp_bar1.png"), grit=0.8, seed=12)

    # Fill: drawn over the frame with its top at the frame's top, stretched sideways.
    surface, ctx = canvas(8, HP_SLOT_BOTTOM)
    ctx.rectangle(0, HP_SLOT_TOP, 8, HP_SLOT_BOTTOM - HP_SLOT_TOP)
    ctx.set_source(vertical_gradient(ctx, 0, HP_SLOT_TOP, HP_SLOT_BOTTOM, [
        (0.0, rgb("#ff8a7a")), (0.25, rgb("#f0392c")), (0.7, rgb("#c4161a")),
        (1.0, rgb("#7e0a10"))]))
    ctx.fill()
    save(surface, out_path(out, "gui", "hp_bar2.png"))

    # Cap: marks the hero's greatest hit points on the bar.
    surface, ctx = canvas(18, HP_BAR_H + 4)
    path_rounded_rect(ctx, 4, 2, 10, HP_BAR_H - 2, 4)
    fill_outline(ctx, rgb("#f4f1e6"), width=3, shadow=rgb("#b9b4a6"), shadow_dir=(1, 0),
                 shadow_size=0.4)
    save(surface, out_path(out, "gui", "hp_bar3.png"))


# Shown at half size between the walking and the fighting buttons; narrow enough to fit
# between them on a 960-point-wide screen.
RAGE_W, RAGE_H = 760, 160
RAGE_SLOT_H = 50


def skull(ctx, cx, cy, r, colour=rgb("#f1ead8")):
    path = [(cx - r, cy - r * 0.1)]
    ctx.new_path()
    ctx.arc(cx, cy - r * 0.1, r, math.pi, 2 * math.pi)
    ctx.line_to(cx + r, cy + r * 0.35)
    ctx.line_to(cx + r * 0.55, cy + r * 0.55)
    ctx.line_to(cx + r * 0.5, cy + r * 0.95)
    ctx.line_to(cx - r * 0.5, cy + r * 0.95)
    ctx.line_to(cx - r * 0.55, cy + r * 0.55)
    ctx.line_to(cx - r, cy + r * 0.35)
    ctx.close_path()
    del path
    fill_outline(ctx, colour, width=max(3, r * 0.09), shadow=shade(colour, 0.78),
                 shadow_dir=(1, 1), shadow_size=0.3)
    for dx in (-0.42, 0.42):
        path_ellipse(ctx, cx + dx * r, cy + r * 0.05, r * 0.27, r * 0.3)
        ctx.set_source_rgb(*OUTLINE)
        ctx.fill()
    path_polygon(ctx, [(cx, cy + r * 0.32), (cx - r * 0.13, cy + r * 0.55),
                       (cx + r * 0.13, cy + r * 0.55)])
    ctx.set_source_rgb(*OUTLINE)
    ctx.fill()
    for dx in (-0.25, 0, 0.25):
        ctx.new_path()
        ctx.move_to(cx + dx * r, cy + r * 0.7)
        ctx.line_to(cx + dx * r, cy + r * 0.95)
        stroke(ctx, OUTLINE, max(2, r * 0.06))


def flame(ctx, cx, base_y, w, h, outer=rgb("#ff7a1a"), inner=rgb("#ffd23a")):
    for scale, colour, outline in ((1.0, outer, True), (0.55, inner, False)):
        ww, hh = w * scale, h * scale
        ctx.new_path()
        ctx.move_to(cx - ww / 2, base_y)
        ctx.curve_to(cx - ww * 0.7, base_y - hh * 0.5, cx - ww * 0.1, base_y - hh * 0.6,
                     cx - ww * 0.2, base_y - hh)
        ctx.curve_to(cx + ww * 0.25, base_y - hh * 0.7, cx + ww * 0.1, base_y - hh * 0.85,
                     cx + ww * 0.35, base_y - hh * 0.95)
        ctx.curve_to(cx + ww * 0.75, base_y - hh * 0.5, cx + ww * 0.6, base_y - hh * 0.2,
                     cx + ww / 2, base_y)
        ctx.close_path()
        if outline:
            fill_outline(ctx, colour, width=3, shadow=False)
        else:
            ctx.set_source_rgb(*colour)
            ctx.fill()


def rage_gauge(out):
    surface, ctx = canvas(RAGE_W, RAGE_H)
    cy = RAGE_H / 2
    x0, x1 = RAGE_W * 0.17, RAGE_W * 0.82
    # Body of the gauge
    path_rounded_rect(ctx, 80, cy - 42, RAGE_W - 98, 84, 40)
    fill_outline(ctx, rgb("#4a4e55"), width=6, shadow=rgb("#34373c"), shadow_dir=(0, 1),
                 shadow_size=0.45)
    # The empty slot is pale: the black "press to shoot" caption is drawn across it.
    path_rounded_rect(ctx, x0 - 6, cy - RAGE_SLOT_H / 2 - 6, x1 - x0 + 12, RAGE_SLOT_H + 12, 14)
    ctx.set_source_rgb(*OUTLINE)
    ctx.fill()
    path_rounded_rect(ctx, x0 - 2, cy - RAGE_SLOT_H / 2 - 2, x1 - x0 + 4, RAGE_SLOT_H + 4, 11)
    ctx.set_source(vertical_gradient(ctx, 0, cy - RAGE_SLOT_H / 2, cy + RAGE_SLOT_H / 2, [
        (0, rgb("#8d8677")), (0.3, rgb("#d9d2c0")), (1, rgb("#c4bca8"))]))
    ctx.fill()
    # Bolts
    for x in (x1 + 30, x1 + 60):
        path_circle(ctx, x, cy, 9)
        fill_outline(ctx, rgb("#c2c7cd"), width=3, shadow=rgb("#8d939a"))
    # Emblem: a burning skull on the left end
    path_circle(ctx, 70, cy, 64)
    fill_outline(ctx, rgb("#b3231d"), width=6, shadow=rgb("#8a1713"), shadow_dir=(1, 1),
                 shadow_size=0.4)
    flame(ctx, 70, cy + 28, 84, 88)
    skull(ctx, 70, cy + 4, 31)
    save(surface, out_path(out, "gui", "rage_bar.png"), grit=0.8, seed=13)

    for name, stops in (("rage_bar2_1.png", [(0, rgb("#fff39a")), (0.35, rgb("#ffc21c")),
                                             (1, rgb("#d36a06"))]),
                        ("rage_bar2_2.png", [(0, rgb("#ffb09a")), (0.35, rgb("#ff3b1c")),
                                             (1, rgb("#9c0a0a"))])):
        surface, ctx = canvas(8, RAGE_SLOT_H)
        ctx.rectangle(0, 0, 8, RAGE_SLOT_H)
        ctx.set_source(vertical_gradient(ctx, 0, 0, RAGE_SLOT_H, stops))
        ctx.fill()
        save(surface, out_path(out, "gui", name))

    # Divider at the price of the jump attack.
    surface, ctx = canvas(24, 84)
    path_rounded_rect(ctx, 5, 3, 14, 78, 6)
    fill_outline(ctx, rgb("#fff6d0"), width=4, shadow=rgb("#e0c36a"), shadow_dir=(1, 0))
    save(surface, out_path(out, "gui", "rage_bar3.png"))


# ---------------------------------------------------------------- buttons and glyphs

def round_button(ctx, size, colour, ring=rgb("#2a1d1a")):
    c = size / 2
    path_circle(ctx, c, c + 2, c - 5)
    ctx.set_source_rgba(0, 0, 0, 0.35)
    ctx.fill()
    path_circle(ctx, c, c, c - 6)
    fill_outline(ctx, colour, width=6, outline=ring, shadow=shade(colour, 0.75),
                 shadow_dir=(0, 1), shadow_size=0.42)
    path_ellipse(ctx, c - size * 0.14, c - size * 0.22, size * 0.16, size * 0.07)
    ctx.set_source_rgba(1, 1, 1, 0.45)
    ctx.fill()


def glyph(ctx, colour=WHITE, width=5):
    fill_outline(ctx, colour, width=width, shadow=shade(colour, 0.85), shadow_dir=(1, 1),
                 shadow_size=0.25)


def speaker(ctx, s):
    path_polygon(ctx, [(s * 0.24, s * 0.40), (s * 0.36, s * 0.40), (s * 0.52, s * 0.26),
                       (s * 0.52, s * 0.74), (s * 0.36, s * 0.60), (s * 0.24, s * 0.60)])
    glyph(ctx)


def note(ctx, s):
    path_ellipse(ctx, s * 0.38, s * 0.66, s * 0.11, s * 0.085)
    glyph(ctx)
    path_ellipse(ctx, s * 0.64, s * 0.60, s * 0.11, s * 0.085)
    glyph(ctx)
    path_polygon(ctx, [(s * 0.45, s * 0.66), (s * 0.45, s * 0.27), (s * 0.75, s * 0.20),
                       (s * 0.75, s * 0.60), (s * 0.70, s * 0.60), (s * 0.70, s * 0.32),
                       (s * 0.50, s * 0.37), (s * 0.50, s * 0.66)])
    glyph(ctx)


def cross_out(ctx, s):
    for a, b in (((0.24, 0.24), (0.76, 0.76)),):
        ctx.new_path()
        ctx.move_to(s * a[0], s * a[1])
        ctx.line_to(s * b[0], s * b[1])
        stroke(ctx, OUTLINE, s * 0.14)
        ctx.new_path()
        ctx.move_to(s * a[0], s * a[1])
        ctx.line_to(s * b[0], s * b[1])
        stroke(ctx, rgb("#ff4a3a"), s * 0.07)


def sound_buttons(out):
    s = 128
    on, off = rgb("#f08c1c"), rgb("#8a8f96")
    for name, colour, muted in (("sound_on", on, False), ("sound_off", off, True)):
        surface, ctx = canvas(s, s)
        round_button(ctx, s, colour)
        speaker(ctx, s)
        if not muted:
            for r in (0.17, 0.27):
                ctx.new_path()
                ctx.arc(s * 0.5, s * 0.5, s * r, -0.8, 0.8)
                stroke(ctx, OUTLINE, 11)
                ctx.new_path()
                ctx.arc(s * 0.5, s * 0.5, s * r, -0.8, 0.8)
                stroke(ctx, WHITE, 5)
        else:
            cross_out(ctx, s)
        save(surface, out_path(out, "gui", "buttons", name + ".png"))
    for name, colour, muted in (("music_on", on, False), ("music_off", off, True)):
        surface, ctx = canvas(s, s)
        round_button(ctx, s, colour)
        note(ctx, s)
        if muted:
            cross_out(ctx, s)
        save(surface, out_path(out, "gui", "buttons", name + ".png"))
    surface, ctx = canvas(s, s)
    round_button(ctx, s, rgb("#2d9bd6"))
    for x in (0.34, 0.56):
        path_rounded_rect(ctx, s * x, s * 0.28, s * 0.12, s * 0.44, 4)
        glyph(ctx)
    save(surface, out_path(out, "gui", "buttons", "pause.png"))


def walk_buttons(out):
    s = 160
    for name, flip in (("left", True), ("right", False)):
        surface, ctx = canvas(s, s)
        round_button(ctx, s, rgb("#3c4149"), ring=rgb("#15100f"))
        pts = [(0.28, 0.42), (0.52, 0.42), (0.52, 0.26), (0.78, 0.50), (0.52, 0.74),
               (0.52, 0.58), (0.28, 0.58)]
        if flip:
            pts = [(1 - x, y) for x, y in pts]
        path_polygon(ctx, [(x * s, y * s) for x, y in pts])
        glyph(ctx, rgb("#f4f1e6"), 6)
        save(surface, out_path(out, "gui", name + ".png"))


def draw_fist(ctx, cx, cy, size, tier):
    """A clenched fist seen from the knuckles; tier 1 taped, 2 leather glove, 3 steel."""
    s = size
    colours = {0: SKIN, 1: SKIN, 2: rgb("#8b4a22"), 3: STEEL}
    base = colours[tier]
    # Thumb and palm block
    path_rounded_rect(ctx, cx - s * 0.34, cy - s * 0.18, s * 0.68, s * 0.5, s * 0.14)
    fill_outline(ctx, base, width=4, shadow=shade(base, 0.75), shadow_dir=(0, 1))
    # Four knuckles
    for i in range(4):
        x = cx - s * 0.33 + i * s * 0.17
        path_rounded_rect(ctx, x, cy - s * 0.34, s * 0.17, s * 0.26, s * 0.08)
        fill_outline(ctx, shade(base, 1.08), width=4, shadow=shade(base, 0.8),
                     shadow_dir=(0, 1), shadow_size=0.3)
    # Thumb across the front
    path_rounded_rect(ctx, cx - s * 0.30, cy + s * 0.0, s * 0.42, s * 0.14, s * 0.07)
    fill_outline(ctx, shade(base, 0.95), width=4, shadow=shade(base, 0.75),
                 shadow_dir=(0, 1))
    if tier == 1:
        for y in (-0.1, 0.2):
            ctx.rectangle(cx - s * 0.34, cy + s * y, s * 0.68, s * 0.08)
            fill_outline(ctx, rgb("#f4f1e6"), width=2, shadow=False)
    if tier == 2:
        for i in range(4):
            path_circle(ctx, cx - s * 0.245 + i * s * 0.17, cy - s * 0.26, s * 0.035)
            fill_outline(ctx, rgb("#e5e8ea"), width=2, shadow=False)
        ctx.rectangle(cx - s * 0.36, cy + s * 0.24, s * 0.72, s * 0.12)
        fill_outline(ctx, rgb("#5a2d14"), width=3, shadow=False)
    if tier == 3:
        for i in range(4):
            x = cx - s * 0.245 + i * s * 0.17
            path_polygon(ctx, [(x - s * 0.05, cy - s * 0.32), (x, cy - s * 0.47),
                               (x + s * 0.05, cy - s * 0.32)])
            fill_outline(ctx, rgb("#e9edf0"), width=3, shadow=False)
        ctx.rectangle(cx - s * 0.36, cy + s * 0.24, s * 0.72, s * 0.12)
        fill_outline(ctx, rgb("#c9a227"), width=3, shadow=False)


def draw_boot(ctx, cx, cy, size, tier):
    """A boot seen from the side, toe to the right; each tier heavier."""
    s = size
    body = {1: rgb("#c94b2e"), 2: rgb("#6e3b1c"), 3: rgb("#6f7780")}[tier]
    shaft_top = cy - s * (0.30 if tier == 1 else 0.42)
    pts = [(cx - s * 0.28, shaft_top), (cx + s * 0.02, shaft_top), (cx + s * 0.04, cy + s * 0.05),
           (cx + s * 0.30, cy + s * 0.10), (cx + s * 0.40, cy + s * 0.22),
           (cx + s * 0.40, cy + s * 0.32), (cx - s * 0.30, cy + s * 0.32)]
    path_polygon(ctx, pts)
    fill_outline(ctx, body, width=4, shadow=shade(body, 0.72), shadow_dir=(1, 1))
    # Sole
    ctx.rectangle(cx - s * 0.32, cy + s * 0.28, s * 0.74, s * 0.1)
    fill_outline(ctx, rgb("#2b2522") if tier > 1 else rgb("#f0ede4"), width=3, shadow=False)
    if tier == 1:
        for i in range(3):
            ctx.new_path()
            ctx.move_to(cx - s * 0.02 + i * s * 0.07, cy - s * 0.02 + i * s * 0.05)
            ctx.line_to(cx + s * 0.10 + i * s * 0.07, cy - s * 0.06 + i * s * 0.05)
            stroke(ctx, WHITE, 3.5)
    if tier == 2:
        for y in (-0.25, -0.05):
            ctx.rectangle(cx - s * 0.29, cy + s * y, s * 0.33, s * 0.08)
            fill_outline(ctx, rgb("#3b1e0c"), width=2.5, shadow=False)
            ctx.rectangle(cx - s * 0.14, cy + s * y - 2, s * 0.08, s * 0.08 + 4)
            fill_outline(ctx, GOLD, width=2, shadow=False)
    if tier == 3:
        path_polygon(ctx, [(cx + s * 0.12, cy + s * 0.08), (cx + s * 0.34, cy + s * 0.13),
                           (cx + s * 0.41, cy + s * 0.24), (cx + s * 0.12, cy + s * 0.24)])
        fill_outline(ctx, rgb("#c9d0d6"), width=3, shadow=False)
        for y in (-0.36, -0.2, -0.04):
            path_polygon(ctx, [(cx - s * 0.28, cy + s * y), (cx - s * 0.42, cy + s * (y + 0.05)),
                               (cx - s * 0.28, cy + s * (y + 0.1))])
            fill_outline(ctx, rgb("#e9edf0"), width=3, shadow=False)


def draw_heart(ctx, cx, cy, r):
    ctx.new_path()
    ctx.move_to(cx, cy + r * 0.9)
    ctx.curve_to(cx - r * 1.4, cy, cx - r * 0.9, cy - r * 1.1, cx, cy - r * 0.45)
    ctx.curve_to(cx + r * 0.9, cy - r * 1.1, cx + r * 1.4, cy, cx, cy + r * 0.9)
    ctx.close_path()
    fill_outline(ctx, RED, width=4, shadow=rgb("#a11b16"), shadow_dir=(1, 1))
    path_ellipse(ctx, cx - r * 0.45, cy - r * 0.35, r * 0.18, r * 0.1)
    ctx.set_source_rgba(1, 1, 1, 0.7)
    ctx.fill()
    cross = [(-1, -3), (1, -3), (1, -1), (3, -1), (3, 1), (1, 1), (1, 3), (-1, 3), (-1, 1),
             (-3, 1), (-3, -1), (-1, -1)]
    path_polygon(ctx, [(cx + x * r * 0.09, cy + y * r * 0.09) for x, y in cross])
    fill_outline(ctx, WHITE, width=2.5, shadow=False)


def draw_skill(ctx, s, kind):
    """Punch and kick buttons: a fist or a boot on a coloured disk."""
    if kind == "punch":
        round_button(ctx, s, rgb("#d8322a"))
        draw_fist(ctx, s / 2, s / 2 + s * 0.04, s * 0.62, 1)
    else:
        round_button(ctx, s, rgb("#2d7fd6"))
        draw_boot(ctx, s / 2 - s * 0.02, s / 2, s * 0.62, 1)


def skill_buttons(out):
    s = 160
    for name, kind in (("skill1", "punch"), ("skill2", "kick")):
        surface, ctx = canvas(s, s)
        draw_skill(ctx, s, kind)
        save(surface, out_path(out, "gui", name + ".png"))


def share_buttons(out):
    s = 128
    surface, ctx = canvas(s, s)
    path_rounded_rect(ctx, 6, 6, s - 12, s - 12, 26)
    fill_outline(ctx, rgb("#3b5fb0"), width=6, shadow=rgb("#2e4c8f"), shadow_dir=(0, 1),
                 shadow_size=0.4)
    # A heavy "f": the letter's outline stroked wide in white makes it bold.
    text_path(ctx, "f", 100, s * 0.53, s * 0.56)
    path = ctx.copy_path()
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(17)
    ctx.stroke()
    ctx.append_path(path)
    ctx.set_source_rgb(*WHITE)
    ctx.set_line_width(8)
    ctx.stroke_preserve()
    ctx.fill()
    save(surface, out_path(out, "gui", "fb.png"))

    surface, ctx = canvas(s, s)
    path_rounded_rect(ctx, 6, 6, s - 12, s - 12, 26)
    fill_outline(ctx, rgb("#2fa7e6"), width=6, shadow=rgb("#238ac0"), shadow_dir=(0, 1),
                 shadow_size=0.4)
    # A small bird: round body, head, wing and tail.
    ctx.new_path()
    ctx.move_to(s * 0.22, s * 0.52)
    ctx.curve_to(s * 0.30, s * 0.76, s * 0.62, s * 0.80, s * 0.74, s * 0.50)
    ctx.line_to(s * 0.82, s * 0.38)
    ctx.line_to(s * 0.72, s * 0.40)
    ctx.curve_to(s * 0.68, s * 0.30, s * 0.56, s * 0.30, s * 0.54, s * 0.42)
    ctx.curve_to(s * 0.42, s * 0.42, s * 0.32, s * 0.36, s * 0.24, s * 0.30)
    ctx.curve_to(s * 0.22, s * 0.38, s * 0.26, s * 0.44, s * 0.30, s * 0.46)
    ctx.curve_to(s * 0.26, s * 0.48, s * 0.24, s * 0.50, s * 0.22, s * 0.52)
    ctx.close_path()
    glyph(ctx, WHITE, 5)
    path_circle(ctx, s * 0.63, s * 0.40, s * 0.025)
    ctx.set_source_rgb(*OUTLINE)
    ctx.fill()
    save(surface, out_path(out, "gui", "tw.png"))


# ---------------------------------------------------------------- shop

def shop(out):
    w, h = 240, 160
    surface, ctx = canvas(w, h)
    path_rounded_rect(ctx, 6, 10, w - 12, h - 14, 24)
    ctx.set_source_rgba(0, 0, 0, 0.35)
    ctx.fill()
    path_rounded_rect(ctx, 6, 4, w - 12, h - 14, 24)
    fill_outline(ctx, rgb("#f3d27a"), width=6, shadow=rgb("#d7ad4b"), shadow_dir=(0, 1),
                 shadow_size=0.35)
    path_rounded_rect(ctx, 16, 13, w - 32, h - 34, 16)
    stroke(ctx, rgb("#fff3c4"), 3)
    save(surface, out_path(out, "gui", "shop", "shop_button.png"), grit=0.6, seed=21)

    surface, ctx = canvas(w, h)
    path_rounded_rect(ctx, 6, 10, w - 12, h - 14, 24)
    ctx.set_source_rgba(0, 0, 0, 0.35)
    ctx.fill()
    path_rounded_rect(ctx, 6, 4, w - 12, h - 14, 24)
    fill_outline(ctx, rgb("#5d6068"), width=6, shadow=rgb("#484b52"), shadow_dir=(0, 1),
                 shadow_size=0.35)
    cx, cy = w / 2, h / 2 - 2
    ctx.new_path()
    ctx.arc(cx, cy - 14, 24, math.pi, 2 * math.pi)
    stroke(ctx, OUTLINE, 16)
    ctx.new_path()
    ctx.arc(cx, cy - 14, 24, math.pi, 2 * math.pi)
    stroke(ctx, rgb("#c2c7cd"), 8)
    path_rounded_rect(ctx, cx - 36, cy - 16, 72, 58, 10)
    fill_outline(ctx, GOLD, width=5, shadow=rgb("#c99419"), shadow_dir=(1, 1))
    path_circle(ctx, cx, cy + 8, 8)
    ctx.set_source_rgb(*OUTLINE)
    ctx.fill()
    ctx.rectangle(cx - 3.5, cy + 10, 7, 18)
    ctx.fill()
    save(surface, out_path(out, "gui", "shop", "lock.png"), grit=0.6, seed=22)

    s = 128
    surface, ctx = canvas(s, s)
    path_polygon(ctx, [(10, 66), (34, 44), (52, 64), (100, 12), (120, 34), (52, 110)])
    fill_outline(ctx, rgb("#4cc735"), width=6, shadow=rgb("#2f9a22"), shadow_dir=(1, 1))
    save(surface, out_path(out, "gui", "shop", "check.png"))

    # The tier icons of the punch, kick and armour lines are the hero's own gear: the
    # characters generator draws them (characters/shop_icons.py).
    surface, ctx = canvas(s, s)
    draw_heart(ctx, s / 2, s / 2 + 4, s * 0.42)
    save(surface, out_path(out, "gui", "shop", "icons", "hp.png"))


# ---------------------------------------------------------------- logo

def fitted_text_path(ctx, text, width, cx, baseline, tilt=0.0):
    """Text outline sized so that its ink is `width` wide, centred on cx, sitting on baseline."""
    ctx.select_font_face(FONT, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(100)
    xb, yb, w, h, _, _ = ctx.text_extents(text)
    size = 100 * width / w
    ctx.set_font_size(size)
    xb, yb, w, h, _, _ = ctx.text_extents(text)
    ctx.save()
    ctx.translate(cx, baseline)
    ctx.rotate(tilt)
    ctx.new_path()
    ctx.move_to(-w / 2 - xb, 0)
    ctx.text_path(text)
    ctx.restore()
    # Copied after the restore, so the path comes back in the caller's coordinates.
    path = ctx.copy_path()
    return path, h


def logo(out):
    # "Gravel Havoc" in the game's font: a torn, blood-dark backing, a stone-grey "GRAVEL"
    # speckled like gravel, a burning "HAVOC" that drips, thick outlines and a worn finish.
    w, h = 660, 350
    surface, ctx = canvas(w, h)
    rng = np.random.default_rng(7)

    # Backing splat
    pts = []
    for i in range(36):
        a = 2 * math.pi * i / 36
        r = rng.uniform(0.86, 1.05) if i % 2 else rng.uniform(0.95, 1.12)
        pts.append((w / 2 + math.cos(a) * 300 * r, h / 2 + 8 + math.sin(a) * 132 * r))
    path_polygon(ctx, pts)
    fill_outline(ctx, rgb("#4a0f10"), width=6, shadow=False)
    path_polygon(ctx, [(w / 2 + (x - w / 2) * 0.9, h / 2 + 8 + (y - h / 2 - 8) * 0.86 - 6)
                       for x, y in pts])
    ctx.set_source_rgb(*rgb("#5e1416"))
    ctx.fill()
    for _ in range(16):
        a = rng.uniform(0, 2 * math.pi)
        d = rng.uniform(1.08, 1.22)
        path_circle(ctx, w / 2 + math.cos(a) * 300 * d, h / 2 + 8 + math.sin(a) * 132 * d,
                    rng.uniform(3, 9))
        fill_outline(ctx, rgb("#4a0f10"), width=3, shadow=False)

    lines = [("GRAVEL", 470, w / 2 - 6, 148, -0.04,
              [(0.0, rgb("#f4f1ea")), (0.5, rgb("#c9c4bb")), (0.52, rgb("#a8a299")),
               (1.0, rgb("#7f7970"))]),
             ("HAVOC", 560, w / 2 + 8, 286, 0.025,
              [(0.0, rgb("#fff06a")), (0.4, rgb("#ffb41c")), (0.55, rgb("#ff6a10")),
               (1.0, rgb("#c81e0c"))])]
    for text, width, cx, baseline, tilt, stops in lines:
        # Drop shadow, then the outline, then the face.
        ctx.save()
        ctx.translate(7, 9)
        path, th = fitted_text_path(ctx, text, width, cx, baseline, tilt)
        ctx.restore()
        ctx.save()
        ctx.translate(7, 9)
        ctx.new_path()
        ctx.append_path(path)
        ctx.set_source_rgba(0, 0, 0, 0.55)
        ctx.set_line_width(22)
        ctx.stroke_preserve()
        ctx.fill()
        ctx.restore()
        path, th = fitted_text_path(ctx, text, width, cx, baseline, tilt)
        ctx.set_source_rgb(*OUTLINE)
        ctx.set_line_width(18)
        ctx.stroke_preserve()
        ctx.set_source(vertical_gradient(ctx, 0, baseline - th, baseline, stops))
        ctx.fill_preserve()
        ctx.save()
        ctx.clip()
        if text == "GRAVEL":
            for _ in range(700):
                x, y = rng.uniform(60, 600), rng.uniform(baseline - th, baseline)
                path_circle(ctx, x, y, rng.uniform(1.0, 2.6))
                g = rng.uniform(0.3, 0.55)
                ctx.set_source_rgba(g, g * 0.97, g * 0.92, 0.8)
                ctx.fill()
        # Highlight across the top of the letters and a few cracks.
        ctx.rectangle(0, baseline - th, w, th * 0.16)
        ctx.set_source_rgba(1, 1, 1, 0.35)
        ctx.fill()
        for _ in range(7):
            x, y = rng.uniform(70, 590), rng.uniform(baseline - th, baseline)
            ctx.new_path()
            ctx.move_to(x, y)
            for _ in range(3):
                x += rng.uniform(-14, 14)
                y += rng.uniform(6, 16)
                ctx.line_to(x, y)
            stroke(ctx, OUTLINE, 2.5)
        ctx.restore()
        ctx.new_path()

    # Drips hanging from the bottom of HAVOC, found from the drawn letters themselves.
    alpha = np.frombuffer(surface.get_data(), dtype=np.uint8).reshape(h, surface.get_stride())
    alpha = alpha[:, : w * 4].reshape(h, w, 4)
    # Lowest row of the red face (BGRA order) in every column; drips hang where a letter
    # reaches down to the line, five of them spread over the word.
    lowest = {}
    for x in range(80, 600):
        rows = np.nonzero(alpha[200:320, x, 2] > 140)[0]
        if len(rows):
            lowest[x] = 200 + rows[-1]
    bottom = max(lowest.values())
    feet = [x for x, y in lowest.items() if y >= bottom - 12 and x < 500]
    chosen = []
    for x in feet:
        if all(abs(x - c) > 70 for c in chosen) and lowest.get(x - 8, 0) >= bottom - 14 and \
                lowest.get(x + 8, 0) >= bottom - 14:
            chosen.append(x)
    for x in chosen[:6]:
        top = lowest[x] - 6
        length = rng.uniform(26, 46)

        def drip(grow):
            ctx.new_path()
            ctx.move_to(x - 7 - grow, top)
            ctx.curve_to(x - 6 - grow, top + length * 0.6, x - 7 - grow, top + length + grow,
                         x, top + length + grow)
            ctx.curve_to(x + 7 + grow, top + length + grow, x + 6 + grow, top + length * 0.6,
                         x + 7 + grow, top)
            ctx.close_path()
        drip(4)
        ctx.set_source_rgb(*OUTLINE)
        ctx.fill()
        drip(0)
        ctx.set_source_rgb(*rgb("#c81e0c"))
        ctx.fill()
        path_ellipse(ctx, x - 2, top + length - 6, 2, 4)
        ctx.set_source_rgba(1, 1, 1, 0.5)
        ctx.fill()
    save(surface, out_path(out, "gui", "logo.png"), grit=1.0, seed=31)


# ---------------------------------------------------------------- blood pools

# Rows of the sheet: row 0 for most enemies, 48 for the cat, 97 for the zombie. In each row
# the large pool is at (0, row, 159, 49) and three small splats at x 159, 231 and 297.
BLOOD_ROWS = ((0, rgb("#8a0b10")), (48, rgb("#a3121a")), (97, rgb("#6e0a0e")))
SMALL_SPLATS = ((159, 72, 30), (231, 66, 30), (297, 58, 23))


def splat(ctx, rng, x, y, w, h, colour, blobs):
    """An irregular puddle inside the rectangle, with a 2-pixel clear margin."""
    cx, cy = x + w / 2, y + h / 2
    rx, ry = w / 2 - 4, h / 2 - 4
    ctx.save()
    ctx.rectangle(x + 2, y + 2, w - 4, h - 4)
    ctx.clip()
    shapes = [(cx, cy, rx * 0.62, ry * 0.62)]
    for _ in range(blobs):
        a = rng.uniform(0, 2 * math.pi)
        d = rng.uniform(0.3, 0.6)
        bx, by = cx + math.cos(a) * rx * d, cy + math.sin(a) * ry * d
        br = rng.uniform(0.18, 0.32)
        shapes.append((bx, by, rx * br, ry * br * 1.4))
    # Splashes thrown outwards: streaks ending in droplets, flattened like the pool.
    for _ in range(blobs + 3):
        a = rng.uniform(0, 2 * math.pi)
        d0, d1 = rng.uniform(0.5, 0.7), rng.uniform(0.82, 0.98)
        x0, y0 = cx + math.cos(a) * rx * d0, cy + math.sin(a) * ry * d0
        x1, y1 = cx + math.cos(a) * rx * d1, cy + math.sin(a) * ry * d1
        ctx.new_path()
        ctx.move_to(x0, y0)
        ctx.line_to(x1, y1)
        stroke(ctx, shade(colour, 0.85), rng.uniform(1.5, 3.0))
        path_ellipse(ctx, x1, y1, rng.uniform(1.6, 3.2), rng.uniform(1.2, 2.4))
        ctx.set_source_rgb(*colour)
        ctx.fill()
    for sx, sy, srx, sry in shapes:
        path_ellipse(ctx, sx, sy, srx + 2, sry + 2)
        ctx.set_source_rgb(*shade(colour, 0.55))
        ctx.fill()
    for sx, sy, srx, sry in shapes:
        path_ellipse(ctx, sx, sy, srx, sry)
        ctx.set_source_rgb(*colour)
        ctx.fill()
    for sx, sy, srx, sry in shapes[:3]:
        path_ellipse(ctx, sx - srx * 0.25, sy - sry * 0.3, srx * 0.35, sry * 0.25)
        ctx.set_source_rgba(1, 0.55, 0.5, 0.35)
        ctx.fill()
    ctx.restore()


def bloodpools(out):
    surface, ctx = canvas(360, 148)
    rng = np.random.default_rng(41)
    for row, colour in BLOOD_ROWS:
        splat(ctx, rng, 0, row, 159, 48, colour, 9)
        for x, w, h in SMALL_SPLATS:
            splat(ctx, rng, x, row, w, h, colour, 5)
    save(surface, out_path(out, "bloodpools.png"))


# ---------------------------------------------------------------- hit effects

SPLASH_FRAMES = 6
SPLASH_SIZE = 128


def splash(out):
    """A blow's splash, frame after frame in one row: a hot flash where the blow meets the body,
    then blood thrown on along the blow (to the right), the drops flying out, thinning and
    falling. The game turns it for blows from the other side."""
    n, size = SPLASH_FRAMES, SPLASH_SIZE
    surface, ctx = canvas(n * size, size)
    rng = np.random.default_rng(77)
    # Each drop: direction (mostly forwards), speed, size; the same drops in every frame.
    drops = []
    for _ in range(16):
        a = rng.normal(0.0, 0.55) + (math.pi if rng.uniform() < 0.18 else 0.0)
        drops.append((a, rng.uniform(0.45, 1.0), rng.uniform(2.0, 5.0)))
    cx, cy = size * 0.32, size * 0.46
    for f in range(n):
        ox = f * size
        u = f / (n - 1)                # 0 .. 1 over the splash
        ctx.save()
        ctx.rectangle(ox, 0, size, size)
        ctx.clip()
        if f < 3:                      # the flash of the impact: a burst star, gone by frame 3
            r = size * (0.26 + 0.06 * f) * (1 - 0.25 * f)
            pts = []
            for k in range(16):
                rr = r if k % 2 == 0 else r * 0.45
                ang = k * math.pi / 8 + 0.2
                pts.append((ox + cx + math.cos(ang) * rr, cy + math.sin(ang) * rr))
            path_polygon(ctx, pts)
            ctx.set_source_rgba(1.0, 0.96, 0.7, 1.0 - 0.32 * f)
            ctx.fill()
            path_circle(ctx, ox + cx, cy, r * 0.38)
            ctx.set_source_rgba(1, 1, 1, 1.0 - 0.32 * f)
            ctx.fill()
        # the spray: drops stretched along their flight, a little gravity, shrinking late
        fade = 1.0 if u < 0.6 else 1.0 - (u - 0.6) / 0.4 * 0.85
        for a, speed, r in drops:
            d = size * 0.06 + size * 0.5 * speed * (1 - (1 - u) ** 2)
            x = ox + cx + math.cos(a) * d * (0.5 if abs(a) > 1.6 else 1.0)
            y = cy - math.sin(a) * d * 0.8 + size * 0.16 * u * u
            rr = r * (1.15 - 0.55 * u)
            stretch = 1.0 + 3.0 * speed * (1 - u) ** 1.5
            ctx.save()
            ctx.translate(x, y)
            ctx.rotate(-a)
            path_ellipse(ctx, -rr * (stretch - 1) * 0.5, 0, rr * stretch, rr)
            ctx.restore()
            ctx.set_source_rgba(*shade(BLOOD, 0.8), fade)
            ctx.fill_preserve()
            ctx.set_source_rgba(*BLOOD, fade)
            ctx.set_line_width(0.8)
            ctx.stroke()
            path_circle(ctx, x - rr * 0.25, y - rr * 0.3, rr * 0.3)
            ctx.set_source_rgba(1, 0.6, 0.55, 0.5 * fade)
            ctx.fill()
        ctx.restore()
    save(surface, out_path(out, "effects", "splash.png"))


def shadow(out):
    """A soft ground shadow, stretched under each character to its width."""
    w, h = 128, 32
    y, x = np.mgrid[0:h, 0:w]
    dx = (x + 0.5 - w / 2) / (w / 2)
    dy = (y + 0.5 - h / 2) / (h / 2)
    d = np.sqrt(dx * dx + dy * dy)
    alpha = np.clip((1.0 - d) * 1.6, 0.0, 1.0) ** 1.2
    array = np.zeros((h, w, 4), dtype=np.uint8)
    array[..., 0:3] = (8, 6, 6)
    array[..., 3] = np.round(alpha * 0.8 * 255).astype(np.uint8)
    save_array(array, out_path(out, "effects", "shadow.png"))


def windup(out):
    """The mark over an enemy whose blow is coming: a jagged red burst with a white "!" in it,
    ringed dark so that it reads against a light sky and a dark road alike. The game grows and
    brightens it as the blow comes nearer."""
    size = 64
    surface, ctx = canvas(size, size)
    cx = cy = size / 2
    pts = []
    for k in range(18):
        r = size * (0.47 if k % 2 == 0 else 0.33)
        ang = k * math.pi / 9 - math.pi / 2
        pts.append((cx + math.cos(ang) * r, cy + math.sin(ang) * r))
    path_polygon(ctx, pts)
    ctx.set_source_rgb(*RED)
    ctx.fill_preserve()
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(3.0)
    ctx.stroke()
    path_circle(ctx, cx, cy, size * 0.25)
    ctx.set_source_rgb(*rgb("#ff8a2a"))
    ctx.fill()
    # the "!": a tapering bar and a dot
    path_polygon(ctx, [(cx - 5.5, cy - 15), (cx + 5.5, cy - 15), (cx + 2.5, cy + 4),
                       (cx - 2.5, cy + 4)])
    ctx.set_source_rgb(*WHITE)
    ctx.fill_preserve()
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(1.5)
    ctx.stroke()
    path_circle(ctx, cx, cy + 11, 3.6)
    ctx.set_source_rgb(*WHITE)
    ctx.fill_preserve()
    ctx.set_source_rgb(*OUTLINE)
    ctx.stroke()
    save(surface, out_path(out, "effects", "windup.png"))


def stars(out):
    """A level's rating: a gold star earned, a dark hollow one not yet."""
    size = 64
    for name, fill, rim in (("star", GOLD, OUTLINE), ("star_empty", rgb("#3a3440"), rgb("#8a8496"))):
        surface, ctx = canvas(size, size)
        cx, cy = size / 2, size / 2 + 2
        pts = []
        for k in range(10):
            r = size * (0.46 if k % 2 == 0 else 0.2)
            ang = -math.pi / 2 + k * math.pi / 5
            pts.append((cx + math.cos(ang) * r, cy + math.sin(ang) * r))
        path_polygon(ctx, pts)
        ctx.set_source_rgb(*fill)
        ctx.fill_preserve()
        ctx.set_source_rgb(*rim)
        ctx.set_line_width(3.0)
        ctx.stroke()
        if name == "star":
            path_polygon(ctx, [(cx - 4, cy - 14), (cx + 1, cy - 20), (cx + 2, cy - 8)])
            ctx.set_source_rgba(1, 1, 1, 0.6)
            ctx.fill()
        save(surface, out_path(out, "gui", name + ".png"))


def main(out):
    pixel(out)
    coins(out)
    health(out)
    coin_panel(out)
    health_bar(out)
    rage_gauge(out)
    sound_buttons(out)
    walk_buttons(out)
    skill_buttons(out)
    share_buttons(out)
    shop(out)
    logo(out)
    bloodpools(out)
    splash(out)
    shadow(out)
    windup(out)
    stars(out)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "assets")
