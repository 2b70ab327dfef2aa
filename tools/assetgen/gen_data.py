#!/usr/bin/python3
"""Writes assets/data/enemies.json and assets/data/levels.json.

The game reads every scalar of these files as text, so every number below is written
as a JSON string. Speeds are base speeds: the game moves a character by speed x 3 points
per frame (the hero's base speed is 2, so he walks 6 points per frame). Level lengths and
spawn distances are in road units: the travelled distance grows by 60 units per second
while the hero walks and the road scrolls.
"""
import json
import os
import sys

# name, positionsType, speed, hp, minDamage, damagRandomeRange, hitAreaWidth, superModePoints
# Damage of one blow is minDamage + 1 .. minDamage + damagRandomeRange. Kinds that are not
# "standing" (the dog and the cat) cannot be punched, only kicked, and do not flinch.
ENEMIES = [
    ("zombie", "standing", "0.4", "4", "4", "5", "40", "10"),
    ("fat", "standing", "0.28", "12", "9", "6", "60", "25"),
    ("dog", "fourlegged", "1.1", "4", "3", "4", "45", "12"),
    ("cat", "fourlegged", "1.35", "3", "2", "3", "30", "8"),
    ("zombie2", "standing", "0.6", "7", "6", "5", "42", "15"),
    ("zombie4", "standing", "0.5", "9", "7", "6", "48", "18"),
]

NO, COIN, HEALTH = 0, 1, 2

# Scenery of each zone: (name, anchorX, anchorY). Far pieces touch edge to edge, so they
# are drawn to join seamlessly; near pieces stand on the far edge of the road, foreground
# pieces on the near kerb and pass in front of the fighters.
ZONES = {
    1: {
        "fg_elements": [("lamp_post", "0.5", "0"), ("hydrant", "0.5", "0.05"),
                        ("rubble", "0.5", "0.1")],
        "closebg_elements": [("house_ruin", "0", "0.03"), ("shop_burnt", "0", "0.03"),
                             ("wrecked_car", "0", "0.06"), ("fence_broken", "0", "0.03"),
                             ("billboard", "0", "0.03")],
        "farbg_elements": [("skyline_a", "0", "0.2"), ("skyline_b", "0", "0.2"),
                           ("skyline_c", "0", "0.2")],
    },
    2: {
        "fg_elements": [("bush", "0.5", "0.1"), ("grave_cross", "0.5", "0.05"),
                        ("stump", "0.5", "0.1")],
        "closebg_elements": [("gravestones", "0", "0.03"), ("crypt", "0", "0.03"),
                             ("iron_fence", "0", "0.03"), ("dead_tree", "0", "0.03"),
                             ("stone_cross", "0", "0.03")],
        "farbg_elements": [("forest_a", "0", "0.2"), ("forest_b", "0", "0.2"),
                           ("forest_c", "0", "0.2")],
    },
    3: {
        "fg_elements": [("bollard", "0.5", "0.05"), ("barrels", "0.5", "0.05"),
                        ("harbour_lamp", "0.5", "0")],
        "closebg_elements": [("container_red", "0", "0.03"), ("container_blue", "0", "0.03"),
                             ("warehouse", "0", "0.03"), ("crates", "0", "0.03"),
                             ("forklift", "0", "0.03")],
        "farbg_elements": [("cranes", "0", "0.2"), ("ship", "0", "0.2"),
                           ("docks_far", "0", "0.2")],
    },
}

R, L = "0", "1"  # "scale" 1 sends the enemy in from the left edge, behind the hero

