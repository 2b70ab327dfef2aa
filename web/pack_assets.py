#!/usr/bin/env python3
"""Packs the game's assets for the browser into a few data packages the page fetches as the
game needs them: "core" (what the title shows but its scenery: fonts, data, the logo, the
title's figures), one package per zone's scenery ("zone1", ...), "play" (the fight's and the
shop's figures and pictures), "effects" (the fight's sounds) and "music", the last two
fetched once the title is up, without anything waiting for them. Pictures become WebP, decoded by the browser itself; sounds
become Ogg Vorbis, decoded by SDL_mixer.

    pack_assets.py ASSETS_DIR STAGE_DIR OUT_DIR

Writes OUT_DIR/<package>.pack (the files one after the other), STAGE_DIR/packages.json (which
file lies where in which package, and each level's scenery package, read by finish_site.py) and STAGE_DIR/pictures.tsv (each
picture's sizes, its WebP settings and its PSNR against the PNG). Converted files are kept in
STAGE_DIR/cache by the hash of their source, so a rebuild converts only what changed.
"""
import hashlib
import json
import math
import multiprocessing
import os
import shutil
import subprocess
import sys
import tempfile

import numpy
from PIL import Image

# The lowest PSNR a converted picture may have against its source, over straight colour
# weighted by alpha and alpha itself (what is drawn), in dB. The backdrops are stored in 255
# colours with error diffusion: to keep their dither noise grain for grain costs four times
# the bytes (zone 1: 249 kB at 41 dB, 64 kB at 37 dB, where what differs is the grain), so
# palette pictures keep a lower bound.
MIN_PSNR = 40.0
MIN_PSNR_PALETTE = 36.5
# Tried in turn, each as small as it gets, the smallest that keeps MIN_PSNR wins. Lossy WebP
# keeps alpha lossless; near-lossless suits flat drawn art with hard edges.
WEBP_CHOICES = [("lossy q%d" % q, ["-q", str(q), "-m", "6", "-alpha_q", "100", "-sharp_yuv"])
                for q in (80, 88, 94, 98)]
WEBP_CHOICES += [("near-lossless %d" % n, ["-near_lossless", str(n), "-m", "6", "-q", "100"])
                 for n in (20, 40, 60)]
WEBP_CHOICES += [("lossless", ["-lossless", "-z", "9"])]
# Vorbis quality (-1 to 10): the music at about 64 kbit/s stereo, the effects (mono, under
# three seconds) a little higher, where the size hardly changes.
OGG_QUALITY = {"music": "0", "effect": "2"}
# Raise when a conversion above changes, so cached results are made anew.
RECIPE = "1"


# What the title shows (besides the scenery of the player's zone) and the loading screen.
TITLE_FILES = ("data/", "fonts/", "config/", "textures/pixel.png", "textures/gui/logo.png",
               "textures/gui/fb.png", "textures/gui/tw.png", "textures/gui/buttons/",
               "animations/vavez_title.", "animations/zombie_title.", "sounds/btn_onPress.")


def package_of(rel):
    # The font's licence goes with the game, but nothing reads it: not before the title.
    if rel.startswith("fonts/LICENSE"):
        return "play"
    if rel.startswith("textures/levels/"):
        return "zone" + rel.split("/")[2]
    if rel.startswith("sounds/music_"):
        return "music"
    if rel.startswith(TITLE_FILES):
        return "core"
    if rel.startswith("sounds/"):
        return "effects"
    return "play"


def psnr(source, converted):
    a = numpy.asarray(Image.open(source).convert("RGBA"), dtype=numpy.float64)
    b = numpy.asarray(Image.open(converted).convert("RGBA"), dtype=numpy.float64)
    if a.shape != b.shape:
        return 0.0
    pa = numpy.concatenate([a[..., :3] * a[..., 3:4] / 255.0, a[..., 3:4]], -1)
    pb = numpy.concatenate([b[..., :3] * b[..., 3:4] / 255.0, b[..., 3:4]], -1)
    mse = float(((pa - pb) ** 2).mean())
    return 99.0 if mse == 0 else 10.0 * math.log10(255.0 ** 2 / mse)


