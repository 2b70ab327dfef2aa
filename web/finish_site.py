#!/usr/bin/env python3
"""Completes the browser build's folder: the page's own files (the data loader with the list of
packages), the home-screen icons (drawn from the game's punch button), the service worker
with the list of every file and a version that changes with their contents, and a Brotli and
a gzip copy of each file that compresses, for servers that send such copies as they are.

    finish_site.py WEB_SOURCE_DIR ASSETS_DIR SITE_DIR PACKAGES_JSON
"""
import gzip
import hashlib
import json
import os
import shutil
import subprocess
import sys

from PIL import Image

PAGE_FILES = ("index.html", "shell.js", "shell.css", "manifest.webmanifest", "resolution.js")
# 32: the tab's icon (192 and 512 are for the home screen).
ICON_SIZES = (32, 192, 512)
# What gains from compression; pictures, sounds and the packs' WebP and Ogg are compressed
# already, but the packs also hold the game's text data.
COMPRESSED = (".html", ".js", ".css", ".webmanifest", ".wasm", ".pack", ".json")


def icons(assets, site):
    art = Image.open(os.path.join(assets, "textures/gui/skill1.png")).convert("RGBA")
    for size in ICON_SIZES:
        canvas = Image.new("RGBA", (size, size), (24, 20, 18, 255))
        inner = int(size * 0.86)
        pic = art.resize((inner, inner), Image.LANCZOS)
        canvas.alpha_composite(pic, ((size - inner) // 2, (size - inner) // 2))
        canvas.save(os.path.join(site, "icon-%d.png" % size), optimize=True)


def compressed_copies(site, name):
    path = os.path.join(site, name)
    for suffix in (".br", ".gz"):
        if os.path.exists(path + suffix):
            os.remove(path + suffix)
    if not name.endswith(COMPRESSED):
        return
    subprocess.run(["brotli", "-q", "11", "-f", "-o", path + ".br", path], check=True)
    with open(path, "rb") as src, open(path + ".gz", "wb") as raw:
        with gzip.GzipFile(fileobj=raw, mode="wb", compresslevel=9, mtime=0, filename="") as out:
            shutil.copyfileobj(src, out)
    # A copy no smaller than the file itself is not worth sending.
    for suffix in (".br", ".gz"):
        if os.path.getsize(path + suffix) >= os.path.getsize(path):
            os.remove(path + suffix)


def main():
    src, assets, site, packages = sys.argv[1:5]
    for name in PAGE_FILES:
        shutil.copyfile(os.path.join(src, name), os.path.join(site, name))
    with open(packages) as fh:
        manifest = fh.read().strip()
    json.loads(manifest)  # a damaged list stops the build here, not in the page
    with open(os.path.join(src, "data.js")) as fh:
        loader = fh.read().replace("__PACKAGES__", manifest)
    loader = loader.replace("__CODE_BYTES__", str(os.path.getsize(os.path.join(site, "game.wasm"))))
    with open(os.path.join(site, "data.js"), "w") as fh:
        fh.write(loader)
    icons(assets, site)
    # The folder holds this build and nothing else: an earlier build's packages would be
    # listed for the service worker to keep.
    keep = set(PAGE_FILES) | {"data.js", "sw.js", "game.js", "game.wasm"}
    keep |= {"icon-%d.png" % size for size in ICON_SIZES}
    keep |= {p["file"] for p in json.loads(manifest)["packages"]}
    for f in os.listdir(site):
        base = f[:-3] if f.endswith((".br", ".gz")) else f
        if base not in keep and os.path.isfile(os.path.join(site, f)):
            os.remove(os.path.join(site, f))
    files = sorted(f for f in os.listdir(site)
                   if os.path.isfile(os.path.join(site, f)) and f != "sw.js"
                   and not f.startswith(".") and not f.endswith((".br", ".gz")))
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
    for f in files + ["sw.js"]:
        compressed_copies(site, f)


if __name__ == "__main__":
    main()
