#!/usr/bin/python3
"""Pictures of the interface: HUD, buttons, gauge, shop, pickups, logo, blood pools."""
import math
import os
import sys

import cairo

from common import *  # noqa: F401,F403


def pixel(out):
    # Stretched over the whole screen as a black cover and as invisible touch areas.
    surface, ctx = canvas(4, 4)
    ctx.set_source_rgb(1, 1, 1)
    ctx.paint()
    save(surface, os.path.join(out, "textures", "pixel.png"))


def main(out):
    pixel(out)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "assets")