def convert_picture(src, out):
    """The smallest WebP of src that keeps its PSNR bound; returns (setting, psnr)."""
    bound = MIN_PSNR_PALETTE if Image.open(src).mode == "P" else MIN_PSNR
    best = None
    with tempfile.TemporaryDirectory() as tmp:
        for i, (name, options) in enumerate(WEBP_CHOICES):
            trial = os.path.join(tmp, "%d.webp" % i)
            subprocess.run(["cwebp", "-quiet", *options, src, "-o", trial], check=True)
            size = os.path.getsize(trial)
            if best is not None and size >= best[1]:
                continue
            quality = psnr(src, trial)
            if quality >= bound:
                best = (trial, size, name, quality)
        if best is None:  # lossless always passes; kept for a damaged encoder's sake
            raise RuntimeError("no WebP setting keeps %s at %.1f dB" % (src, bound))
        shutil.copyfile(best[0], out)
    return best[2], best[3]


def convert_sound(src, out, kind):
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "sound.wav")
        subprocess.run(["sox", src, wav], check=True)
        subprocess.run(["oggenc", "-Q", "-q", OGG_QUALITY[kind], "-o", out, wav], check=True)


def digest(path, extra=""):
    h = hashlib.sha1((RECIPE + extra).encode())
    with open(path, "rb") as fh:
        h.update(fh.read())
    return h.hexdigest()


def convert(job):
    """(rel, src, cache) -> (rel, stored name, converted path, note)."""
    rel, src, cache = job
    base, ext = os.path.splitext(rel)
    palette = ext == ".png" and Image.open(src).mode == "P"
    key = os.path.join(cache, digest(src, " palette %.1f" % MIN_PSNR_PALETTE if palette else ""))
    if ext == ".png":
        out, note = key + ".webp", key + ".txt"
        if not (os.path.exists(out) and os.path.exists(note)):
            setting, quality = convert_picture(src, out + ".part")
            os.replace(out + ".part", out)
            with open(note, "w") as fh:
                fh.write("%s\t%.1f" % (setting, quality))
        with open(note) as fh:
            return rel, rel, out, fh.read()
    if ext == ".mp3":
        out = key + ".ogg"
        if not os.path.exists(out):
            convert_sound(src, out + ".part", "music" if package_of(rel) == "music" else "effect")
            os.replace(out + ".part", out)
        return rel, base + ".ogg", out, ""
    return rel, rel, src, ""


def main():
    assets, stage, out_dir = sys.argv[1:4]
    cache = os.path.join(stage, "cache")
    os.makedirs(cache, exist_ok=True)
    os.makedirs(out_dir, exist_ok=True)
    jobs = []
    for root, _, files in os.walk(assets):
        for f in sorted(files):
            src = os.path.join(root, f)
            rel = os.path.relpath(src, assets).replace(os.sep, "/")
            if not rel.endswith(".md"):
                jobs.append((rel, src, cache))
    jobs.sort()
    with multiprocessing.Pool(min(4, os.cpu_count() or 1)) as pool:
        done = pool.map(convert, jobs)

    packages = {}
    pictures = ["file\tpng bytes\twebp bytes\tsetting\tpsnr dB"]
    for rel, stored, path, note in done:
        packages.setdefault(package_of(rel), []).append((stored, path, rel.endswith(".png")))
        if note:
            pictures.append("%s\t%d\t%d\t%s" % (rel, os.path.getsize(os.path.join(assets, rel)),
                                                 os.path.getsize(path), note))
    manifest = []
    for name in sorted(packages):
        offset = 0
        entries = []
        with open(os.path.join(out_dir, name + ".pack"), "wb") as pack:
            for stored, path, picture in packages[name]:
                with open(path, "rb") as fh:
                    data = fh.read()
                pack.write(data)
                entries.append([stored, offset, len(data), 1 if picture else 0])
                offset += len(data)
        manifest.append({"name": name, "file": name + ".pack", "bytes": offset, "files": entries})
    # The package of each level's scenery, so that the page can fetch a returning player's
    # zone from the start, beside the game itself.
    with open(os.path.join(assets, "data", "levels.json")) as fh:
        levels = ["zone" + str(level.get("zoneId", "1")).strip() for level in json.load(fh)["levels"]]
    with open(os.path.join(stage, "packages.json"), "w") as fh:
        json.dump({"packages": manifest, "levels": levels}, fh, separators=(",", ":"))
    with open(os.path.join(stage, "pictures.tsv"), "w") as fh:
        fh.write("\n".join(pictures) + "\n")


if __name__ == "__main__":
    main()
