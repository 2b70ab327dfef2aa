#!/usr/bin/python3
"""Builds assets/fonts/BD_Cartoon_Shout.ttf from Debian's Comic Neue Bold.

Comic Neue ships as CFF-flavoured OpenType. The game asks for a .ttf, so the cubic
outlines are turned into quadratic TrueType outlines (glyf/loca) here; metrics, kerning
and the character map are kept as they are. The licence (SIL OFL 1.1, no reserved font
name) travels beside the font.
"""
import os
import sys

from fontTools.pens.cu2quPen import Cu2QuPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont, newTable

SOURCE = "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf"
LICENCE = "/usr/share/doc/fonts-comic-neue/copyright"
# Largest distance, in font units, between a cubic curve and its quadratic stand-in.
MAX_ERROR = 1.0


def to_truetype(font):
    order = font.getGlyphOrder()
    glyph_set = font.getGlyphSet()
    glyf = newTable("glyf")
    glyf.glyphOrder = order
    glyf.glyphs = {}
    for name in order:
        pen = TTGlyphPen(glyph_set)
        # CFF contours run counter-clockwise, TrueType ones clockwise.
        glyph_set[name].draw(Cu2QuPen(pen, MAX_ERROR, reverse_direction=True))
        glyf.glyphs[name] = pen.glyph()
    font["glyf"] = glyf
    font["loca"] = newTable("loca")
    for tag in ("CFF ", "VORG"):
        if tag in font:
            del font[tag]

    maxp = font["maxp"]
    maxp.tableVersion = 0x00010000
    for field in ("maxZones", "maxTwilightPoints", "maxStorage", "maxFunctionDefs",
                  "maxInstructionDefs", "maxStackElements", "maxSizeOfInstructions",
                  "maxComponentElements", "maxComponentDepth"):
        setattr(maxp, field, 0)
    maxp.maxZones = 1

    head = font["head"]
    head.indexToLocFormat = 0
    head.glyphDataFormat = 0

    post = font["post"]
    post.formatType = 2.0
    post.extraNames = []
    post.mapping = {}
    post.glyphOrder = order
    font.sfntVersion = "\x00\x01\x00\x00"


def main(out_dir):
    fonts = os.path.join(out_dir, "fonts")
    os.makedirs(fonts, exist_ok=True)
    font = TTFont(SOURCE, recalcTimestamp=False)
    to_truetype(font)
    target = os.path.join(fonts, "BD_Cartoon_Shout.ttf")
    # recalcTimestamp=False keeps the head table's dates, so every run writes the same bytes.
    font.recalcTimestamp = False
    font.save(target)
    with open(LICENCE, encoding="utf-8") as src:
        licence = src.read()
    with open(os.path.join(fonts, "LICENSE-BD_Cartoon_Shout.txt"), "w", encoding="utf-8") as dst:
        dst.write("BD_Cartoon_Shout.ttf is Comic Neue Bold (Debian package fonts-comic-neue),\n"
                  "converted from CFF to TrueType outlines. It is distributed under the SIL Open\n"
                  "Font License 1.1, reproduced below with the upstream copyright notice.\n\n")
        dst.write(licence)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "assets")
