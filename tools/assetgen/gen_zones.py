#!/usr/bin/python3
"""Scenery of the three zones: backdrop, road tile and the parallax pieces.

Zone 1 is a ruined city street at dusk, zone 2 a graveyard at the edge of a forest at
night, zone 3 an industrial harbour in a stormy evening. The game stretches bg.png over
the whole screen; the road tile is 128 pixels high and repeats sideways; scenery pieces are
shown at about their own pixel size on a 720-pixel-high screen. Far pieces are laid edge to
edge, so each has the same solid band along its bottom and joins its neighbours cleanly.
"""
import contextlib
import math
import os
import sys

import cairo
import numpy as np

from common import (OUTLINE, canvas, fill_outline, path_circle, path_ellipse, path_polygon,
                    path_rounded_rect, rgb, save, save_array, shade, stroke, to_array,
                    vertical_gradient)

import gen_data

BG_W, BG_H = 1280, 720
ROAD_W, ROAD_H = 512, 128
# Screen rows (from the top) of the road band and of the rows the layers stand on.
ROAD_TOP = BG_H - int(BG_H * 0.3925)      # 437
ROAD_BOTTOM = BG_H - int(BG_H * 0.2075)   # 571


def path_of(out, zone, name):
    return os.path.join(out, "textures", "levels", str(zone), name + ".png")


# ---------------------------------------------------------------- helpers

def tileable_grit(array, amount, seed, period_x):
    """Worn look that repeats exactly every period_x pixels sideways."""
    rng = np.random.default_rng(seed)
    h, w = array.shape[:2]
    fine = rng.normal(0.0, 1.0, (h, w))
    xs = np.arange(w)[None, :] / period_x * 2 * math.pi
    ys = np.arange(h)[:, None] / h * 2 * math.pi
    coarse = np.zeros((h, w))
    for _ in range(10):
        k = rng.integers(1, 9)
        ky = rng.uniform(0.5, 4)
        coarse += np.sin(k * xs + rng.uniform(0, 6.3)) * np.sin(ky * ys + rng.uniform(0, 6.3))
    coarse /= 3.0
    factor = 1.0 + amount * (0.35 * fine + 0.65 * coarse) * 0.12
    out = array.copy()
    out[:, :, :3] = np.clip(array[:, :, :3] * factor[:, :, None], 0, 255).astype(np.uint8)
    return out


def wrapped(draw, width):
    """Calls draw(offset) for the offsets that make a shape wrap across a tile's edges."""
    for offset in (-width, 0, width):
        draw(offset)


def band(ctx, rect, y0, y1, stops):
    """Fills the rectangle (x, y, w, h) with a vertical gradient running from y0 to y1."""
    ctx.rectangle(*rect)
    ctx.set_source(vertical_gradient(ctx, 0, y0, y1, stops))
    ctx.fill()


def backdrop(seed, horizon, sky):
    """A zone's backdrop: the canvas with the sky's gradient down to the horizon, and the
    random numbers the rest of it is drawn with."""
    surface, ctx = canvas(BG_W, BG_H)
    rng = np.random.default_rng(seed)
    band(ctx, (0, 0, BG_W, horizon), 0, horizon, sky)
    return surface, ctx, rng


def behind_road(ctx, horizon, stops):
    """The ground from the horizon down to the road, a little under the road's top."""
    band(ctx, (0, horizon, BG_W, ROAD_TOP - horizon + 4), horizon, ROAD_TOP, stops)


def below_road(ctx, stops):
    """The ground from just above the road's near edge to the bottom of the screen."""
    band(ctx, (0, ROAD_BOTTOM - 4, BG_W, BG_H - ROAD_BOTTOM + 4), ROAD_BOTTOM, BG_H, stops)


def line(ctx, start, end, colour=OUTLINE, width=2.0, alpha=1.0):
    ctx.new_path()
    ctx.move_to(*start)
    ctx.line_to(*end)
    stroke(ctx, colour, width, alpha)


def fill_with(ctx, colour, alpha=None):
    """Fills the current path with a flat colour, opaque unless alpha is given."""
    if alpha is None:
        ctx.set_source_rgb(*colour)
    else:
        ctx.set_source_rgba(*colour, alpha)
    ctx.fill()


def glow(ctx, centre, radii, inner, outer, rect):
    """A round glow fading from inner to outer (rgba) between the two radii, over rect."""
    gradient = cairo.RadialGradient(*centre, radii[0], *centre, radii[1])
    gradient.add_color_stop_rgba(0, *inner)
    gradient.add_color_stop_rgba(1, *outer)
    ctx.rectangle(*rect)
    ctx.set_source(gradient)
    ctx.fill()


def wrapped_ellipse(ctx, x, y, rx, ry, colour, alpha):
    """A flat ellipse on a road tile, drawn again a tile's width either side so it wraps."""
    def one(offset):
        path_ellipse(ctx, x + offset, y, rx, ry)
        fill_with(ctx, colour, alpha)
    wrapped(one, ROAD_W)


@contextlib.contextmanager
def gabled_wall(ctx, points, colour, darker):
    """A building's outline filled and shaded on its right, then clipped to for the marks
    drawn on it inside the with-block."""
    path_polygon(ctx, points)
    fill_outline(ctx, colour, width=4, shadow=shade(colour, darker), shadow_dir=(1, 0),
                 shadow_size=0.3)
    ctx.save()
    path_polygon(ctx, points)
    ctx.clip()
    yield
    ctx.restore()


def windows(ctx, rng, x0, y0, x1, y1, ww, wh, gap_x, gap_y, lit, dark, lit_share, broken=0.0):
    y = y0
    while y + wh <= y1:
        x = x0
        while x + ww <= x1:
            r = rng.random()
            if r < broken:
                pass
            else:
                ctx.rectangle(x, y, ww, wh)
                fill_with(ctx, (lit if rng.random() < lit_share else dark))
            x += ww + gap_x
        y += wh + gap_y


def jagged_top(rng, x0, x1, y, depth, steps):
    """Points of a broken roof line from x0 to x1 around height y."""
    pts = []
    for i in range(steps + 1):
        x = x0 + (x1 - x0) * i / steps
        pts.append((x, y + rng.uniform(0, depth)))
    return pts


def bricks(ctx, x0, y0, x1, y1, colour, bw=22, bh=10, alpha=0.35):
    ctx.save()
    ctx.rectangle(x0, y0, x1 - x0, y1 - y0)
    ctx.clip()
    ctx.set_source_rgba(*shade(colour, 0.6), alpha)
    ctx.set_line_width(1.5)
    row = 0
    y = y0
    while y < y1:
        ctx.move_to(x0, y)
        ctx.line_to(x1, y)
        off = (bw / 2) * (row % 2)
        x = x0 - off
        while x < x1:
            ctx.move_to(x, y)
            ctx.line_to(x, y + bh)
            x += bw
        y += bh
        row += 1
    ctx.stroke()
    ctx.restore()


def crack(ctx, rng, x, y, length, colour=OUTLINE, width=2.0, angle=None):
    a = rng.uniform(0, math.pi) if angle is None else angle
    ctx.new_path()
    ctx.move_to(x, y)
    for _ in range(4):
        a += rng.uniform(-0.7, 0.7)
        step = length / 4
        x += math.cos(a) * step
        y += math.sin(a) * step
        ctx.line_to(x, y)
    stroke(ctx, colour, width)


def stars(ctx, rng, w, h, count, max_y):
    for _ in range(count):
        x, y = rng.uniform(0, w), rng.uniform(0, max_y)
        r = rng.uniform(0.6, 1.8)
        path_circle(ctx, x, y, r)
        ctx.set_source_rgba(1, 1, 0.9, rng.uniform(0.4, 1.0))
        ctx.fill()


# ---------------------------------------------------------------- zone 1: ruined city, dusk

Z1_SKY = [(0.0, rgb("#2b1b46")), (0.45, rgb("#7a2f5c")), (0.75, rgb("#e0653a")),
          (1.0, rgb("#f6b15a"))]
Z1_FAR = rgb("#4a2f4f")
Z1_FAR_DARK = rgb("#3a2440")


def z1_bg(out):
    horizon = 430
    surface, ctx, rng = backdrop(101, horizon, Z1_SKY)
    # Setting sun with a glow
    glow(ctx, (900, 380), (20, 300), (1, 0.85, 0.5, 0.8), (1, 0.6, 0.3, 0),
         (0, 0, BG_W, horizon))
    path_circle(ctx, 900, 370, 70)
    fill_with(ctx, rgb("#ffd98a"))
    # Smoke columns rising from the ruins
    for sx in (230, 640, 1120):
        for i in range(9):
            y = 380 - i * 40
            x = sx + math.sin(i * 0.7) * 20 + i * 12
            path_ellipse(ctx, x, y, 34 + i * 7, 24 + i * 4)
            fill_with(ctx, (0.18, 0.12, 0.18), 0.22 - i * 0.018)
    # Clouds in long streaks
    for _ in range(7):
        x, y = rng.uniform(0, BG_W), rng.uniform(60, 260)
        path_ellipse(ctx, x, y, rng.uniform(120, 260), rng.uniform(8, 16))
        fill_with(ctx, (0.95, 0.55, 0.5), 0.25)
    # Very far skyline, hazy
    x = 0
    while x < BG_W:
        bw = rng.uniform(40, 110)
        bh = rng.uniform(40, 150)
        ctx.rectangle(x, horizon - bh, bw, bh + 2)
        fill_with(ctx, rgb("#8a4a64"))
        x += bw + rng.uniform(0, 12)
    # Ground behind the road: rubble-strewn pavement
    behind_road(ctx, horizon, [
        (0, rgb("#5b4a4e")), (1, rgb("#6e5d5c"))])
    # Near pavement below the road, with a kerb at its top
    below_road(ctx, [
        (0, rgb("#8a7d78")), (1, rgb("#5f5350"))])
    for x in range(0, BG_W, 96):
        line(ctx, (x + 30, ROAD_BOTTOM + 14), (x, BG_H), rgb("#4e4340"), 3)
    ctx.rectangle(0, ROAD_BOTTOM, BG_W, 14)
    fill_outline(ctx, rgb("#a89c95"), width=3, shadow=rgb("#7d716c"), shadow_dir=(0, 1),
                 shadow_size=0.4)
    for _ in range(40):
        crack(ctx, rng, rng.uniform(0, BG_W), rng.uniform(ROAD_BOTTOM + 20, BG_H),
              rng.uniform(20, 50), rgb("#463b39"), 2)
    save(surface, path_of(out, 1, "bg"), grit=1.0, seed=102, palette=True)


