"""Drawing helpers shared by the picture generators.

Every picture is drawn with cairo (anti-aliased vectors) and written through PIL as
straight-alpha RGBA PNG without time stamps, so a run always produces the same bytes.
Random touches (grit, stains, stars) come from generators seeded per picture.
"""
import math
import os

import cairo
import numpy as np
from PIL import Image

OUTLINE = (0.09, 0.06, 0.06)
OUTLINE_WIDTH = 3.0


def rgb(hex_colour):
    h = hex_colour.lstrip("#")
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def shade(colour, factor):
    """Darker (factor < 1) or lighter (factor > 1) version of a colour."""
    if factor <= 1:
        return tuple(c * factor for c in colour)
    return tuple(c + (1 - c) * (factor - 1) for c in colour)


def canvas(width, height):
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, int(width), int(height))
    ctx = cairo.Context(surface)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    return surface, ctx


def to_array(surface):
    """Straight-alpha RGBA array (height, width, 4) of a cairo surface."""
    surface.flush()
    w, h = surface.get_width(), surface.get_height()
    stride = surface.get_stride()
    buf = np.frombuffer(surface.get_data(), dtype=np.uint8).reshape(h, stride)[:, :w * 4]
    bgra = buf.reshape(h, w, 4).astype(np.float64)
    alpha = bgra[:, :, 3:4]
    safe = np.where(alpha > 0, alpha, 1.0)
    colour = np.clip(np.round(bgra[:, :, :3] * 255.0 / safe), 0, 255)
    colour = np.where(alpha > 0, colour, 0)
    out = np.empty((h, w, 4), dtype=np.uint8)
    out[:, :, 0] = colour[:, :, 2]
    out[:, :, 1] = colour[:, :, 1]
    out[:, :, 2] = colour[:, :, 0]
    out[:, :, 3] = bgra[:, :, 3]
    return out


def save_array(array, path, palette=False):
    """Writes RGBA pixels as a PNG. With palette, as 255 colours (median cut, error diffused)
    and one fully transparent entry for the pixels under half alpha: a third of the bytes for a
    large gritty picture, which a player downloads in the browser, and no difference on screen."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if not palette:
        Image.fromarray(array, "RGBA").save(path, format="PNG", compress_level=9)
        return
    rgb = Image.fromarray(np.ascontiguousarray(array[:, :, :3]), "RGB")
    quantized = rgb.quantize(colors=255, method=Image.Quantize.MEDIANCUT,
                             dither=Image.Dither.FLOYDSTEINBERG)
    index = np.array(quantized, dtype=np.uint8)
    index[array[:, :, 3] < 128] = 255
    colours = (quantized.getpalette() or [])[:255 * 3]
    colours += [0] * (256 * 3 - len(colours))
    out = Image.fromarray(index, "P")
    out.putpalette(colours)
    out.save(path, format="PNG", compress_level=9, transparency=255)


def save(surface, path, grit=0.0, seed=0, palette=False):
    """Writes the surface; grit > 0 darkens and lightens pixels at random for a worn look."""
    array = to_array(surface)
    if grit > 0:
        array = add_grit(array, grit, seed)
    save_array(array, path, palette)


def add_grit(array, amount, seed):
    rng = np.random.default_rng(seed)
    h, w = array.shape[:2]
    fine = rng.normal(0.0, 1.0, (h, w))
    # A coarser layer of blotches, upsampled from a small grid.
    gh, gw = max(2, h // 12), max(2, w // 12)
    coarse = rng.normal(0.0, 1.0, (gh, gw))
    coarse = np.array(Image.fromarray(((coarse + 3) * 40).clip(0, 255).astype(np.uint8))
                      .resize((w, h), Image.BILINEAR), dtype=np.float64) / 40 - 3
    factor = 1.0 + amount * (0.35 * fine + 0.65 * coarse) * 0.12
    out = array.copy()
    out[:, :, :3] = np.clip(array[:, :, :3] * factor[:, :, None], 0, 255).astype(np.uint8)
    return out


def path_polygon(ctx, points):
    ctx.new_path()
    ctx.move_to(*points[0])
    for p in points[1:]:
        ctx.line_to(*p)
    ctx.close_path()


def path_rounded_rect(ctx, x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    ctx.new_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def path_circle(ctx, x, y, r):
    ctx.new_path()
    ctx.arc(x, y, r, 0, 2 * math.pi)
    ctx.close_path()


def path_ellipse(ctx, x, y, rx, ry):
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(rx, ry)
    ctx.new_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    ctx.close_path()


def fill_outline(ctx, colour, outline=OUTLINE, width=OUTLINE_WIDTH, shadow=None,
                 shadow_dir=(1, 1), shadow_size=0.35):
    """Fills the current path with a two-tone look (a darker band on the shadow side)
    and strokes it with the dark cartoon outline."""
    path = ctx.copy_path()
    x0, y0, x1, y1 = ctx.fill_extents()
    ctx.set_source_rgb(*colour)
    ctx.fill_preserve()
    if shadow is not False:
        shadow_colour = shadow if shadow is not None else shade(colour, 0.72)
        ctx.save()
        ctx.clip_preserve()
        ctx.new_path()
        w, h = x1 - x0, y1 - y0
        dx, dy = shadow_dir
        # A band along the shadowed edges of the bounding box.
        ctx.set_source_rgb(*shadow_colour)
        if dx > 0:
            ctx.rectangle(x1 - w * shadow_size, y0, w * shadow_size + 1, h + 1)
        elif dx < 0:
            ctx.rectangle(x0 - 1, y0, w * shadow_size + 1, h + 1)
        if dy > 0:
            ctx.rectangle(x0, y1 - h * shadow_size, w + 1, h * shadow_size + 1)
        elif dy < 0:
            ctx.rectangle(x0, y0 - 1, w + 1, h * shadow_size + 1)
        ctx.fill()
        ctx.restore()
    ctx.new_path()
    ctx.append_path(path)
    if outline is not None and width > 0:
        ctx.set_source_rgb(*outline)
        ctx.set_line_width(width)
        ctx.stroke()
    ctx.new_path()


def stroke(ctx, colour=OUTLINE, width=OUTLINE_WIDTH, alpha=1.0):
    ctx.set_source_rgba(*colour, alpha)
    ctx.set_line_width(width)
    ctx.stroke()


def vertical_gradient(ctx, x, y0, y1, stops):
    grad = cairo.LinearGradient(x, y0, x, y1)
    for offset, colour in stops:
        if len(colour) == 4:
            grad.add_color_stop_rgba(offset, *colour)
        else:
            grad.add_color_stop_rgb(offset, *colour)
    return grad
