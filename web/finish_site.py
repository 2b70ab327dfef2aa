#!/usr/bin/env python3
"""Completes the browser build's folder: the page's own files, the home-screen icons (drawn
from the game's punch button) and the service worker with the list of every file and a
version that changes with their contents.

    finish_site.py WEB_SOURCE_DIR ASSETS_DIR SITE_DIR
"""
import hashlib
import json
import os
import shutil
import sys

from PIL import Image

PAGE_FILES = ("index.html", "shell.js", "shell.css", "manifest.webmanifest")
ICON_SIZES = (192, 512)


def icons(assets, site):
    art = Image.open(os.path.join(assets, "textures/gui/skill1.png")).convert("RGBA")
    for size in ICON_SIZES:
        canvas = Image.new("RGBA", (size, size), (24, 20, 18, 255))
        inner = int(size * 0.86)
        pic = art.resize((inner, inner), Image.LANCZOS)
        canvas.alpha_composite(pic, ((size - inner) // 2, (size - inner) // 2))
        canvas.save(os.path.join(site, "icon-%d.png" % size), optimize=True)


def main():
    src, assets, site = sys.argv[1:4]
    for name in PAGE_FILES:
        shutil.copyfile(os.path.join(src, name), os.path.join(site, name))
    icons(assets, site)
    files = sorted(f for f in os.listdir(site)
                   if os.path.isfile(os.path.join(site, f)) and f != "sw.js"
                   and not f.startswith("."))
    digest = hashlib.sha256()
    for f in files:
        with open(os.path.join(site, f), "rb") as fh:
            digest.update(f.encode() + b"\0" + fh.read())
    with open(os.path.join(src, "sw.js")) as fh:
        worker = fh.read()
    worker = worker.replace("__VERSION__", digest.hexdigest()[:16])
    worker = worker.replace("__FILES__", json.dumps(["./"] + files))
    with open(os.path.join(site, "sw.js"), "w") as fh:
        fh.write(worker)


if __name__ == "__main__":
    main()
