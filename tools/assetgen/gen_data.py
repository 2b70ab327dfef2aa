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
# "standing" (the dog and the cat) cannot be punched, only kicked, and do not flinch. They fall
# to a kick or two whatever the boot, so their danger lies in numbers and in where they stand:
# at the heels of a standing enemy they bite past it while the hero works through it, and that
# fight costs what the leader takes, so punch, kick and health all count. A hero hit by anyone
# starts his run of blows again, so in a crowd an enemy's hit points are the blows it really
# takes: the fat zombie is a wall. Rage comes slowly, so the jump attack is an answer to a bad
# moment, not to every group.
ENEMIES = [
    ("zombie", "standing", "0.55", "4", "3", "3", "40", "2"),
    ("fat", "standing", "0.4", "36", "11", "4", "60", "6"),
    ("dog", "fourlegged", "1.2", "2", "6", "3", "45", "3"),
    ("cat", "fourlegged", "1.4", "1", "3", "2", "30", "2"),
    ("zombie2", "standing", "0.95", "14", "8", "4", "42", "3"),
    ("zombie4", "standing", "0.7", "18", "13", "4", "48", "4"),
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

# Members of a group that come from the same side follow each other this far apart (road
# units), so they arrive in a file rather than all at once.
FILE_GAP = 12


def group(distance, right="", left=""):
    """One group: the kinds coming from the right and from the left at the same distance,
    each written NAME, NAME$ (drops a coin) or NAME+ (drops health), separated by blanks."""
    entries = []
    for side, members in ((R, right), (L, left)):
        for n, word in enumerate(members.split()):
            bonus = COIN if word.endswith("$") else HEALTH if word.endswith("+") else NO
            entries.append((distance + n * FILE_GAP, word.rstrip("$+"), side, bonus))
    return entries


def level(zone, length, coins, *groups):
    """A level of the groups; of the enemies marked with a coin, `coins` spread evenly along
    the road keep theirs (the purse of the whole game is set in COINS below)."""
    entries = sorted((e for g in groups for e in g), key=lambda e: (e[0], e[2]))
    marked = [i for i, e in enumerate(entries) if e[3] == COIN]
    assert coins <= len(marked), (zone, length)
    keep = {marked[(k * len(marked)) // coins] for k in range(coins)}
    entries = [(d, n, side, NO if i in marked and i not in keep else b)
               for i, (d, n, side, b) in enumerate(entries)]
    return (zone, length, entries)


# Coins per level. The three upgrade lines cost 3 x (5 + 7 + 9) = 63: a player who picks up
# every coin of the first eight levels (78) can buy every tier by the last shop, one who misses
# a third of them (52) cannot. The early levels and the sixth and seventh pay the most: a
# player who gets two thirds of them and spends them in any order has no line left at its first
# tier from the seventh level on, and there is no line the late levels cannot do without.
COINS = [7, 8, 9, 12, 14, 10, 11, 7, 6]


# zone, length, [(distance, name, side, bonus)]. The hero covers 60 road units a second while
# he walks; the road stops while he fights, so a group is met as a whole.
LEVELS = [
    # One at a time, the first within seconds: zombies to punch from the front, and cats that
    # come from behind (a slow zombie from behind would never catch up with a walking hero)
    # and only a kick reaches.
    level(1, 3000, COINS[0],
          group(200, "zombie$"), group(650, "zombie$"), group(1100, "zombie$"),
          group(1550, "zombie$", left="cat$"), group(2050, "zombie"),
          group(2450, "zombie$", left="cat$")),
    # Two at a time from the front, cats from behind.
    level(1, 3600, COINS[1],
          group(200, "zombie$"), group(600, "zombie zombie$"), group(1100, "zombie$", left="cat$"),
          group(1600, "zombie zombie$"), group(2100, "zombie+", left="cat$"),
          group(2600, "zombie zombie$"), group(3000, "zombie", left="cat$ cat")),
    # The first fat zombie, a wall of hit points; pairs from both sides, one after the other.
    level(1, 4200, COINS[2],
          group(200, "zombie$ zombie"), group(700, "fat$"), group(1200, "zombie", left="cat$"),
          group(1700, "zombie$ zombie", left="cat"), group(2200, "fat+", left="cat$"),
          group(2800, "zombie$ zombie", left="cat cat$"), group(3400, "fat$", left="cat$")),
    # From here on groups come from both sides at once.
    level(2, 4600, COINS[3],
          group(200, "zombie$ zombie", left="cat"), group(800, "zombie4$", left="dog"),
          group(1400, "fat$", left="cat cat$"), group(2000, "zombie+ zombie$", left="dog"),
          group(2600, "zombie$ dog$", left="zombie2$"), group(3200, "fat$", left="cat$ cat"),
          group(3800, "zombie$ zombie", left="dog+ zombie2$")),
    level(2, 5000, COINS[4],
          group(200, "zombie4$ zombie", left="dog"), group(800, "zombie$ dog$", left="zombie2$"),
          group(1400, "fat$ zombie$", left="cat cat"), group(2000, "cat$ cat", left="zombie2+ dog$"),
          group(2600, "zombie4$ zombie", left="dog dog"), group(3200, "fat$", left="zombie2$ cat"),
          group(3800, "fat+ zombie", left="dog$ cat"), group(4300, "zombie4$", left="zombie2$")),
    # The last four are built of one heavy fight between lighter ones: a zombie4 leads a file
    # with two cats at its heels and two more cats come from behind. It costs about one of the
    # leader's blows and a bite, somewhat more to a hero with a weak punch or boot, while the
    # lighter groups (a fat zombie with cats, a pair of zombies and a dog) cost next to nothing:
    # the number of heavy fights sets a level's price. Health lies in the first half (twice in the
    # sixth, for the hero who spent least on it). A hero with every tier he could buy ends the
    # seventh to ninth with a third to a half of his health; two thirds of the coins, spent in
    # any order, still win each late level; one who bought nothing falls.
    level(2, 6300, COINS[5],
          group(200, "zombie2$ zombie", left="dog"),
          group(750, "zombie4$ cat cat", left="cat cat"),
          group(1300, "fat$ cat cat", left="dog+"),
          group(1850, "zombie4$ cat cat", left="cat cat"),
          group(2400, "zombie4 zombie+", left="cat$"),
          group(2950, "zombie4$ cat cat", left="cat cat"),
          group(3500, "zombie4$ cat cat", left="cat cat"),
          group(4050, "fat$ cat cat", left="dog"),
          group(4600, "zombie4$ zombie", left="dog$"),
          group(5150, "zombie4$ cat cat", left="cat cat"),
          group(5700, "zombie4$ cat cat", left="cat cat")),
    level(3, 6900, COINS[6],
          group(200, "zombie2$ zombie", left="dog"),
          group(750, "zombie4$ cat cat", left="cat cat"),
          group(1300, "fat$ cat cat", left="dog$"),
          group(1850, "zombie4$ cat cat", left="cat cat"),
          group(2400, "zombie4 zombie+", left="cat$"),
          group(2950, "zombie4$ cat cat", left="cat cat"),
          group(3500, "fat$ dog cat", left="zombie"),
          group(4050, "zombie4$ cat cat", left="cat cat"),
          group(4600, "zombie4$ zombie", left="dog$"),
          group(5150, "zombie4 cat cat", left="cat cat"),
          group(5700, "zombie4$ cat cat", left="cat cat"),
          group(6250, "zombie4$ cat cat", left="cat cat$")),
    level(3, 8600, COINS[7],
          group(200, "zombie4$ cat cat", left="cat cat"),
          group(750, "fat$ cat cat", left="cat"),
          group(1300, "zombie4$ cat cat", left="zombie$"),
          group(1850, "fat cat cat$", left="dog"),
          group(2400, "zombie4 zombie+", left="cat$"),
          group(2950, "fat$ cat cat", left="zombie"),
          group(3500, "zombie4 cat cat$", left="cat cat"),
          group(4050, "fat$ cat cat", left="zombie"),
          group(4600, "zombie4$ cat cat", left="cat cat"),
          group(5150, "fat cat$ cat", left="cat"),
          group(5700, "zombie4$ cat cat", left="zombie$"),
          group(6250, "zombie4 cat cat", left="cat$ cat"),
          group(6800, "zombie4 cat cat", left="cat cat"),
          group(7350, "zombie4 cat cat", left="cat cat"),
          group(7900, "fat$ cat cat", left="cat cat$")),
    level(3, 9000, COINS[8],
          group(200, "zombie4$ cat cat", left="cat cat"),
          group(750, "fat$ cat cat", left="dog"),
          group(1300, "zombie4 cat cat", left="cat cat"),
          group(1850, "fat cat$ cat", left="zombie"),
          group(2400, "zombie4 cat cat", left="cat cat"),
          group(2950, "fat cat cat", left="dog$"),
          group(3500, "zombie4+ cat cat", left="cat cat"),
          group(4050, "fat cat cat$", left="zombie"),
          group(4600, "zombie4 cat cat", left="cat cat"),
          group(5150, "zombie4$ cat cat", left="dog"),
          group(5700, "zombie4 cat cat$", left="cat cat"),
          group(6250, "fat cat cat", left="zombie"),
          group(6800, "zombie4 cat cat", left="cat cat"),
          group(7350, "fat$ cat cat", left="dog"),
          # Stragglers after the last wave, so that the last level also holds the most hit
          # points of all.
          group(7900, "fat cat cat", left="dog"), group(8400, "zombie4 cat cat", left="cat cat")),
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