def road_tile(out, zone, base, draw_details, seed):
    surface, ctx = canvas(ROAD_W, ROAD_H)
    ctx.rectangle(0, 0, ROAD_W, ROAD_H)
    ctx.set_source(vertical_gradient(ctx, 0, 0, ROAD_H, base))
    ctx.fill()
    rng = np.random.default_rng(seed)
    draw_details(ctx, rng)
    array = tileable_grit(to_array(surface), 1.2, seed + 1, ROAD_W)
    save_array(array, path_of(out, zone, "road"))


def z1_road_details(ctx, rng):
    # Kerb stones along the far edge, a worn centre line, cracks and patches.
    for x in range(0, ROAD_W, 64):
        ctx.rectangle(x, 0, 64, 10)
        fill_outline(ctx, rgb("#9c918c"), width=2, shadow=rgb("#7b706c"), shadow_dir=(0, 1))
    for x in range(0, ROAD_W, 128):
        ctx.rectangle(x + 24, 62, 70, 6)
        fill_with(ctx, rgb("#e3c34a"), 0.7)
    for _ in range(6):
        px, py = rng.uniform(0, ROAD_W), rng.uniform(24, 110)
        rx, ry = rng.uniform(20, 44), rng.uniform(6, 12)
        wrapped_ellipse(ctx, px, py, rx, ry, (0.12, 0.11, 0.12), 0.55)
    for _ in range(10):
        cx, cy, length = rng.uniform(0, ROAD_W), rng.uniform(16, 120), rng.uniform(18, 40)
        state = rng.bit_generator.state

        def one(o, cx=cx, cy=cy, length=length, state=state):
            local = np.random.default_rng()
            local.bit_generator.state = state
            crack(ctx, local, cx + o, cy, length, rgb("#1f1c1e"), 2)
        wrapped(one, ROAD_W)
        rng.random()
    ctx.rectangle(0, ROAD_H - 5, ROAD_W, 5)
    fill_with(ctx, (0, 0, 0), 0.35)


def skyline_piece(out, zone, name, seed, width, height, colour, dark, lit, base_h, draw_extra=None):
    """A stretch of far silhouettes: buildings standing on a solid base band that runs
    the whole width, so that pieces laid side by side join."""
    surface, ctx = canvas(width, height)
    rng = np.random.default_rng(seed)
    x = 0
    while x < width:
        bw = min(rng.uniform(60, 130), width - x)
        top = rng.uniform(height * 0.12, height * 0.55)
        pts = [(x, height - base_h + 2)] + jagged_top(rng, x, x + bw, top, 18, 4) + \
              [(x + bw, height - base_h + 2)]
        roof = pts[1:-1]
        # Rooftop clutter drawn first, so the building's outline closes over its foot.
        kind = rng.random()
        rx, ry = roof[2]
        if kind < 0.35:
            line(ctx, (rx, ry + 4), (rx, ry - rng.uniform(30, 60)), dark, 3)
            path_circle(ctx, rx, ry - 30, 2.5)
            fill_with(ctx, rgb("#ff5a4a"))
        elif kind < 0.6:
            for lx in (rx - 10, rx + 10):
                line(ctx, (lx, ry + 4), (lx, ry - 14), dark, 3)
            path_rounded_rect(ctx, rx - 14, ry - 36, 28, 24, 5)
            fill_outline(ctx, colour, outline=dark, width=2.5, shadow=False)
        path_polygon(ctx, pts)
        fill_outline(ctx, colour, outline=dark, width=2.5, shadow=dark, shadow_dir=(1, 0),
                     shadow_size=0.25)
        # Glow of the evening sky along the broken roof line
        ctx.new_path()
        ctx.move_to(*roof[0])
        for p in roof[1:]:
            ctx.line_to(*p)
        stroke(ctx, shade(colour, 1.35), 2.0)
        windows(ctx, rng, x + 10, top + 26, x + bw - 12, height - base_h - 8, 8, 12, 8, 10,
                lit, shade(dark, 0.9), 0.12, broken=0.35)
        # Some fronts have lost a corner: bare girders show.
        if rng.random() < 0.4 and bw > 70:
            gx, gy = x + bw * rng.uniform(0.3, 0.6), top + rng.uniform(30, 60)
            path_polygon(ctx, [(gx, gy), (gx + 26, gy - 6), (gx + 30, gy + 30), (gx + 4, gy + 40)])
            fill_with(ctx, shade(dark, 0.7))
            for k in range(3):
                line(ctx, (gx + 2, gy + 8 + k * 11), (gx + 28, gy + 4 + k * 11), colour, 2)
        x += bw
    if draw_extra:
        draw_extra(ctx, rng)
    ctx.rectangle(0, height - base_h, width, base_h)
    fill_with(ctx, dark)
    save(surface, path_of(out, zone, name))


def z1_house_ruin(out):
    w, h = 380, 340
    surface, ctx = canvas(w, h)
    rng = np.random.default_rng(111)
    wall = rgb("#a0543c")
    pts = [(10, h - 4), (10, 110), (60, 60), (140, 40), (170, 80), (200, 50), (250, 96),
           (290, 70), (330, 120), (370, 130), (370, h - 4)]
    path_polygon(ctx, pts)
    fill_outline(ctx, wall, width=4, shadow=shade(wall, 0.75), shadow_dir=(1, 0),
                 shadow_size=0.3)
    ctx.save()
    path_polygon(ctx, pts)
    ctx.clip()
    bricks(ctx, 10, 40, 370, h, wall)
    ctx.restore()
    # Floor ledge
    ctx.rectangle(6, 196, 368, 12)
    fill_outline(ctx, rgb("#7f7672"), width=3, shadow=False)
    # Windows: boarded, broken, one with a faint light
    for i, (x, y) in enumerate(((40, 110), (150, 110), (260, 132), (40, 232), (260, 232))):
        path_rounded_rect(ctx, x, y, 70, 64, 4)
        fill_outline(ctx, rgb("#1b1416") if i != 2 else rgb("#f0a040"), width=4, shadow=False)
        if i in (0, 3):
            for k in range(3):
                ctx.save()
                ctx.translate(x + 35, y + 14 + k * 18)
                ctx.rotate(rng.uniform(-0.25, 0.25))
                ctx.rectangle(-42, -6, 84, 12)
                fill_outline(ctx, rgb("#8b6a45"), width=2.5, shadow=False)
                ctx.restore()
    # Door
    path_rounded_rect(ctx, 150, 236, 70, h - 240, 6)
    fill_outline(ctx, rgb("#4a3226"), width=4, shadow=rgb("#3a271e"), shadow_dir=(1, 0))
    # Soot licking up from the windows that burned, and cracks
    ctx.save()
    path_polygon(ctx, pts)
    ctx.clip()
    for x, y in ((40, 110), (150, 110), (260, 232)):
        soot(ctx, x + 35, y + 6, 44, 70)
    for _ in range(6):
        crack(ctx, rng, rng.uniform(20, 360), rng.uniform(60, 300), rng.uniform(30, 60))
    ctx.restore()
    # Rubble at the foot
    for _ in range(14):
        x = rng.uniform(0, w)
        path_ellipse(ctx, x, h - 8, rng.uniform(8, 20), rng.uniform(5, 10))
        fill_outline(ctx, rgb("#8f8682"), width=2, shadow=False)
    save(surface, path_of(out, 1, "house_ruin"), grit=1.0, seed=112)


def soot(ctx, cx, bottom, half_w, height):
    """A fan of soot rising from an opening, fading out upwards."""
    ctx.new_path()
    ctx.move_to(cx - half_w * 0.6, bottom)
    ctx.curve_to(cx - half_w, bottom - height * 0.5, cx - half_w * 0.4, bottom - height,
                 cx, bottom - height)
    ctx.curve_to(cx + half_w * 0.5, bottom - height, cx + half_w, bottom - height * 0.4,
                 cx + half_w * 0.6, bottom)
    ctx.close_path()
    ctx.set_source(vertical_gradient(ctx, 0, bottom - height, bottom, [
        (0, (0.08, 0.05, 0.05, 0.0)), (1, (0.08, 0.05, 0.05, 0.75))]))
    ctx.fill()


def bottle(ctx, cx, bottom, half_w, height, colour):
    path_polygon(ctx, [(cx - half_w, bottom), (cx - half_w, bottom - height * 0.6),
                       (cx - half_w * 0.35, bottom - height * 0.78),
                       (cx - half_w * 0.35, bottom - height), (cx + half_w * 0.35, bottom - height),
                       (cx + half_w * 0.35, bottom - height * 0.78),
                       (cx + half_w, bottom - height * 0.6), (cx + half_w, bottom)])
    fill_outline(ctx, colour, width=2.5, shadow=False)