# zone, length, [(distance, name, side, bonus)]
LEVELS = [
    (1, 3600, [
        (200, "zombie", R, COIN), (650, "zombie", R, NO), (1100, "zombie", R, COIN),
        (1550, "zombie", R, NO), (1900, "zombie", R, COIN), (2350, "zombie", R, HEALTH),
        (2800, "zombie", R, NO), (3200, "zombie", R, COIN),
    ]),
    (1, 4200, [
        (200, "zombie", R, COIN), (600, "zombie", R, NO), (650, "zombie", R, COIN),
        (1100, "zombie", L, NO), (1500, "zombie", R, COIN), (1900, "cat", R, NO),
        (2300, "zombie", R, HEALTH), (2700, "zombie", L, COIN), (2750, "zombie", R, NO),
        (3200, "cat", R, COIN), (3600, "zombie", R, NO), (3650, "zombie", R, NO),
    ]),
    (1, 4800, [
        (200, "zombie", R, COIN), (500, "zombie", R, NO), (900, "fat", R, COIN),
        (1300, "zombie", L, NO), (1350, "zombie", R, NO), (1800, "cat", R, COIN),
        (2200, "zombie", R, HEALTH), (2250, "zombie", R, NO), (2300, "zombie", L, COIN),
        (2800, "fat", R, NO), (3200, "cat", L, COIN), (3600, "zombie", R, HEALTH),
        (3650, "zombie", R, NO), (4000, "fat", R, COIN), (4300, "zombie", L, NO),
    ]),
    (2, 5000, [
        (200, "zombie", R, COIN), (550, "dog", R, NO), (900, "zombie", R, NO),
        (950, "zombie", R, COIN), (1400, "dog", L, COIN), (1800, "fat", R, NO),
        (2200, "zombie", R, HEALTH), (2250, "cat", R, NO), (2700, "dog", R, COIN),
        (2750, "zombie", L, NO), (3200, "fat", R, COIN), (3600, "zombie", R, NO),
        (3650, "dog", L, HEALTH), (4100, "zombie", R, NO), (4150, "zombie", R, COIN),
        (4500, "fat", R, NO), (4600, "cat", L, NO),
    ]),
    (2, 5400, [
        (200, "zombie4", R, COIN), (600, "zombie", R, NO), (650, "dog", L, NO),
        (1100, "zombie4", R, COIN), (1500, "fat", R, NO), (1550, "zombie", R, COIN),
        (2000, "cat", L, NO), (2050, "dog", L, HEALTH), (2500, "zombie4", R, NO),
        (2550, "zombie", R, COIN), (3000, "fat", R, NO), (3050, "zombie", L, COIN),
        (3500, "dog", R, NO), (3550, "dog", L, NO), (3900, "zombie4", R, HEALTH),
        (4300, "fat", R, COIN), (4350, "zombie", R, NO), (4800, "zombie4", R, COIN),
        (4850, "cat", L, NO),
    ]),
    (2, 5800, [
        (200, "zombie", R, COIN), (250, "zombie", R, NO), (600, "zombie4", R, NO),
        (650, "dog", L, COIN), (1100, "fat", R, NO), (1150, "fat", R, NO),
        (1600, "cat", L, NO), (1650, "cat", R, HEALTH), (2100, "zombie4", R, COIN),
        (2150, "zombie", R, NO), (2200, "zombie", L, NO), (2700, "dog", R, COIN),
        (2750, "dog", L, NO), (3200, "fat", R, HEALTH), (3250, "zombie4", R, COIN),
        (3700, "zombie", R, NO), (3750, "zombie", R, NO), (3800, "dog", L, NO),
        (4300, "zombie4", R, NO), (4350, "fat", R, COIN), (4800, "cat", L, HEALTH),
        (4850, "zombie4", R, NO), (5200, "fat", R, NO), (5250, "zombie4", R, COIN),
    ]),
    (3, 6000, [
        (200, "zombie2", R, COIN), (600, "zombie", R, NO), (650, "zombie", R, NO),
        (1000, "zombie2", R, COIN), (1050, "dog", L, NO), (1500, "fat", R, HEALTH),
        (1550, "zombie4", R, COIN), (2000, "cat", L, NO), (2050, "cat", R, NO),
        (2100, "zombie4", R, NO),
        (2500, "zombie2", R, COIN), (2550, "zombie", L, NO), (3000, "fat", R, NO),
        (3050, "dog", L, HEALTH), (3500, "zombie2", R, COIN), (3550, "zombie4", R, NO),
        (4000, "zombie", R, NO), (4050, "zombie", R, NO), (4100, "zombie2", L, COIN),
        (4600, "fat", R, NO), (4650, "dog", R, HEALTH), (4700, "zombie2", L, NO),
        (5100, "zombie4", R, COIN),
        (5150, "zombie2", R, NO), (5500, "cat", L, NO), (5550, "fat", R, NO),
    ]),
    (3, 6400, [
        (200, "zombie2", R, COIN), (250, "zombie2", R, NO), (700, "fat", R, NO),
        (750, "dog", L, COIN), (1200, "zombie4", R, NO), (1250, "zombie4", R, HEALTH),
        (1700, "cat", L, COIN), (1750, "cat", L, NO), (2200, "zombie2", R, NO),
        (2250, "fat", R, COIN), (2300, "zombie", L, NO), (2800, "dog", R, NO),
        (2850, "dog", R, NO), (2900, "zombie", L, NO), (3400, "fat", R, HEALTH),
        (3450, "zombie2", R, COIN), (3900, "zombie4", R, NO), (3950, "zombie", R, NO),
        (4000, "dog", L, COIN), (4500, "fat", R, NO), (4550, "fat", R, HEALTH),
        (5000, "zombie2", R, COIN), (5050, "cat", L, NO), (5100, "zombie4", R, NO),
        (5600, "zombie2", R, NO), (5650, "zombie4", R, COIN), (5700, "dog", L, NO),
    ]),
    (3, 7000, [
        (200, "zombie", R, COIN), (250, "zombie", R, NO), (300, "zombie", L, NO),
        (800, "zombie2", R, COIN), (850, "zombie4", R, NO), (1300, "dog", L, NO),
        (1350, "cat", L, HEALTH), (1800, "fat", R, COIN), (1850, "fat", R, NO),
        (2400, "zombie2", R, NO), (2450, "zombie2", L, COIN), (3000, "zombie4", R, NO),
        (3050, "dog", R, HEALTH), (3100, "cat", L, NO), (3600, "fat", R, NO),
        (3650, "zombie2", R, NO), (3700, "zombie4", L, COIN), (4200, "dog", R, NO),
        (4250, "dog", L, NO), (4300, "zombie", R, HEALTH), (4800, "zombie2", R, COIN),
        (4850, "fat", R, NO), (4900, "zombie4", R, NO), (5400, "cat", L, NO),
        (5450, "dog", L, COIN), (5500, "zombie2", R, NO), (6000, "fat", R, HEALTH),
        (6050, "zombie4", R, NO), (6100, "zombie2", R, COIN), (6150, "dog", L, NO),
        (6500, "fat", R, COIN), (6550, "zombie4", R, NO),
    ]),
]


