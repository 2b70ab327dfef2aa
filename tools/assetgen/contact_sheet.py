#!/usr/bin/python3
"""Lays every picture under assets/textures on one sheet for a person to look over.

Usage: contact_sheet.py ASSETS_DIR OUT_PNG [MAX_THUMB_HEIGHT]
Pictures are shown on a checkerboard (so transparency shows), shrunk to the thumbnail
height when taller, each labelled with its path and pixel size.
"""
import os
import sys

from PIL import Image, ImageDraw, ImageFont

SHEET_WIDTH = 2200
PAD = 12
LABEL_H = 30


def checker(w, h, cell=12):
    im = Image.new("RGBA", (w, h), (200, 200, 200, 255))
    d = ImageDraw.Draw(im)
    for y in range(0, h, cell):
        for x in range((y // cell) % 2 * cell, w, cell * 2):
            d.rectangle([x, y, x + cell - 1, y + cell - 1], fill=(150, 150, 150, 255))
    return im


def main(assets, out, max_h=240):
    root = os.path.join(assets, "textures")
    files = []
    for folder, _, names in os.walk(root):
        files += [os.path.join(folder, n) for n in names if n.endswith(".png")]
    files.sort()
    font_path = os.path.join(assets, "fonts", "BD_Cartoon_Shout.ttf")
    font = ImageFont.truetype(font_path, 15) if os.path.exists(font_path) else None

    cells = []
    for path in files:
        im = Image.open(path).convert("RGBA")
        w, h = im.size
        scale = min(1.0, max_h / h, (SHEET_WIDTH - 2 * PAD) / w)
        thumb = im.resize((max(1, round(w * scale)), max(1, round(h * scale))), Image.LANCZOS)
        label = f"{os.path.relpath(path, root)}  {w}x{h}"
        cells.append((thumb, label))

    # Pack left to right into rows.
    rows, row, x = [], [], PAD
    for thumb, label in cells:
        cw = max(thumb.width, 10 + 8 * len(label) // 1)
        if row and x + cw > SHEET_WIDTH - PAD:
            rows.append(row)
            row, x = [], PAD
        row.append((thumb, label, cw))
        x += cw + PAD
    if row:
        rows.append(row)
    height = PAD + sum(max(t.height for t, _, _ in r) + LABEL_H + PAD for r in rows)
    sheet = Image.new("RGBA", (SHEET_WIDTH, height), (60, 60, 66, 255))
    draw = ImageDraw.Draw(sheet)
    y = PAD
    for r in rows:
        x = PAD
        rh = max(t.height for t, _, _ in r)
        for thumb, label, cw in r:
            bg = checker(thumb.width, thumb.height)
            bg.alpha_composite(thumb)
            sheet.paste(bg, (x, y))
            draw.text((x, y + thumb.height + 4), label, fill=(255, 255, 255, 255), font=font)
            x += cw + PAD
        y += rh + LABEL_H + PAD
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    sheet.convert("RGB").save(out)
    print(f"{out}: {len(cells)} pictures")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], int(sys.argv[3]) if len(sys.argv) > 3 else 240)