def z1_shop_burnt(out):
    w, h = 420, 300
    surface, ctx = canvas(w, h)
    rng = np.random.default_rng(121)
    wall = rgb("#6f7d86")
    path_polygon(ctx, [(8, h - 4), (8, 40), (120, 30), (160, 54), (240, 26), (412, 36),
                       (412, h - 4)])
    fill_outline(ctx, wall, width=4, shadow=shade(wall, 0.75), shadow_dir=(1, 0),
                 shadow_size=0.3)
    # Sign board, half burnt
    path_polygon(ctx, [(30, 64), (390, 60), (392, 112), (200, 116), (170, 104), (28, 112)])
    fill_outline(ctx, rgb("#d9b13a"), width=4, shadow=rgb("#b38d22"), shadow_dir=(0, 1))
    # Pictures rather than letters on the sign: the game mirrors scenery at random.
    for i, x in enumerate((70, 130, 190, 250)):
        bottle(ctx, x, 104, 15 if i % 2 else 12, 36 if i % 2 else 30, rgb("#7a1f16"))
    path_ellipse(ctx, 330, 88, 60, 30)
    fill_with(ctx, (0.08, 0.05, 0.05), 0.75)
    # Torn awning
    pts = [(24, 122), (396, 122), (404, 152)]
    for i in range(10):
        x = 404 - i * 38
        pts.append((x - 19, 152 + (18 if i % 3 else 40)))
        pts.append((x - 38, 152))
    path_polygon(ctx, pts)
    fill_outline(ctx, rgb("#c23b2f"), width=3.5, shadow=rgb("#962a21"), shadow_dir=(0, 1))
    for i in range(0, 10, 2):
        ctx.rectangle(24 + i * 38, 124, 38, 26)
        fill_with(ctx, (1, 1, 1), 0.55)
    # Smashed shop window and door
    ctx.rectangle(30, 180, 230, h - 190)
    fill_outline(ctx, rgb("#17131a"), width=4, shadow=False)
    for _ in range(9):
        cx, cy = rng.uniform(40, 250), rng.uniform(190, h - 20)
        path_polygon(ctx, [(cx, cy), (cx + rng.uniform(-30, 30), cy - rng.uniform(20, 50)),
                           (cx + rng.uniform(10, 40), cy + rng.uniform(-10, 10))])
        fill_with(ctx, (0.75, 0.85, 0.95), 0.45)
    ctx.rectangle(300, 180, 80, h - 184)
    fill_outline(ctx, rgb("#3b2a24"), width=4, shadow=False)
    # Soot above the openings
    for x in (100, 200, 340):
        soot(ctx, x, 182, 56, 64)
    save(surface, path_of(out, 1, "shop_burnt"), grit=1.0, seed=122)


def z1_wrecked_car(out):
    w, h = 300, 140
    surface, ctx = canvas(w, h)
    rng = np.random.default_rng(131)
    body = rgb("#3f7fa0")
    path_polygon(ctx, [(8, 104), (10, 72), (60, 64), (96, 30), (196, 28), (236, 62),
                       (290, 70), (292, 104)])
    fill_outline(ctx, body, width=4, shadow=shade(body, 0.7), shadow_dir=(0, 1),
                 shadow_size=0.4)
    # Rust patches
    for _ in range(7):
        path_ellipse(ctx, rng.uniform(30, 270), rng.uniform(70, 96), rng.uniform(10, 24),
                     rng.uniform(5, 10))
        fill_with(ctx, rgb("#a0521f"), 0.8)
    # Broken windows
    path_polygon(ctx, [(104, 38), (146, 36), (146, 62), (78, 64)])
    fill_outline(ctx, rgb("#1a1c22"), width=3, shadow=False)
    path_polygon(ctx, [(156, 36), (192, 36), (222, 62), (156, 62)])
    fill_outline(ctx, rgb("#1a1c22"), width=3, shadow=False)
    path_polygon(ctx, [(160, 40), (186, 40), (172, 56)])
    fill_with(ctx, (0.7, 0.8, 0.9), 0.5)
    ctx.rectangle(270, 76, 18, 10)
    fill_outline(ctx, rgb("#ffd77a"), width=2.5, shadow=False)
    # Flat tyres
    for x in (70, 230):
        path_ellipse(ctx, x, 110, 30, 22)
        fill_outline(ctx, rgb("#1e1c1d"), width=3, shadow=False)
        path_circle(ctx, x, 108, 11)
        fill_outline(ctx, rgb("#8d9299"), width=2.5, shadow=False)
    save(surface, path_of(out, 1, "wrecked_car"), grit=0.8, seed=132)


def plank_fence(ctx, rng, w, h, colour, missing):
    ctx.rectangle(0, h * 0.3, w, 12)
    fill_outline(ctx, shade(colour, 0.8), width=3, shadow=False)
    ctx.rectangle(0, h * 0.7, w, 12)
    fill_outline(ctx, shade(colour, 0.8), width=3, shadow=False)
    x = 4
    while x < w - 26:
        if rng.random() > missing:
            top = rng.uniform(6, 30)
            tilt = rng.uniform(-0.06, 0.06)
            ctx.save()
            ctx.translate(x + 12, h)
            ctx.rotate(tilt)
            path_polygon(ctx, [(-12, 0), (-12, -(h - top)), (0, -(h - top) - 10),
                               (12, -(h - top)), (12, 0)])
            fill_outline(ctx, colour, width=3, shadow=shade(colour, 0.8), shadow_dir=(1, 0))
            ctx.restore()
        x += 28


def z1_fence(out):
    w, h = 320, 130
    surface, ctx = canvas(w, h)
    rng = np.random.default_rng(141)
    plank_fence(ctx, rng, w, h, rgb("#9a7248"), 0.25)
    # Spray-painted warning cross with drips
    for a, b in (((90, 50), (150, 100)), ((150, 50), (90, 100))):
        line(ctx, a, b, rgb("#d6262a"), 9, alpha=0.85)
    for x, length in ((96, 20), (146, 14)):
        line(ctx, (x, 100), (x, 100 + length), rgb("#d6262a"), 3, alpha=0.85)
    save(surface, path_of(out, 1, "fence_broken"), grit=1.0, seed=142)


def z1_lamp(out, name="lamp_post", height=480, seed=151, broken=True):
    w, h = 120, height
    surface, ctx = canvas(w, h)
    pole = rgb("#3a3f46")
    ctx.rectangle(w / 2 - 7, 60, 14, h - 80)
    fill_outline(ctx, pole, width=3, shadow=shade(pole, 0.7), shadow_dir=(1, 0))
    # Base
    path_polygon(ctx, [(w / 2 - 20, h - 2), (w / 2 - 14, h - 40), (w / 2 + 14, h - 40),
                       (w / 2 + 20, h - 2)])
    fill_outline(ctx, pole, width=3, shadow=shade(pole, 0.7), shadow_dir=(1, 0))
    # Arm and head, bent if broken
    ctx.save()
    ctx.translate(w / 2, 64)
    ctx.rotate(0.25 if broken else 0)
    ctx.new_path()
    ctx.move_to(0, 0)
    ctx.curve_to(0, -40, 40, -50, 48, -30)
    stroke(ctx, OUTLINE, 14)
    ctx.new_path()
    ctx.move_to(0, 0)
    ctx.curve_to(0, -40, 40, -50, 48, -30)
    stroke(ctx, pole, 8)
    path_polygon(ctx, [(30, -30), (66, -30), (58, -14), (38, -14)])
    fill_outline(ctx, pole, width=3, shadow=False)
    path_ellipse(ctx, 48, -12, 10, 5)
    fill_with(ctx, (rgb("#5a5f66") if broken else rgb("#fff2b0")))
    ctx.restore()
    # Torn poster
    ctx.rectangle(w / 2 - 14, 220, 28, 40)
    fill_outline(ctx, rgb("#e8dcc0"), width=2, shadow=False)
    save(surface, path_of(out, 1 if name == "lamp_post" else 3, name), grit=0.8, seed=seed)


def z1_hydrant(out):
    w, h = 80, 104
    surface, ctx = canvas(w, h)
    red = rgb("#c7302a")
    path_rounded_rect(ctx, 22, 26, 36, 70, 8)
    fill_outline(ctx, red, width=3.5, shadow=shade(red, 0.72), shadow_dir=(1, 0))
    path_ellipse(ctx, 40, 26, 20, 14)
    fill_outline(ctx, red, width=3.5, shadow=False)
    path_rounded_rect(ctx, 36, 4, 8, 12, 3)
    fill_outline(ctx, red, width=3, shadow=False)
    for x in (10, 58):
        path_rounded_rect(ctx, x, 44, 12, 16, 4)
        fill_outline(ctx, rgb("#d9d3c6"), width=3, shadow=False)
    path_rounded_rect(ctx, 14, 92, 52, 10, 3)
    fill_outline(ctx, shade(red, 0.6), width=3, shadow=False)
    save(surface, path_of(out, 1, "hydrant"), grit=0.8, seed=161)


def rubble_pile(ctx, rng, w, h, colours, count):
    for i in range(count):
        cx = rng.uniform(w * 0.12, w * 0.88)
        spread = 1 - abs(cx - w / 2) / (w / 2)
        cy = h - 6 - rng.uniform(0, h * 0.7 * spread)
        r = rng.uniform(8, 18)
        pts = [(cx + math.cos(a) * r * rng.uniform(0.7, 1.2),
                cy + math.sin(a) * r * rng.uniform(0.6, 1.0)) for a in np.linspace(0, 6.2, 6)]
        path_polygon(ctx, pts)
        colour = colours[i % len(colours)]
        fill_outline(ctx, colour, width=2.5, shadow=shade(colour, 0.75), shadow_dir=(1, 1))


