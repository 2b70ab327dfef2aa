"""Checks the written character files against what the game asks of them:
skeletons, skins, every equipment attachment of the hero, animations and the
events each must raise. Prints one line per fault; exit status 1 on any."""

import json
import os
import struct
import sys

sys.dont_write_bytecode = True

HERO_SLOTS = ["arm_right_3", "arm_left_3", "leg_right_2", "leg_left_2", "leg_right_3", "leg_left_3", "head",
              "body_1", "body_2", "arm_left_1", "arm_left_2", "arm_right_1", "arm_right_2"]
HERO_ATTACKS = ["attack1_b", "attack2_b", "attack3_b", "kick1_b", "attack5_b", "super_attack"]
ENEMY = {"zombie1": ["Zombie1", "Fat"], "cat": ["Dog", "Cat"], "zombie4": ["Zombie4"]}
BOSS_SKINS = ["Boss1", "Boss2", "Boss3"]
BOSS_ATTACKS = ["smash", "swipe"]
BOSS_WIND_UP = 0.4  # seconds from an attack's start to its blow, at the least


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", head[16:24])


def check(folder):
    faults = []

    def fault(msg):
        faults.append(msg)

    def load(name):
        try:
            with open(os.path.join(folder, name + ".json")) as f:
                doc = json.load(f)
            with open(os.path.join(folder, name + ".atlas")) as f:
                atlas = json.load(f)
        except (OSError, ValueError) as e:
            fault(f"{name}: cannot read: {e}")
            return None, None
        size = png_size(os.path.join(folder, atlas.get("page", "")))
        if size is None:
            fault(f"{name}: page picture missing or not a PNG")
        elif size != (atlas["width"], atlas["height"]):
            fault(f"{name}: page is {size}, atlas says {atlas['width']}x{atlas['height']}")
        else:
            for n, v in size and zip("wh", size) or []:
                if v & (v - 1):
                    fault(f"{name}: page side {v} is not a power of two")
            for rn, r in atlas["regions"].items():
                if r["x"] < 0 or r["y"] < 0 or r["x"] + r["width"] > size[0] or r["y"] + r["height"] > size[1]:
                    fault(f"{name}: region {rn} outside the page")
        names = set()
        for b in doc["bones"]:
            if "parent" in b and b["parent"] not in names:
                fault(f"{name}: bone {b['name']} listed before its parent")
            names.add(b["name"])
        slots = {s["name"] for s in doc["slots"]}
        for skin, d in doc["skins"].items():
            for slot, atts in d.items():
                if slot not in slots:
                    fault(f"{name}: skin {skin} names unknown slot {slot}")
                for an, a in atts.items():
                    if a.get("region", an) not in atlas["regions"]:
                        fault(f"{name}: {skin}/{slot}/{an} has no region")
        for an, a in doc["animations"].items():
            dur = a["duration"]
            for e in a.get("events", []):
                if not (0 < e["time"] <= dur):
                    fault(f"{name}: {an} event {e['name']} at {e['time']} outside (0, {dur}]")
                if e["name"] not in doc["events"]:
                    fault(f"{name}: {an} raises undeclared event {e['name']}")
            for bn, tl in a.get("bones", {}).items():
                if bn not in names:
                    fault(f"{name}: {an} animates unknown bone {bn}")
                for kind, keys in tl.items():
                    times = [k["time"] for k in keys]
                    if times != sorted(times) or times[0] < 0 or times[-1] > dur + 1e-9:
                        fault(f"{name}: {an} {bn} {kind} keys out of order or range")
        return doc, atlas

    def events(doc, name, anim):
        a = doc["animations"].get(anim)
        if a is None:
            fault(f"{name}: no animation {anim}")
            return None, []
        return a, a.get("events", [])

    def has_skin_attachment(doc, skin, slot, att):
        return att in doc["skins"].get(skin, {}).get(slot, {}) or att in doc["skins"].get("default", {}).get(slot, {})

    def common(doc, name):
        for anim in ("walk",):
            a, ev = events(doc, name, anim)
            if ev:
                fault(f"{name}: {anim} raises events")
        a, ev = events(doc, name, "hit")
        if a and not (ev and abs(ev[-1]["time"] - a["duration"]) < 1e-6):
            fault(f"{name}: hit has no event at its end")
        for anim in ("death", "death2"):
            a, ev = events(doc, name, anim)
            if a and not (ev and ev[-1]["name"].startswith("death") and abs(ev[-1]["time"] - a["duration"]) < 1e-6):
                fault(f"{name}: {anim} has no death event at its end")

    def attack(doc, name, anim):
        a, ev = events(doc, name, anim)
        if a is None:
            return
        hits = [e for e in ev if e["name"].endswith("_hit")]
        if not hits:
            fault(f"{name}: {anim} has no _hit event")
            return
        later = [e for e in ev if e["time"] > hits[0]["time"] and not e["name"].endswith("_hit")]
        if not later:
            fault(f"{name}: {anim} has no event after its _hit")
        if name == "vavez" and not any(e["name"].endswith("_end") for e in later):
            fault(f"{name}: {anim} has no _end event after its _hit")

    doc, _ = load("vavez")
    if doc:
        common(doc, "vavez")
        a, ev = events(doc, "vavez", "idle")
        if a and [e["name"] for e in ev] != ["start"]:
            fault("vavez: idle must raise start once")
        elif a and ev[0]["time"] < a["duration"] * 0.5:
            fault("vavez: idle raises start early in the loop")
        for anim in HERO_ATTACKS:
            attack(doc, "vavez", anim)
        for skin in ("Vavez", "Zombie3"):
            if skin not in doc["skins"]:
                fault(f"vavez: no skin {skin}")
        for slot in HERO_SLOTS:
            for t in (1, 2, 3, 4):
                att = slot if t == 1 else f"{slot}_{t}"
                if not has_skin_attachment(doc, "Vavez", slot, att):
                    fault(f"vavez: Vavez lacks {slot}/{att}")
        for att in ("belt", "belt_4"):
            if not has_skin_attachment(doc, "Vavez", "belt", att):
                fault(f"vavez: Vavez lacks belt/{att}")
    for name, skins in ENEMY.items():
        doc, _ = load(name)
        if not doc:
            continue
        common(doc, name)
        events(doc, name, "idle")
        attack(doc, name, "attack")
        for skin in skins:
            if skin not in doc["skins"]:
                fault(f"{name}: no skin {skin}")
    doc, _ = load("boss")
    if doc:
        common(doc, "boss")
        events(doc, "boss", "idle")
        for anim in BOSS_ATTACKS:
            attack(doc, "boss", anim)
            a, ev = events(doc, "boss", anim)
            if ev and ev[0]["time"] < BOSS_WIND_UP:
                fault(f"boss: {anim} lands before its wind-up has shown")
        for skin in BOSS_SKINS:
            if skin not in doc["skins"]:
                fault(f"boss: no skin {skin}")
    for name in ("vavez_title", "zombie_title"):
        doc, _ = load(name)
        if doc and "idle" not in doc["animations"]:
            fault(f"{name}: no idle")
    return faults


if __name__ == "__main__":
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                                "..", "..", "..", "assets", "animations")
    faults = check(folder)
    for f in faults:
        print("check:", f)
    print(f"check: {'ok' if not faults else str(len(faults)) + ' fault(s)'}")
    sys.exit(1 if faults else 0)
