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
# "standing" (the dog and the cat) cannot be punched, only kicked, and do not flinch; a kick
# reaches every kind. A hero in the middle of a blow takes none, so what costs health is the
# moment he turns to an enemy at his back while another stands in front, and the longer a fight
# lasts the more such moments it holds. Hit points are set against the tiers: a blow of tier T
# takes T points, and after three landed blows in a row the next kills, so an enemy of 8 falls
# to two punches of the last tier and four of the first (eight when someone strikes the hero in
# between and he starts his run again), a cat of 2 to one kick of any boot but the first, a dog
# of 3 to one of the third. The zombie4 (18) takes four blows whatever the gear: its fights cost
# every hero alike and decide what health is worth. The fat zombie is a wall of hit points.
# Rage comes slowly, so the jump attack is an answer to a bad moment, not to every group.
ENEMIES = [
    ("zombie", "standing", "0.55", "4", "3", "3", "40", "2"),
    ("fat", "standing", "0.4", "36", "11", "4", "60", "6"),
    ("dog", "fourlegged", "1.2", "3", "6", "3", "45", "3"),
    ("cat", "fourlegged", "1.4", "2", "5", "3", "30", "2"),
    ("zombie2", "standing", "0.95", "8", "8", "4", "42", "3"),
    ("zombie4", "standing", "0.7", "18", "15", "4", "48", "4"),
    # The zone bosses: too big to fall to one blow (a power blow takes 6, no blow more than 8),
    # a smash while they hold more than half their health, then enraged, faster, smash and swipe.
    ("boss1", "standing", "0.5", "40", "10", "4", "70", "10"),
    ("boss2", "standing", "0.55", "60", "14", "5", "70", "12"),
    ("boss3", "standing", "0.6", "70", "16", "5", "70", "14"),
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


# The three fights the late levels are built of, each one group (right, left):
# - HEAVY: a zombie4 leads a file with two cats at its heels, two more cats come from behind. It
#   costs what the zombie4 lands while the hero turns to the cats, a little more with a weak boot.
# - GANG: four green zombies, two from each side. They are punched, so the punch decides how long
#   each stands; hit points of 8 make that two blows or four.
# - PACK: dogs and cats from both sides, only kicks reach them; the boot decides.
HEAVY = ("zombie4$ cat cat", "cat$ cat")
GANG = ("zombie2$ zombie2", "zombie2$ zombie2")
PACK = ("dog$ dog cat", "dog$ cat")


def fight(distance, kind, coins=True):
    """One of the fights above; without `coins` none of its members is marked with one."""
    right, left = kind if coins else (kind[0].replace("$", ""), kind[1].replace("$", ""))
    return group(distance, right, left=left)


# zone, length, [(distance, name, side, bonus)]. The hero covers 60 road units a second while
# he walks; the road stops while he fights, so a group is met as a whole. Groups come about
# seven seconds of walking apart and no level takes two minutes at the pace of a player who buys
# what he can.
LEVELS = [
    # One at a time, the first within seconds: zombies to punch from the front, and cats that
    # come from behind (a slow zombie from behind would never catch up with a walking hero)
    # and only a kick reaches.
    level(1, 3000, COINS[0],
          group(200, "zombie$"), group(650, "zombie$"), group(1100, "zombie$"),
          group(1550, "zombie$", left="cat$"), group(2050, "zombie"),
          group(2450, "zombie$", left="cat$")),
    # Cats at a zombie's heels and behind the hero: the first turns, the first bites.
    level(1, 3000, COINS[1],
          group(200, "zombie$ cat", left="cat$"), group(630, "zombie$"),
          group(1060, "zombie$ cat cat", left="cat$"), group(1490, "zombie+ cat", left="zombie2$ cat"),
          group(1920, "zombie$ cat cat", left="cat$"), group(2350, "zombie$ cat cat", left="cat$")),
    # The first fat zombies, a wall of hit points, and green zombies that hit harder.
    level(1, 3300, COINS[2],
          group(200, "zombie$ zombie", left="cat$"), group(630, "zombie$ cat cat", left="cat$"),
          group(1060, "zombie2$ cat", left="cat$ cat"), group(1490, "fat+"),
          group(1920, "fat$", left="cat$ cat"), group(2350, "zombie$ cat cat", left="cat$"),
          group(2780, "zombie2$ cat", left="cat$ cat"),
          # The zone's boss stands at the end of the road.
          group(2980, "boss1", left="cat cat")),
    # The zombie4 comes, with a cat at its heels.
    level(2, 3600, COINS[3],
          group(200, "zombie$ dog$", left="zombie2$"), group(610, "zombie4$ cat", left="cat$ cat"),
          group(1020, "fat$", left="cat cat$"), group(1430, "zombie2$ cat cat", left="cat$"),
          group(1840, "zombie4+", left="dog$"), group(2250, "zombie$ zombie", left="cat$"),
          group(2660, "fat$", left="cat cat$"), group(3070, "zombie4$ cat", left="cat$ cat")),
    # The first heavy fight, and zombie4s in pairs.
    level(2, 3800, COINS[4],
          group(200, "dog$ dog", left="dog cat$"), group(620, "zombie2$ cat cat", left="cat$"),
          fight(1040, HEAVY), group(1460, "zombie2$ cat cat", left="cat$"),
          group(1880, "zombie4+ zombie4", left="zombie2$"), group(2300, "zombie4$ zombie", left="dog$"),
          group(2720, "zombie4$ zombie", left="dog$"), group(3140, "zombie4$ zombie", left="dog$"),
          group(3480, "zombie zombie")),
    # The last four: heavy fights, gangs and packs, with one pickup of health in the first half.
    # A hero with every tier he could buy ends three of them with less than half his health;
    # one who left any line at its first tier ends the eighth far lower or falls; one who bought
    # nothing falls in each.
    level(2, 3800, COINS[5],
          group(200, "zombie2$ zombie", left="dog$"), fight(580, HEAVY), fight(960, GANG),
          group(1340, "zombie4 zombie+", left="zombie2$"), fight(1720, HEAVY), fight(2100, PACK),
          fight(2480, HEAVY), fight(2860, GANG), fight(3240, HEAVY), group(3460, "boss2 cat", left="cat cat")),
    level(3, 4000, COINS[6],
          fight(200, HEAVY), fight(580, GANG), fight(960, HEAVY),
          group(1340, "zombie4 zombie+", left="zombie2$"), fight(1720, HEAVY), fight(2100, PACK),
          fight(2480, HEAVY), fight(2860, GANG), fight(3240, HEAVY), fight(3620, PACK)),
    level(3, 4000, COINS[7],
          fight(200, HEAVY), fight(580, GANG), fight(960, HEAVY),
          group(1340, "zombie4 zombie+", left="zombie2$"), fight(1720, HEAVY), fight(2100, GANG),
          fight(2480, PACK, False), fight(2860, HEAVY), fight(3240, GANG, False),
          fight(3620, HEAVY, False)),
    level(3, 3800, COINS[8],
          fight(200, HEAVY), fight(570, GANG), fight(940, HEAVY),
          group(1310, "zombie4+ zombie2", left="zombie2 cat"), fight(1680, HEAVY),
          fight(2050, GANG, False), fight(2420, HEAVY, False), fight(2790, HEAVY, False),
          # Stragglers after the last wave, so that the last level also holds the most hit
          # points of all.
          group(3160, "fat zombie"), group(3460, "boss3", left="cat cat")),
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