def z1_rubble(out):
    w, h = 200, 96
    surface, ctx = canvas(w, h)
    rng = np.random.default_rng(171)
    # A bent rebar sticking out
    ctx.new_path()
    ctx.move_to(120, 60)
    ctx.curve_to(130, 30, 150, 20, 160, 6)
    stroke(ctx, OUTLINE, 7)
    ctx.new_path()
    ctx.move_to(120, 60)
    ctx.curve_to(130, 30, 150, 20, 160, 6)
    stroke(ctx, rgb("#8b4a2a"), 3)
    rubble_pile(ctx, rng, w, h, [rgb("#9c918c"), rgb("#a0543c"), rgb("#7d726e")], 26)
    save(surface, path_of(out, 1, "rubble"), grit=0.8, seed=172)


def z1_lantern(out):
    # The shop's lantern: drawn with its foot at 5 % of the height from the bottom.
    w, h = 140, 440
    surface, ctx = canvas(w, h)
    iron = rgb("#2f3338")
    cx = w / 2
    glow(ctx, (cx, 70), (10, 70), (1, 0.85, 0.4, 0.75), (1, 0.7, 0.2, 0), (0, 0, w, 150))
    ctx.rectangle(cx - 6, 110, 12, h - 150)
    fill_outline(ctx, iron, width=3, shadow=shade(iron, 0.7), shadow_dir=(1, 0))
    path_polygon(ctx, [(cx - 24, h - 16), (cx - 16, h - 70), (cx + 16, h - 70), (cx + 24, h - 16)])
    fill_outline(ctx, iron, width=3, shadow=shade(iron, 0.7), shadow_dir=(1, 0))
    ctx.rectangle(cx - 30, h - 24, 60, 12)
    fill_outline(ctx, iron, width=3, shadow=False)
    # Lamp house
    path_polygon(ctx, [(cx - 26, 42), (cx + 26, 42), (cx + 20, 104), (cx - 20, 104)])
    fill_outline(ctx, rgb("#ffd66a"), width=4, shadow=rgb("#f0a83a"), shadow_dir=(1, 0))
    path_circle(ctx, cx, 74, 11)
    fill_with(ctx, (1, 1, 0.85))
    for x in (cx - 8, cx + 8):
        line(ctx, (x, 44), (x * 0.94 + cx * 0.06, 102), iron, 3)
    path_polygon(ctx, [(cx - 34, 44), (cx, 14), (cx + 34, 44)])
    fill_outline(ctx, iron, width=3, shadow=False)
    path_circle(ctx, cx, 12, 6)
    fill_outline(ctx, iron, width=2.5, shadow=False)
    ctx.rectangle(cx - 22, 104, 44, 10)
    fill_outline(ctx, iron, width=3, shadow=False)
    save(surface, path_of(out, 1, "lantern"), grit=0.6, seed=181)


# ---------------------------------------------------------------- zone 2: graveyard, night

def z2_bg(out):
    horizon = 430
    surface, ctx, rng = backdrop(201, horizon, [
        (0, rgb("#060a1c")), (0.6, rgb("#14234a")), (1, rgb("#2f4a6a"))])
    stars(ctx, rng, BG_W, horizon, 160, 330)
    glow(ctx, (300, 150), (40, 260), (0.8, 0.9, 1, 0.35), (0.6, 0.7, 1, 0),
         (0, 0, BG_W, horizon))
    path_circle(ctx, 300, 150, 64)
    fill_outline(ctx, rgb("#f2f0dc"), outline=None, width=0, shadow=False)
    for x, y, r in ((280, 135, 12), (320, 170, 9), (305, 120, 6)):
        path_circle(ctx, x, y, r)
        fill_with(ctx, (0.75, 0.74, 0.65), 0.7)
    # Bats
    for bx, by in ((520, 120), (580, 90), (980, 160)):
        ctx.new_path()
        ctx.move_to(bx - 16, by)
        ctx.curve_to(bx - 10, by - 8, bx - 4, by - 2, bx, by + 2)
        ctx.curve_to(bx + 4, by - 2, bx + 10, by - 8, bx + 16, by)
        ctx.curve_to(bx + 8, by + 2, bx + 4, by + 6, bx, by + 6)
        ctx.curve_to(bx - 4, by + 6, bx - 8, by + 2, bx - 16, by)
        fill_with(ctx, rgb("#05060c"))
    # Far hills
    for layer, colour, base in ((0, rgb("#1a2a44"), 360), (1, rgb("#14213a"), 400)):
        ctx.new_path()
        ctx.move_to(0, horizon + 4)
        for x in range(0, BG_W + 40, 40):
            ctx.line_to(x, base - 40 * math.sin(x / (170 + layer * 90) + layer) - 20)
        ctx.line_to(BG_W, horizon + 4)
        ctx.close_path()
        fill_with(ctx, colour)
    behind_road(ctx, horizon, [
        (0, rgb("#1c2e2a")), (1, rgb("#243c30"))])
    # Ground fog
    for _ in range(16):
        path_ellipse(ctx, rng.uniform(0, BG_W), rng.uniform(400, 440), rng.uniform(80, 200),
                     rng.uniform(10, 22))
        fill_with(ctx, (0.7, 0.8, 0.9), 0.12)
    # Grass verge below the road
    below_road(ctx, [
        (0, rgb("#2d4a2c")), (1, rgb("#162616"))])
    for _ in range(260):
        x, y = rng.uniform(0, BG_W), rng.uniform(ROAD_BOTTOM + 6, BG_H)
        line(ctx, (x, y), (x + rng.uniform(-4, 4), y - rng.uniform(6, 14)), rgb("#3f6a38"), 2)
    save(surface, path_of(out, 2, "bg"), grit=0.8, seed=202, palette=True)


