"""Draws contact sheets of the written characters (not part of the assets)."""

import os
import sys

sys.dont_write_bytecode = True

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import preview  # noqa: E402

SHEETS = [("vavez", "Vavez"), ("vavez", "Zombie3"), ("zombie1", "Zombie1"), ("zombie1", "Fat"),
          ("zombie4", "Zombie4"), ("cat", "Cat"), ("cat", "Dog"), ("vavez_title", "default"),
          ("zombie_title", "default")]
TIERED = ["arm_right_1", "arm_right_2", "arm_right_3", "arm_left_1", "arm_left_2", "arm_left_3",
          "leg_right_2", "leg_left_2", "leg_right_3", "leg_left_3", "head", "body_1", "body_2"]


def tier(t):
    ov = {s: s if t == 1 else f"{s}_{t}" for s in TIERED}
    ov["belt"] = "belt_4" if t == 4 else "belt"
    return ov


def main():
    files = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "..", "assets", "animations")
    out = sys.argv[2] if len(sys.argv) > 2 else os.path.join(HERE, "..", "..", "..", "build", "ska-preview")
    os.makedirs(out, exist_ok=True)
    for name, skin in SHEETS:
        big = name.endswith("_title")
        preview.sheet(files, name, skin, os.path.join(out, f"{name}_{skin}.png"), frames=8,
                      cell=(220, 260) if big else (170, 190), scale=0.62, origin=0.62)
    preview.setup_sheet(files, "vavez", [("Vavez", tier(t)) for t in (1, 2, 3, 4)],
                        os.path.join(out, "vavez_tiers.png"), scale=1.0)


if __name__ == "__main__":
    main()
