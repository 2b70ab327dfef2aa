#!/usr/bin/env python3
"""Splits the game's assets into the browser's two data packages and packs each with
emscripten's file packager: "core" (all the title and the first zone need, loaded before the
game starts) and "zones" (the later zones' scenery, fetched while the player plays).

    pack_assets.py ASSETS_DIR STAGE_DIR OUT_DIR FILE_PACKAGER
"""
import os
import shutil
import subprocess
import sys

# Scenery of the zones after the first; everything else goes into the core package.
LATER_ZONES = ("textures/levels/2/", "textures/levels/3/")


def stage(assets, stage_dir):
    for name in ("core", "zones"):
        shutil.rmtree(os.path.join(stage_dir, name), ignore_errors=True)
    for root, _, files in os.walk(assets):
        for f in sorted(files):
            src = os.path.join(root, f)
            rel = os.path.relpath(src, assets).replace(os.sep, "/")
            if rel.endswith(".md"):
                continue
            package = "zones" if rel.startswith(LATER_ZONES) else "core"
            dst = os.path.join(stage_dir, package, "assets", rel)
            os.makedirs(os.path.dirname(dst), exist_ok=True)
            shutil.copyfile(src, dst)


def pack(packager, stage_dir, out_dir, name):
    cmd = [packager, os.path.join(out_dir, name + ".data"),
           "--preload", os.path.join(stage_dir, name, "assets") + "@/assets",
           "--js-output=" + os.path.join(out_dir, name + ".js"), "--no-node"]
    subprocess.run(cmd, check=True)


def main():
    assets, stage_dir, out_dir, packager = sys.argv[1:5]
    os.makedirs(out_dir, exist_ok=True)
    stage(assets, stage_dir)
    for name in ("core", "zones"):
        pack(packager, stage_dir, out_dir, name)


if __name__ == "__main__":
    main()