def z2_road_details(ctx, rng):
    # A muddy path with stones pressed into it and grass creeping in at the edges.
    for _ in range(30):
        x, y = rng.uniform(0, ROAD_W), rng.uniform(14, 116)
        rx, ry = rng.uniform(6, 13), rng.uniform(4, 7)
        grey = rng.uniform(0.9, 1.15)

        def stone(o, x=x, y=y, rx=rx, ry=ry, grey=grey):
            path_ellipse(ctx, x + o, y, rx, ry)
            fill_outline(ctx, shade(rgb("#857d74"), grey), outline=rgb("#3a332c"), width=1.5,
                         shadow=False)
        wrapped(stone, ROAD_W)
    for _ in range(5):
        x, y = rng.uniform(0, ROAD_W), rng.uniform(40, 100)
        rx = rng.uniform(30, 50)
        wrapped_ellipse(ctx, x, y, rx, 8, (0.15, 0.2, 0.3), 0.6)
    for edge in (0, ROAD_H):
        for i in range(ROAD_W // 6):
            x = i * 6 + 3
            length = 6 + (i * 37 % 11)
            ctx.new_path()
            if edge == 0:
                ctx.move_to(x, 0)
                ctx.line_to(x + (i % 3 - 1) * 2, length)
            else:
                ctx.move_to(x, ROAD_H)
                ctx.line_to(x + (i % 3 - 1) * 2, ROAD_H - length)
            stroke(ctx, rgb("#3f6a38"), 2.5)


def z2_gravestones(out):
    w, h = 340, 160
    surface, ctx = canvas(w, h)
    rng = np.random.default_rng(211)
    stone = rgb("#8c93a0")
    # Mound
    path_ellipse(ctx, w / 2, h, w / 2 - 4, 30)
    fill_outline(ctx, rgb("#2c4a2a"), width=3, shadow=False)
    shapes = [(40, 70, 90, "round"), (110, 60, 120, "cross"), (180, 76, 80, "square"),
              (250, 64, 110, "round"), (310, 44, 70, "square")]
    for x, sw, sh, kind in shapes:
        ctx.save()
        ctx.translate(x, h - 12)
        ctx.rotate(rng.uniform(-0.12, 0.12))
        if kind == "round":
            ctx.new_path()
            ctx.move_to(-sw / 2, 0)
            ctx.line_to(-sw / 2, -sh + sw / 2)
            ctx.arc(0, -sh + sw / 2, sw / 2, math.pi, 2 * math.pi)
            ctx.line_to(sw / 2, 0)
            ctx.close_path()
        elif kind == "cross":
            t = 16
            path_polygon(ctx, [(-t / 2, 0), (-t / 2, -sh * 0.65), (-sw / 2, -sh * 0.65),
                               (-sw / 2, -sh * 0.8), (-t / 2, -sh * 0.8), (-t / 2, -sh),
                               (t / 2, -sh), (t / 2, -sh * 0.8), (sw / 2, -sh * 0.8),
                               (sw / 2, -sh * 0.65), (t / 2, -sh * 0.65), (t / 2, 0)])
        else:
            path_rounded_rect(ctx, -sw / 2, -sh, sw, sh, 6)
        fill_outline(ctx, stone, width=3.5, shadow=shade(stone, 0.7), shadow_dir=(1, 0),
                     shadow_size=0.3)
        if kind != "cross":
            ctx.new_path()
            ctx.move_to(-sw * 0.25, -sh * 0.55)
            ctx.line_to(sw * 0.25, -sh * 0.55)
            ctx.move_to(-sw * 0.2, -sh * 0.4)
            ctx.line_to(sw * 0.2, -sh * 0.4)
            stroke(ctx, shade(stone, 0.55), 3)
            crack(ctx, rng, sw * 0.2, -sh * 0.9, 24, shade(stone, 0.4), 2)
        ctx.restore()
    # Moss and grass at the foot
    for _ in range(70):
        x = rng.uniform(10, w - 10)
        line(ctx, (x, h - 4), (x + rng.uniform(-5, 5), h - rng.uniform(12, 26)), rgb("#3f6a38"),
             2.5)
    save(surface, path_of(out, 2, "gravestones"), grit=1.0, seed=212)


def z2_crypt(out):
    w, h = 300, 320
    surface, ctx = canvas(w, h)
    rng = np.random.default_rng(221)
    stone = rgb("#7d8594")
    with gabled_wall(ctx, [(30, h - 4), (30, 120), (150, 50), (270, 120), (270, h - 4)], stone,
                     0.72):
        bricks(ctx, 30, 50, 270, h, stone, bw=40, bh=20)
    path_polygon(ctx, [(14, 128), (150, 40), (286, 128), (270, 128), (150, 58), (30, 128)])
    fill_outline(ctx, shade(stone, 0.85), width=3, shadow=False)
    # Columns
    for x in (44, 226):
        ctx.rectangle(x, 130, 30, h - 134)
        fill_outline(ctx, shade(stone, 1.15), width=3.5, shadow=shade(stone, 0.9),
                     shadow_dir=(1, 0))
    # Door ajar, green glow inside
    ctx.new_path()
    ctx.move_to(100, h - 4)
    ctx.line_to(100, 190)
    ctx.arc(150, 190, 50, math.pi, 2 * math.pi)
    ctx.line_to(200, h - 4)
    ctx.close_path()
    fill_outline(ctx, rgb("#0d1a12"), width=4, shadow=False)
    glow = cairo.RadialGradient(150, 250, 5, 150, 250, 70)
    glow.add_color_stop_rgba(0, 0.5, 1, 0.5, 0.7)
    glow.add_color_stop_rgba(1, 0.3, 0.9, 0.4, 0)
    ctx.new_path()
    ctx.move_to(100, h - 4)
    ctx.line_to(100, 190)
    ctx.arc(150, 190, 50, math.pi, 2 * math.pi)
    ctx.line_to(200, h - 4)
    ctx.close_path()
    ctx.set_source(glow)
    ctx.fill()
    path_polygon(ctx, [(100, h - 4), (100, 190), (130, 160), (140, h - 4)])
    fill_outline(ctx, rgb("#5a3e2c"), width=3.5, shadow=False)
    # Cross on the roof
    ctx.rectangle(144, 4, 12, 50)
    fill_outline(ctx, stone, width=3, shadow=False)
    ctx.rectangle(128, 16, 44, 11)
    fill_outline(ctx, stone, width=3, shadow=False)
    for _ in range(5):
        crack(ctx, rng, rng.uniform(40, 260), rng.uniform(130, 300), 40, shade(stone, 0.4))
    # Ivy
    for _ in range(30):
        x, y = rng.uniform(30, 110), rng.uniform(120, 300)
        path_ellipse(ctx, x, y, 7, 5)
        fill_outline(ctx, rgb("#2f6a34"), width=1.5, shadow=False)
    save(surface, path_of(out, 2, "crypt"), grit=1.0, seed=222)


def z2_iron_fence(out):
    w, h = 360, 180
    surface, ctx = canvas(w, h)
    iron = rgb("#262a33")
    stone = rgb("#7d8594")
    for y in (60, 150):
        ctx.rectangle(30, y, w - 60, 8)
        fill_outline(ctx, iron, outline=rgb("#0c0d10"), width=2.5, shadow=False)
    for i in range(13):
        x = 44 + i * 22.5
        lean = 0.08 if i in (5, 6) else 0
        ctx.save()
        ctx.translate(x, h - 6)
        ctx.rotate(lean)
        ctx.rectangle(-3, -(h - 40), 6, h - 40)
        fill_outline(ctx, iron, outline=rgb("#0c0d10"), width=2.5, shadow=False)
        path_polygon(ctx, [(-8, -(h - 40)), (0, -(h - 16)), (8, -(h - 40))])
        fill_outline(ctx, iron, outline=rgb("#0c0d10"), width=2.5, shadow=False)
        ctx.restore()
    for x in (4, w - 38):
        ctx.rectangle(x, 20, 34, h - 24)
        fill_outline(ctx, stone, width=3.5, shadow=shade(stone, 0.72), shadow_dir=(1, 0))
        path_circle(ctx, x + 17, 16, 14)
        fill_outline(ctx, stone, width=3, shadow=False)
    save(surface, path_of(out, 2, "iron_fence"), grit=0.8, seed=231)


def tree_branches(rng, x, y, angle, length, width, depth, bounds, out):
    """Collects the segments of a bare, twisted tree; drawn later in two passes so that the
    outline of one branch never cuts across the joint with the next."""
    if depth == 0 or length < 8:
        return
    x0, y0, x1, y1 = bounds
    x2 = min(max(x + math.cos(angle) * length, x0), x1)
    y2 = min(max(y + math.sin(angle) * length, y0), y1)
    mx, my = (x + x2) / 2 + rng.uniform(-10, 10), (y + y2) / 2 + rng.uniform(-6, 6)
    out.append((x, y, mx, my, x2, y2, width))
    count = 2 if depth > 2 else 3
    for k in range(count):
        spread = (k - (count - 1) / 2) * rng.uniform(0.5, 0.8)
        tree_branches(rng, x2, y2, angle + spread + rng.uniform(-0.2, 0.2),
                      length * rng.uniform(0.62, 0.78), max(2.5, width * 0.6), depth - 1,
                      bounds, out)


def draw_branches(ctx, segments, colour):
    for grow, c in ((6, OUTLINE), (0, colour)):
        for x, y, mx, my, x2, y2, width in segments:
            ctx.new_path()
            ctx.move_to(x, y)
            ctx.curve_to(mx, my, mx, my, x2, y2)
            stroke(ctx, c, width + grow)
    # Lighter bark on the lit side of the thick limbs
    for x, y, mx, my, x2, y2, width in segments:
        if width > 10:
            ctx.new_path()
            ctx.move_to(x - width * 0.22, y)
            ctx.curve_to(mx - width * 0.22, my, mx - width * 0.22, my, x2 - width * 0.22, y2)
            stroke(ctx, shade(colour, 1.25), width * 0.25)


def z2_dead_tree(out):
    w, h = 320, 400
    surface, ctx = canvas(w, h)
    rng = np.random.default_rng(241)
    bark = rgb("#5a4638")
    segments = []
    tree_branches(rng, 160, h - 30, -math.pi / 2 + 0.08, 130, 34, 6, (12, 12, w - 12, h), segments)
    # Roots spreading at the foot
    for dx in (-46, -22, 24, 50):
        segments.append((160, h - 40, 160 + dx * 0.6, h - 14, 160 + dx, h - 6, 12))
    draw_branches(ctx, segments, bark)
    # A hollow in the trunk and a crow on a limb
    path_ellipse(ctx, 162, h - 110, 9, 15)
    fill_outline(ctx, rgb("#1a120e"), width=3, shadow=False)
    lx, ly = max(segments[1:8], key=lambda s: s[5])[4:6]
    ctx.new_path()
    ctx.move_to(lx - 14, ly - 4)
    ctx.curve_to(lx - 10, ly - 22, lx + 8, ly - 24, lx + 10, ly - 10)
    ctx.line_to(lx + 20, ly - 12)
    ctx.line_to(lx + 10, ly - 4)
    ctx.close_path()
    fill_outline(ctx, rgb("#15161c"), width=2.5, shadow=False)
    path_circle(ctx, lx + 5, ly - 15, 1.8)
    fill_with(ctx, rgb("#f0d040"))
    save(surface, path_of(out, 2, "dead_tree"), grit=0.8, seed=242)


def pine_hill_piece(out, name, seed):
    w, h = 480, 300
    surface, ctx = canvas(w, h)
    rng = np.random.default_rng(seed)
    far, dark = rgb("#1d3342"), rgb("#132430")
    base_h = 64
    # Hill line that starts and ends at the same height, so pieces join
    ctx.new_path()
    ctx.move_to(0, h)
    ctx.line_to(0, h - base_h - 20)
    bumps = rng.uniform(20, 70)
    for x in range(0, w + 1, 20):
        ctx.line_to(x, h - base_h - 20 - bumps * math.sin(math.pi * x / w))
    ctx.line_to(w, h)
    ctx.close_path()
    fill_with(ctx, dark)
    x = 10
    while x < w - 10:
        th = rng.uniform(120, 220)
        tw = th * rng.uniform(0.32, 0.42)
        ground = h - base_h - 20 - bumps * math.sin(math.pi * x / w) + 10
        pts = [(x, ground - th)]
        for k in range(1, 5):
            yy = ground - th + th * k / 4.4
            pts.append((x + tw / 2 * k / 4, yy))
            pts.append((x + tw / 4 * k / 4, yy))
        pts.append((x + tw / 2, ground))
        pts.append((x - tw / 2, ground))
        for k in range(4, 0, -1):
            yy = ground - th + th * k / 4.4
            pts.append((x - tw / 4 * k / 4, yy))
            pts.append((x - tw / 2 * k / 4, yy))
        path_polygon(ctx, pts)
        fill_outline(ctx, far, outline=dark, width=2, shadow=dark, shadow_dir=(1, 0),
                     shadow_size=0.3)
        x += tw * rng.uniform(0.45, 0.8)
    ctx.rectangle(0, h - base_h, w, base_h)
    fill_with(ctx, dark)
    save(surface, path_of(out, 2, name))


def z2_bush(out):
    w, h = 230, 124
    surface, ctx = canvas(w, h)
    rng = np.random.default_rng(251)
    leaf = rgb("#2c5a2e")
    blobs = [(50, 84, 44), (100, 64, 52), (160, 76, 46), (196, 96, 30), (24, 102, 22)]
    for x, y, r in blobs:
        path_circle(ctx, x, y, r + 3)
        fill_with(ctx, OUTLINE)
    for x, y, r in blobs:
        path_circle(ctx, x, y, r)
        fill_with(ctx, leaf)
    for x, y, r in blobs:
        path_circle(ctx, x - r * 0.25, y - r * 0.3, r * 0.55)
        fill_with(ctx, shade(leaf, 1.25))
    for _ in range(10):
        path_circle(ctx, rng.uniform(30, 200), rng.uniform(50, 110), 3)
        fill_with(ctx, rgb("#c0282a"))
    ctx.rectangle(0, h - 10, w, 10)
    ctx.set_operator(cairo.OPERATOR_CLEAR)
    ctx.fill()
    ctx.set_operator(cairo.OPERATOR_OVER)
    save(surface, path_of(out, 2, "bush"), grit=0.8, seed=252)


def z2_grave_cross(out):
    w, h = 110, 160
    surface, ctx = canvas(w, h)
    wood = rgb("#7a5a3a")
    ctx.save()
    ctx.translate(55, h - 6)
    ctx.rotate(0.14)
    ctx.rectangle(-8, -140, 16, 140)
    fill_outline(ctx, wood, width=3.5, shadow=shade(wood, 0.72), shadow_dir=(1, 0))
    ctx.rectangle(-38, -112, 76, 14)
    fill_outline(ctx, wood, width=3.5, shadow=shade(wood, 0.72), shadow_dir=(0, 1))
    ctx.restore()
    path_ellipse(ctx, 55, h - 8, 46, 8)
    fill_outline(ctx, rgb("#3b2d22"), width=3, shadow=False)
    save(surface, path_of(out, 2, "grave_cross"), grit=0.9, seed=261)


def z2_stump(out):
    w, h = 130, 96
    surface, ctx = canvas(w, h)
    bark = rgb("#5a4232")
    path_polygon(ctx, [(14, h - 4), (28, h - 20), (30, 30), (46, 20), (60, 34), (76, 16),
                       (96, 30), (98, h - 20), (116, h - 4)])
    fill_outline(ctx, bark, width=3.5, shadow=shade(bark, 0.7), shadow_dir=(1, 0))
    path_ellipse(ctx, 64, 30, 32, 9)
    fill_outline(ctx, rgb("#a0805a"), width=3, shadow=False)
    path_ellipse(ctx, 64, 30, 16, 4)
    stroke(ctx, rgb("#6e5236"), 2)
    for x, y in ((26, 56), (102, 70)):
        path_ellipse(ctx, x, y, 9, 6)
        fill_outline(ctx, rgb("#d8c49a"), width=2, shadow=False)
    save(surface, path_of(out, 2, "stump"), grit=0.9, seed=271)


# ---------------------------------------------------------------- zone 3: harbour, evening

def z3_bg(out):
    horizon = 400
    surface, ctx, rng = backdrop(301, horizon, [
        (0, rgb("#24313d")), (0.55, rgb("#4d6370")), (1, rgb("#c98a5a"))])
    for _ in range(12):
        x, y = rng.uniform(-100, BG_W), rng.uniform(30, 240)
        path_ellipse(ctx, x, y, rng.uniform(140, 300), rng.uniform(20, 44))
        fill_with(ctx, (0.15, 0.2, 0.25), 0.35)
    # Lighthouse far away
    path_polygon(ctx, [(1100, horizon), (1108, 300), (1120, 300), (1128, horizon)])
    fill_with(ctx, rgb("#3a4650"))
    ctx.new_path()
    ctx.move_to(1114, 304)
    ctx.line_to(900, 270)
    ctx.line_to(900, 330)
    ctx.close_path()
    fill_with(ctx, (1, 0.95, 0.7), 0.18)
    path_circle(ctx, 1114, 304, 6)
    fill_with(ctx, (1, 0.95, 0.7))
    # Sea
    behind_road(ctx, horizon, [
        (0, rgb("#3e5a68")), (1, rgb("#223642"))])
    for _ in range(60):
        x, y = rng.uniform(0, BG_W), rng.uniform(horizon + 4, ROAD_TOP)
        line(ctx, (x, y), (x + rng.uniform(14, 40), y), rgb("#7c98a4"), 2, alpha=0.5)
    # Quay below the road: concrete edge, then dark water
    band(ctx, (0, ROAD_BOTTOM - 4, BG_W, 70), ROAD_BOTTOM, ROAD_BOTTOM + 66, [
        (0, rgb("#8e9196")), (1, rgb("#6a6e74"))])
    for x in range(0, BG_W, 160):
        line(ctx, (x, ROAD_BOTTOM), (x, ROAD_BOTTOM + 66), rgb("#55595e"), 3)
    ctx.rectangle(0, ROAD_BOTTOM + 62, BG_W, 8)
    fill_outline(ctx, rgb("#585c62"), width=3, shadow=False)
    band(ctx, (0, ROAD_BOTTOM + 70, BG_W, BG_H), ROAD_BOTTOM + 70, BG_H, [
        (0, rgb("#1a2a33")), (1, rgb("#0e181e"))])
    for _ in range(40):
        x, y = rng.uniform(0, BG_W), rng.uniform(ROAD_BOTTOM + 80, BG_H)
        line(ctx, (x, y), (x + rng.uniform(20, 50), y), rgb("#3e5a68"), 2, alpha=0.6)
    # Tyre fenders on the quay wall
    for x in range(80, BG_W, 320):
        path_ellipse(ctx, x, ROAD_BOTTOM + 40, 18, 22)
        fill_outline(ctx, rgb("#1c1c1e"), width=3, shadow=False)
        path_ellipse(ctx, x, ROAD_BOTTOM + 40, 7, 9)
        fill_with(ctx, rgb("#6a6e74"))
    save(surface, path_of(out, 3, "bg"), grit=0.8, seed=302, palette=True)


def z3_road_details(ctx, rng):
    # Concrete slabs with seams, a pair of crane rails and a hazard stripe at the near edge.
    for x in range(64, ROAD_W, 128):
        line(ctx, (x, 10), (x, ROAD_H - 14), rgb("#5c6065"), 2.5)
    line(ctx, (0, 52), (ROAD_W, 52), rgb("#5c6065"), 2)
    for y in (26, 38):
        ctx.rectangle(0, y, ROAD_W, 5)
        fill_with(ctx, rgb("#5e5147"))
        ctx.rectangle(0, y, ROAD_W, 2)
        fill_with(ctx, rgb("#b7b2ab"))
    for _ in range(7):
        x, y = rng.uniform(0, ROAD_W), rng.uniform(60, 108)
        rx, ry = rng.uniform(14, 36), rng.uniform(4, 9)
        wrapped_ellipse(ctx, x, y, rx, ry, (0.1, 0.1, 0.12), 0.35)
    ctx.rectangle(0, ROAD_H - 14, ROAD_W, 14)
    fill_with(ctx, rgb("#e8b923"))
    ctx.save()
    ctx.rectangle(0, ROAD_H - 14, ROAD_W, 14)
    ctx.clip()
    for x in range(-32, ROAD_W + 32, 32):
        path_polygon(ctx, [(x, ROAD_H), (x + 16, ROAD_H), (x + 30, ROAD_H - 14),
                           (x + 14, ROAD_H - 14)])
        fill_with(ctx, rgb("#1c1c1e"))
    ctx.restore()
    ctx.rectangle(0, 0, ROAD_W, 8)
    fill_with(ctx, rgb("#6a6e74"))


def container(ctx, x, y, w, h, colour, label=None):
    path_rounded_rect(ctx, x, y, w, h, 4)
    fill_outline(ctx, colour, width=4, shadow=shade(colour, 0.72), shadow_dir=(0, 1),
                 shadow_size=0.25)
    ctx.save()
    ctx.rectangle(x, y, w, h)
    ctx.clip()
    for k in range(int(w // 14)):
        line(ctx, (x + 10 + k * 14, y + 8), (x + 10 + k * 14, y + h - 8), shade(colour, 0.7), 3)
    ctx.restore()
    ctx.rectangle(x, y, w, 8)
    fill_outline(ctx, shade(colour, 0.8), width=3, shadow=False)
    ctx.rectangle(x, y + h - 8, w, 8)
    fill_outline(ctx, shade(colour, 0.8), width=3, shadow=False)
    if label:
        # A shipping line's mark: a white diamond on a band (no letters: scenery is mirrored).
        ctx.rectangle(x + w * 0.1, y + h * 0.38, w * 0.8, h * 0.24)
        fill_with(ctx, (1, 1, 1), 0.8)
        path_polygon(ctx, [(x + w / 2, y + h * 0.24), (x + w / 2 + h * 0.26, y + h / 2),
                           (x + w / 2, y + h * 0.76), (x + w / 2 - h * 0.26, y + h / 2)])
        fill_outline(ctx, label, width=3, shadow=False)


def z3_container_red(out):
    w, h = 360, 176
    surface, ctx = canvas(w, h)
    container(ctx, 6, 6, w - 12, h - 12, rgb("#b3372b"), rgb("#b3372b"))
    save(surface, path_of(out, 3, "container_red"), grit=1.0, seed=311)


def z3_container_blue(out):
    w, h = 340, 300
    surface, ctx = canvas(w, h)
    container(ctx, 6, h - 150, w - 12, 144, rgb("#2f6aa8"))
    container(ctx, 36, 10, w - 60, 140, rgb("#3d8a4a"), rgb("#2a5e33"))
    save(surface, path_of(out, 3, "container_blue"), grit=1.0, seed=321)


def anchor_sign(ctx, cx, cy, r, colour):
    path_circle(ctx, cx, cy - r * 0.9, r * 0.25)
    stroke(ctx, colour, 4)
    ctx.new_path()
    ctx.move_to(cx, cy - r * 0.65)
    ctx.line_to(cx, cy + r)
    ctx.move_to(cx - r * 0.5, cy - r * 0.35)
    ctx.line_to(cx + r * 0.5, cy - r * 0.35)
    stroke(ctx, colour, 6)
    ctx.new_path()
    ctx.arc(cx, cy + r * 0.1, r * 0.9, 0.35, math.pi - 0.35)
    stroke(ctx, colour, 6)


def z3_warehouse(out):
    w, h = 470, 330
    surface, ctx = canvas(w, h)
    rng = np.random.default_rng(331)
    metal = rgb("#8c8f7e")
    with gabled_wall(ctx, [(8, h - 4), (8, 110), (235, 40), (462, 110), (462, h - 4)], metal,
                     0.75):
        for k in range(0, w, 16):
            line(ctx, (k, 30), (k, h), shade(metal, 0.78), 3)
    path_polygon(ctx, [(0, 116), (235, 32), (470, 116), (462, 122), (235, 44), (8, 122)])
    fill_outline(ctx, rgb("#5a4a40"), width=3, shadow=False)
    # Rolling door, half open
    ctx.rectangle(150, 160, 170, h - 164)
    fill_outline(ctx, rgb("#141619"), width=4, shadow=False)
    ctx.rectangle(150, 160, 170, 90)
    fill_outline(ctx, rgb("#a5703a"), width=4, shadow=False)
    for y in range(170, 250, 12):
        line(ctx, (154, y), (316, y), rgb("#7d5228"), 2)
    # Sign and windows
    path_rounded_rect(ctx, 160, 94, 150, 44, 6)
    fill_outline(ctx, rgb("#f0e8d0"), width=3.5, shadow=False)
    anchor_sign(ctx, 235, 118, 19, rgb("#1f2a36"))
    for x in (40, 370):
        ctx.rectangle(x, 150, 60, 40)
        fill_outline(ctx, rgb("#2a3540"), width=3.5, shadow=False)
        path_polygon(ctx, [(x + 4, 186), (x + 30, 154), (x + 40, 154), (x + 14, 186)])
        fill_with(ctx, (1, 1, 1), 0.25)
    # Rust running down from the roof edge and the window sills
    ctx.save()
    path_polygon(ctx, [(8, h - 4), (8, 110), (235, 40), (462, 110), (462, h - 4)])
    ctx.clip()
    for _ in range(14):
        x = rng.uniform(16, 454)
        if 140 < x < 330:
            continue
        top = 110 - abs(x - 235) * 0.3 if rng.random() < 0.6 else 190
        length = rng.uniform(30, 110)
        grad = vertical_gradient(ctx, 0, top, top + length, [
            (0, (*rgb("#8a4a22"), 0.7)), (1, (*rgb("#8a4a22"), 0.0))])
        ctx.rectangle(x, top, rng.uniform(3, 7), length)
        ctx.set_source(grad)
        ctx.fill()
    ctx.restore()
    save(surface, path_of(out, 3, "warehouse"), grit=1.0, seed=332)


def crate(ctx, x, y, s, wood=rgb("#b88a4a")):
    ctx.rectangle(x, y, s, s)
    fill_outline(ctx, wood, width=4, shadow=shade(wood, 0.75), shadow_dir=(1, 1),
                 shadow_size=0.25)
    ctx.rectangle(x + 8, y + 8, s - 16, s - 16)
    stroke(ctx, shade(wood, 0.6), 3)
    line(ctx, (x + 8, y + 8), (x + s - 8, y + s - 8), shade(wood, 0.6), 5)


def z3_crates(out):
    w, h = 250, 170
    surface, ctx = canvas(w, h)
    crate(ctx, 8, h - 86, 82)
    crate(ctx, 94, h - 86, 82, rgb("#a8793c"))
    crate(ctx, 50, h - 166, 80, rgb("#c09450"))
    crate(ctx, 182, h - 62, 58)
    save(surface, path_of(out, 3, "crates"), grit=1.0, seed=341)


def z3_far_piece(out, name, seed, kind):
    w, h = 500, 300
    surface, ctx = canvas(w, h)
    rng = np.random.default_rng(seed)
    col, dark = rgb("#3a4b57"), rgb("#2a3842")
    base_h = 64
    if kind == "cranes":
        # Booms reach 70 px to the left of a tower and 150 to the right: keep them inside.
        for x0 in (90, 320):
            tower_h = rng.uniform(170, 210)
            top = h - base_h - tower_h
            for dx in (0, 50):
                ctx.rectangle(x0 + dx, top, 10, tower_h)
                fill_with(ctx, col)
            for k in range(6):
                line(ctx, (x0, top + k * tower_h / 6), (x0 + 60, top + (k + 1) * tower_h / 6),
                     col, 4)
            ctx.rectangle(x0 - 70, top - 12, 220, 14)
            fill_with(ctx, col)
            ctx.new_path()
            ctx.move_to(x0 + 30, top - 50)
            ctx.line_to(x0 - 70, top - 10)
            ctx.move_to(x0 + 30, top - 50)
            ctx.line_to(x0 + 150, top - 10)
            stroke(ctx, col, 3)
            line(ctx, (x0 + 120, top), (x0 + 120, top + 80), col, 2)
            ctx.rectangle(x0 + 108, top + 80, 24, 18)
            fill_with(ctx, col)
            path_circle(ctx, x0 + 30, top - 50, 4)
            fill_with(ctx, rgb("#ff4a3a"))
    elif kind == "ship":
        hull = [(10, h - base_h - 10), (40, h - base_h - 80), (470, h - base_h - 80),
                (490, h - base_h - 10)]
        path_polygon(ctx, hull)
        fill_with(ctx, col)
        ctx.rectangle(360, h - base_h - 170, 90, 92)
        fill_with(ctx, col)
        ctx.rectangle(400, h - base_h - 220, 24, 52)
        ctx.fill()
        # Containers stacked on the deck, one to three high
        deck = h - base_h - 80
        for i in range(7):
            stack = int(rng.integers(1, 4))
            for k in range(stack):
                ctx.rectangle(60 + i * 42, deck - (k + 1) * 24, 40, 23)
                fill_with(ctx, shade(col, rng.uniform(0.8, 1.2)))
        windows(ctx, rng, 370, h - base_h - 160, 440, h - base_h - 100, 10, 8, 8, 10,
                rgb("#f0c070"), dark, 0.5)
    else:
        x = 0
        while x < w:
            bw = min(rng.uniform(80, 160), w - x)
            bh = rng.uniform(50, 140)
            path_polygon(ctx, [(x, h - base_h + 2), (x, h - base_h - bh),
                               (x + bw / 2, h - base_h - bh - 24), (x + bw, h - base_h - bh),
                               (x + bw, h - base_h + 2)])
            fill_with(ctx, shade(col, rng.uniform(0.9, 1.1)))
            if rng.random() < 0.5:
                ctx.rectangle(x + bw * 0.7, h - base_h - bh - 80, 14, 80)
                fill_with(ctx, col)
            windows(ctx, rng, x + 10, h - base_h - bh + 16, x + bw - 10, h - base_h - 10, 8,
                    6, 10, 14, rgb("#f0c070"), dark, 0.15, broken=0.3)
            x += bw
    ctx.rectangle(0, h - base_h, w, base_h)
    fill_with(ctx, dark)
    save(surface, path_of(out, 3, name))


def z3_bollard(out):
    w, h = 96, 100
    surface, ctx = canvas(w, h)
    iron = rgb("#2d3035")
    path_rounded_rect(ctx, 26, 30, 44, 64, 8)
    fill_outline(ctx, iron, width=3.5, shadow=shade(iron, 0.7), shadow_dir=(1, 0))
    path_ellipse(ctx, 48, 30, 30, 12)
    fill_outline(ctx, iron, width=3.5, shadow=False)
    path_ellipse(ctx, 48, 27, 18, 6)
    fill_with(ctx, shade(iron, 1.4))
    # Rope
    for k in range(3):
        path_ellipse(ctx, 48, 52 + k * 8, 26, 6)
        stroke(ctx, OUTLINE, 7)
        path_ellipse(ctx, 48, 52 + k * 8, 26, 6)
        stroke(ctx, rgb("#c9a468"), 3.5)
    ctx.new_path()
    ctx.move_to(72, 60)
    ctx.curve_to(86, 70, 90, 86, 94, 98)
    stroke(ctx, OUTLINE, 7)
    ctx.new_path()
    ctx.move_to(72, 60)
    ctx.curve_to(86, 70, 90, 86, 94, 98)
    stroke(ctx, rgb("#c9a468"), 3.5)
    save(surface, path_of(out, 3, "bollard"), grit=0.8, seed=351)


def barrel(ctx, x, y, w, h, colour):
    path_rounded_rect(ctx, x, y, w, h, 8)
    fill_outline(ctx, colour, width=3.5, shadow=shade(colour, 0.7), shadow_dir=(1, 0))
    for yy in (y + h * 0.3, y + h * 0.66):
        ctx.rectangle(x, yy, w, 6)
        fill_outline(ctx, shade(colour, 0.7), width=2.5, shadow=False)
    path_ellipse(ctx, x + w / 2, y + 4, w / 2 - 2, 5)
    fill_with(ctx, shade(colour, 1.3))


def z3_barrels(out):
    w, h = 170, 136
    surface, ctx = canvas(w, h)
    barrel(ctx, 10, 30, 62, 100, rgb("#2f7a9a"))
    barrel(ctx, 78, 44, 62, 86, rgb("#c0502a"))
    # A skull-and-bones warning on the orange one
    path_circle(ctx, 109, 84, 12)
    fill_outline(ctx, rgb("#f2eee0"), width=2.5, shadow=False)
    for dx in (-4, 4):
        path_circle(ctx, 109 + dx, 83, 2.5)
        fill_with(ctx, OUTLINE)
    # Toxic green puddle
    path_ellipse(ctx, 120, 130, 44, 6)
    fill_with(ctx, rgb("#7ad43a"), 0.85)
    save(surface, path_of(out, 3, "barrels"), grit=0.9, seed=361)


# ---------------------------------------------------------------- extra pieces

def z1_billboard(out):
    # A leaning billboard on two posts; its poster shows a burger and a cola, half torn off.
    w, h = 360, 330
    surface, ctx = canvas(w, h)
    rng = np.random.default_rng(191)
    post = rgb("#4b4f57")
    for x in (80, 270):
        ctx.rectangle(x, 150, 16, h - 154)
        fill_outline(ctx, post, width=3.5, shadow=shade(post, 0.7), shadow_dir=(1, 0))
    ctx.new_path()
    ctx.move_to(96, 250)
    ctx.line_to(270, 190)
    ctx.move_to(96, 190)
    ctx.line_to(270, 250)
    stroke(ctx, OUTLINE, 6)
    ctx.save()
    ctx.translate(w / 2, 100)
    ctx.rotate(-0.05)
    path_rounded_rect(ctx, -168, -90, 336, 170, 6)
    fill_outline(ctx, rgb("#f1e6c8"), width=5, shadow=False)
    ctx.rectangle(-156, -78, 312, 146)
    fill_with(ctx, rgb("#3a9ad0"))
    # Burger
    path_ellipse(ctx, -70, -20, 52, 26)
    fill_outline(ctx, rgb("#e39a3a"), width=3, shadow=False)
    ctx.rectangle(-124, -6, 108, 12)
    fill_outline(ctx, rgb("#6a3a1a"), width=3, shadow=False)
    ctx.rectangle(-120, 6, 100, 8)
    fill_outline(ctx, rgb("#5bbf3a"), width=2.5, shadow=False)
    path_rounded_rect(ctx, -122, 14, 104, 20, 8)
    fill_outline(ctx, rgb("#e39a3a"), width=3, shadow=False)
    # Cola cup
    path_polygon(ctx, [(40, -50), (110, -50), (100, 40), (50, 40)])
    fill_outline(ctx, rgb("#d6322a"), width=3, shadow=False)
    line(ctx, (86, -50), (100, -80), OUTLINE, 5)
    # Torn corner hanging down and a splash of blood
    path_polygon(ctx, [(60, -78), (156, -78), (156, 30), (120, -10), (96, 14)])
    fill_outline(ctx, rgb("#d9d2bf"), width=3, shadow=False)
    for _ in range(6):
        path_circle(ctx, rng.uniform(-150, 20), rng.uniform(-70, 60), rng.uniform(4, 12))
        fill_with(ctx, rgb("#8a0b10"), 0.8)
    ctx.restore()
    save(surface, path_of(out, 1, "billboard"), grit=1.0, seed=192)


def z2_stone_cross(out):
    # A tall ringed stone cross on a plinth, ivy climbing its foot.
    w, h = 200, 340
    surface, ctx = canvas(w, h)
    rng = np.random.default_rng(281)
    stone = rgb("#9aa0ab")
    cx = w / 2
    # Ring behind the arms
    path_circle(ctx, cx, 96, 46)
    path_circle(ctx, cx, 96, 32)
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    ctx.new_path()
    ctx.arc(cx, 96, 46, 0, 2 * math.pi)
    ctx.new_sub_path()
    ctx.arc(cx, 96, 32, 0, 2 * math.pi)
    fill_outline(ctx, shade(stone, 0.9), width=3.5, shadow=False)
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    # Shaft and arms
    path_polygon(ctx, [(cx - 14, 20), (cx + 14, 20), (cx + 16, 70), (cx + 62, 76), (cx + 62, 108),
                       (cx + 16, 114), (cx + 20, 262), (cx - 20, 262), (cx - 16, 114),
                       (cx - 62, 108), (cx - 62, 76), (cx - 16, 70)])
    fill_outline(ctx, stone, width=4, shadow=shade(stone, 0.75), shadow_dir=(1, 0),
                 shadow_size=0.3)
    # Carved knot in the middle
    path_circle(ctx, cx, 92, 10)
    stroke(ctx, shade(stone, 0.6), 3)
    for y in (140, 180, 220):
        line(ctx, (cx - 10, y), (cx + 10, y + 12), shade(stone, 0.6), 2.5)
    # Plinth in two steps
    ctx.rectangle(cx - 46, 258, 92, 24)
    fill_outline(ctx, shade(stone, 0.9), width=3.5, shadow=False)
    ctx.rectangle(cx - 60, 280, 120, h - 284)
    fill_outline(ctx, shade(stone, 0.85), width=3.5, shadow=shade(stone, 0.65), shadow_dir=(1, 0))
    for _ in range(3):
        crack(ctx, rng, rng.uniform(cx - 40, cx + 40), rng.uniform(286, 320), 22,
              shade(stone, 0.4))
    crack(ctx, rng, cx + 8, 40, 30, shade(stone, 0.4))
    # Ivy
    for _ in range(30):
        x, y = cx - 22 + rng.uniform(-8, 10), rng.uniform(150, 330)
        path_ellipse(ctx, x, y, 6, 4)
        fill_outline(ctx, rgb("#2f6a34"), width=1.5, shadow=False)
    save(surface, path_of(out, 2, "stone_cross"), grit=1.0, seed=282)


def z3_forklift(out):
    w, h = 280, 220
    surface, ctx = canvas(w, h)
    yellow = rgb("#e8b923")
    # Mast and forks at the front (right)
    ctx.rectangle(200, 20, 14, 170)
    fill_outline(ctx, rgb("#3a3e44"), width=3.5, shadow=False)
    ctx.rectangle(214, 176, 60, 9)
    fill_outline(ctx, rgb("#3a3e44"), width=3, shadow=False)
    # Body and cabin cage
    path_polygon(ctx, [(20, 190), (20, 120), (60, 110), (200, 110), (200, 190)])
    fill_outline(ctx, yellow, width=4, shadow=shade(yellow, 0.72), shadow_dir=(0, 1))
    for x0, x1 in ((70, 80), (180, 190)):
        line(ctx, (x0, 112), (x1 - 10, 30), OUTLINE, 8)
        line(ctx, (x0, 112), (x1 - 10, 30), rgb("#3a3e44"), 4)
    ctx.rectangle(56, 24, 130, 10)
    fill_outline(ctx, rgb("#3a3e44"), width=3, shadow=False)
    # Seat and counterweight
    path_rounded_rect(ctx, 96, 84, 40, 28, 6)
    fill_outline(ctx, rgb("#2b2b2e"), width=3, shadow=False)
    ctx.rectangle(20, 130, 40, 50)
    fill_outline(ctx, shade(yellow, 0.8), width=3, shadow=False)
    for x in range(24, 56, 10):
        line(ctx, (x, 134), (x + 6, 176), OUTLINE, 3)
    # Wheels, one flat
    for x, r in ((62, 26), (170, 30)):
        path_circle(ctx, x, h - r - 2, r)
        fill_outline(ctx, rgb("#1e1c1d"), width=3, shadow=False)
        path_circle(ctx, x, h - r - 2, r * 0.42)
        fill_outline(ctx, rgb("#8d9299"), width=2.5, shadow=False)
    save(surface, path_of(out, 3, "forklift"), grit=0.9, seed=391)


# ---------------------------------------------------------------- all

def main(out):
    z1_bg(out)
    road_tile(out, 1, [(0, rgb("#56535a")), (1, rgb("#3f3c42"))], z1_road_details, 105)
    for name, seed in (("skyline_a", 106), ("skyline_b", 107), ("skyline_c", 108)):
        skyline_piece(out, 1, name, seed, 460, 300, Z1_FAR, Z1_FAR_DARK, rgb("#f0a040"), 60)
    z1_house_ruin(out)
    z1_shop_burnt(out)
    z1_wrecked_car(out)
    z1_fence(out)
    z1_lamp(out)
    z1_hydrant(out)
    z1_rubble(out)
    z1_lantern(out)
    z1_billboard(out)

    z2_bg(out)
    road_tile(out, 2, [(0, rgb("#6d6152")), (1, rgb("#54493d"))], z2_road_details, 205)
    for name, seed in (("forest_a", 206), ("forest_b", 207), ("forest_c", 208)):
        pine_hill_piece(out, name, seed)
    z2_gravestones(out)
    z2_crypt(out)
    z2_iron_fence(out)
    z2_dead_tree(out)
    z2_bush(out)
    z2_grave_cross(out)
    z2_stump(out)
    z2_stone_cross(out)

    z3_bg(out)
    road_tile(out, 3, [(0, rgb("#8a8d90")), (1, rgb("#6c6f73"))], z3_road_details, 305)
    z3_far_piece(out, "cranes", 306, "cranes")
    z3_far_piece(out, "ship", 307, "ship")
    z3_far_piece(out, "docks_far", 308, "docks")
    z3_container_red(out)
    z3_container_blue(out)
    z3_warehouse(out)
    z3_crates(out)
    z3_bollard(out)
    z3_barrels(out)
    z3_forklift(out)
    z1_lamp(out, "harbour_lamp", 500, 371, broken=False)

    # Every element the level data names must have been drawn.
    for zone, names in gen_data.zone_element_names().items():
        for name in names + ["bg", "road"]:
            assert os.path.exists(path_of(out, zone, name)), (zone, name)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "assets")
