"""Cartoon painting helpers: every shape is filled in two tones (a shadow
crescent on the side away from the light, which comes from the upper front)
and outlined in a dark ink line. All sizes are in world units."""

import math

import cairo

INK = (0.10, 0.07, 0.09)
LINE = 3.0          # outer silhouette line
THIN = 1.6          # inner detail line


def hexc(h):
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def dark(c, f=0.72):
    return tuple(v * f for v in c)


def light(c, f=0.35):
    return mix(c, (1, 1, 1), f)


# --- paths -----------------------------------------------------------------

def poly(ctx, pts, closed=True):
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    if closed:
        ctx.close_path()


def smooth(ctx, pts, closed=True, tension=0.5):
    """Catmull-Rom curve through the points."""
    n = len(pts)
    if n < 3:
        poly(ctx, pts, closed)
        return
    ctx.move_to(*pts[0])
    rng = range(n) if closed else range(n - 1)
    for i in rng:
        p0 = pts[(i - 1) % n] if (closed or i > 0) else pts[i]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if (closed or i + 2 < n) else pts[(i + 1) % n]
        k = tension / 3.0 * 2.0
        c1 = (p1[0] + (p2[0] - p0[0]) * k / 2, p1[1] + (p2[1] - p0[1]) * k / 2)
        c2 = (p2[0] - (p3[0] - p1[0]) * k / 2, p2[1] - (p3[1] - p1[1]) * k / 2)
        ctx.curve_to(c1[0], c1[1], c2[0], c2[1], p2[0], p2[1])
    if closed:
        ctx.close_path()


def capsule(ctx, x1, y1, r1, x2, y2, r2):
    """A limb: two circles joined by their outer tangents."""
    dx, dy = x2 - x1, y2 - y1
    L = math.hypot(dx, dy)
    th = math.atan2(dy, dx)
    if L < abs(r1 - r2) + 1e-6:
        ctx.arc(x1, y1, max(r1, r2), 0, 2 * math.pi)
        ctx.close_path()
        return
    al = math.acos(max(-1.0, min(1.0, (r1 - r2) / L)))
    ctx.new_sub_path()
    ctx.arc(x2, y2, r2, th - al, th + al)
    ctx.arc(x1, y1, r1, th + al, th - al + 2 * math.pi)
    ctx.close_path()


def ellipse(ctx, cx, cy, rx, ry, rot=0.0):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(math.radians(rot))
    ctx.scale(rx, ry)
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.close_path()
    ctx.restore()


def rrect(ctx, x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


# --- filling -----------------------------------------------------------------

def shape(ctx, path, base, shade=None, lit=None, off=(2.4, 2.0), line=LINE):
    """Fills `path` (a callable adding the path) in two tones and inks it.
    shade: colour of the crescent away from the light (default: darker base);
    lit: optional thin highlight crescent on the lit side."""
    if shade is None:
        shade = dark(base)
    ctx.save()
    ctx.new_path()
    path(ctx)
    ctx.clip()
    ctx.set_source_rgb(*shade)
    ctx.paint()
    ctx.save()
    ctx.translate(off[0], off[1])
    ctx.new_path()
    path(ctx)
    ctx.set_source_rgb(*base)
    ctx.fill()
    ctx.restore()
    if lit is not None:
        ctx.push_group()
        ctx.set_source_rgb(*lit)
        ctx.paint()
        ctx.set_operator(cairo.OPERATOR_DEST_OUT)
        ctx.translate(-off[0] * 0.55, -off[1] * 0.55)
        ctx.new_path()
        path(ctx)
        ctx.set_source_rgba(0, 0, 0, 1)
        ctx.fill()
        ctx.pop_group_to_source()
        ctx.paint_with_alpha(0.9)
    ctx.restore()
    if line:
        ctx.new_path()
        path(ctx)
        ink(ctx, line)


def ink(ctx, width=LINE, colour=INK):
    ctx.set_source_rgb(*colour)
    ctx.set_line_width(width)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.stroke()


def flat(ctx, path, colour, alpha=1.0):
    ctx.new_path()
    path(ctx)
    ctx.set_source_rgba(*colour, alpha)
    ctx.fill()


def line(ctx, pts, width=THIN, colour=INK, curve=False):
    ctx.new_path()
    if curve:
        smooth(ctx, pts, closed=False)
    else:
        poly(ctx, pts, closed=False)
    ink(ctx, width, colour)


def clipped(ctx, path, fn):
    """Runs fn with drawing clipped to path (for stripes, stains, plates)."""
    ctx.save()
    ctx.new_path()
    path(ctx)
    ctx.clip()
    fn(ctx)
    ctx.restore()


# --- path factories --------------------------------------------------------

def P_capsule(*a):
    return lambda ctx: capsule(ctx, *a)


def P_ellipse(*a):
    return lambda ctx: ellipse(ctx, *a)


def P_smooth(pts, closed=True):
    return lambda ctx: smooth(ctx, pts, closed)


def P_poly(pts):
    return lambda ctx: poly(ctx, pts)


def P_rrect(*a):
    return lambda ctx: rrect(ctx, *a)