def check():
    names = {e[0] for e in ENEMIES}
    for index, (zone, length, entries) in enumerate(LEVELS, 1):
        assert zone in ZONES, index
        distances = [e[0] for e in entries]
        assert distances == sorted(distances), f"level {index}: spawn distances out of order"
        assert distances[-1] < length - 300, f"level {index}: last enemy too close to the end"
        for _, name, side, bonus in entries:
            assert name in names and side in (R, L) and bonus in (NO, COIN, HEALTH), index


def enemies_doc():
    keys = ("name", "positionsType", "speed", "hp", "minDamage", "damagRandomeRange",
            "hitAreaWidth", "superModePoints")
    return {"enemies": [dict(zip(keys, row)) for row in ENEMIES]}


def levels_doc():
    levels = []
    for zone, length, entries in LEVELS:
        levels.append({
            "zoneId": str(zone),
            "length": str(length),
            "enemies": [{"name": name, "scale": side, "distance": str(distance),
                         "bonus": str(bonus)} for distance, name, side, bonus in entries],
        })
    zones = []
    for zone_id, lists in ZONES.items():
        zone = {"id": str(zone_id)}
        for key, elements in lists.items():
            zone[key] = [{"name": n, "type": "sprite", "anchorX": ax, "anchorY": ay}
                         for n, ax, ay in elements]
        zones.append(zone)
    return {"levels": levels, "zones": zones}


def zone_element_names():
    return {zone: [e[0] for lst in lists.values() for e in lst] for zone, lists in ZONES.items()}


def write(path, doc):
    with open(path, "w", encoding="utf-8") as out:
        json.dump(doc, out, indent=1)
        out.write("\n")


def main(out_dir):
    check()
    data = os.path.join(out_dir, "data")
    os.makedirs(data, exist_ok=True)
    write(os.path.join(data, "enemies.json"), enemies_doc())
    write(os.path.join(data, "levels.json"), levels_doc())


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "assets")
