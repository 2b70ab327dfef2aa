"""Writes every character of the game into assets/animations/ (or the folder
given as the first argument)."""

import os
import sys

sys.dont_write_bytecode = True

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import animal  # noqa: E402
import hero_motion  # noqa: E402
import humanoid  # noqa: E402
import zombie_motion  # noqa: E402
from hero_art import vavez_parts  # noqa: E402
from humanoid import Joints  # noqa: E402
from paint import hexc  # noqa: E402
from zombie_art import hard_hat, humanoid_zombie_parts  # noqa: E402

HERO = dict(hip=106, waist=116, chest=140, shoulder=176, neck=184, neck_x=5, top=240, sh_r=10,
            sh_l=-11, upper=34, fore=30, hand=12, hip_r=7, hip_l=-7, knee=58, ankle=14, foot=20,
            width=100, k=1.18, hk=1.04)
SHAMBLER = dict(hip=100, waist=110, chest=134, shoulder=168, neck=176, neck_x=5, top=232, sh_r=8,
                sh_l=-9, upper=33, fore=29, hand=11, hip_r=6, hip_l=-6, knee=55, ankle=14, foot=19,
                width=90, k=1.0)
BRUTE_S = 1.08
BRUTE = {k: (v * BRUTE_S if k not in ("k", "width") else v) for k, v in SHAMBLER.items()}
BRUTE.update(k=1.35, hk=1.05, width=120, top=252)


def add_animations(rig, anims):
    for name in sorted(anims):
        a = anims[name]
        rig.animations[name] = a
        for e in a.get("events", []):
            rig.event(e["name"])
    rig.events.sort()


def vavez_rig():
    j = Joints(**HERO)
    rig = humanoid.build_rig("vavez", j)
    rig.skin("Vavez", vavez_parts(j))
    rig.skin("Zombie3", humanoid_zombie_parts(
        j, skin=hexc("#8cc63e"), shirt=hexc("#7b4a96"), pants=hexc("#6a4a30"), shoes=("bare", None),
        hair=hexc("#2a2420"), all_tiers=True, claws=False, ribs=True))
    add_animations(rig, hero_motion.animations(humanoid.figure(rig)))
    return rig


def zombie1_rig():
    j = Joints(**SHAMBLER)
    rig = humanoid.build_rig("zombie1", j)
    rig.skin("Zombie1", humanoid_zombie_parts(
        j, skin=hexc("#9dbfb4"), shirt=hexc("#e8e4d8"), pants=hexc("#4e4a5c"), shoes=("shoe", hexc("#3a2a22")),
        hair=hexc("#5a4632"), tie=hexc("#c02828")))
    jf = Joints(**dict(SHAMBLER, k=1.45, hk=1.18))
    rig.skin("Fat", humanoid_zombie_parts(
        jf, skin=hexc("#c9c46a"), shirt=hexc("#f0ecd8"), pants=hexc("#3b5f8a"), shoes=("shoe", hexc("#5a3a2a")),
        belly=12, tank=True, chin=1.0, bald=True, head_up=8, limb=1.25, fist_size=1.2))
    rig.size = (120, 260)
    add_animations(rig, zombie_motion.animations(humanoid.figure(rig)))
    return rig


def zombie4_rig():
    j = Joints(**BRUTE)
    rig = humanoid.build_rig("zombie4", j)
    rig.skin("Zombie4", humanoid_zombie_parts(
        j, skin=hexc("#a48fc0"), shirt=hexc("#f08a1e"), pants=hexc("#35506e"), shoes=("heavy", hexc("#2c2a32")),
        stripes=hexc("#e8f0a0"), hat=hard_hat(hexc("#f2c81e")), limb=1.3, fist_size=1.35, claws=False))
    add_animations(rig, zombie_motion.animations(humanoid.figure(rig), s=BRUTE_S, heavy=True))
    return rig


# The zone bosses: the brute's build, a third taller, with longer arms and bigger fists; one skin
# per zone (the city's butcher, the cemetery's gravedigger, the docks' stevedore).
BOSS_SCALE = 1.3
BOSS_SKINS = {
    "Boss1": dict(skin=hexc("#8fae6a"), shirt=hexc("#e6e0cc"), pants=hexc("#3a3440"), shoes=("heavy", hexc("#2a2226")),
                  tank=True, belly=10, bald=True, chin=1.0, tie=None),
    "Boss2": dict(skin=hexc("#b8b4c8"), shirt=hexc("#2e2a36"), pants=hexc("#4a3a2c"), shoes=("heavy", hexc("#1e1a1c")),
                  hair=hexc("#d8d4cc"), ribs=True, belly=4),
    "Boss3": dict(skin=hexc("#7fa0b8"), shirt=hexc("#2c5a8a"), pants=hexc("#2a3340"), shoes=("heavy", hexc("#302820")),
                  stripes=hexc("#f0b030"), hat=hard_hat(hexc("#e84a2a")), belly=6),
}


def boss_rig():
    j = Joints(**dict(BRUTE, k=1.45, hk=1.1))
    rig = humanoid.build_rig("boss", j, px=2.0, root_scale=BOSS_SCALE)
    for name, look in BOSS_SKINS.items():
        rig.skin(name, humanoid_zombie_parts(j, limb=1.5, fist_size=1.6, claws=True, **look))
    rig.size = (150 * BOSS_SCALE, 252 * BOSS_SCALE)
    fig = humanoid.figure(rig)
    anims = zombie_motion.animations(fig, s=BRUTE_S, heavy=True)
    # its blows are the two below; the brute's claw is not one of them
    anims.pop("attack")
    anims.update(zombie_motion.boss_attacks(fig, s=BRUTE_S))
    add_animations(rig, anims)
    return rig


def cat_rig():
    rig = animal.build_rig("cat")
    rig.skin("Cat", animal.parts(rig, "cat"))
    rig.skin("Dog", animal.parts(rig, "dog"))
    rig.size = (100, 110)
    add_animations(rig, animal.animations(animal.figure(rig)))
    return rig


TITLE_SCALE = 1.3
# the title hero is the one the player starts with: cap, shirt, jeans, sneakers, wrapped fists
TITLE_LOOK = {"arm_right_1", "arm_right_2", "arm_right_3_2", "arm_left_1", "arm_left_2", "arm_left_3_2",
              "leg_right_1", "leg_left_1", "leg_right_2", "leg_left_2", "leg_right_3", "leg_left_3",
              "head", "body_1", "body_2", "belt"}


def vavez_title_rig():
    j = Joints(**HERO, detail=1)
    rig = humanoid.build_rig("vavez_title", j, px=2.0 * TITLE_SCALE * 1.25, root_scale=TITLE_SCALE)
    look = [p for p in vavez_parts(j) if p.name in TITLE_LOOK]
    for p in look:
        p.name = p.slot
    rig.skin("default", look, prefix="hero")
    rig.size = (90 * TITLE_SCALE, 240 * TITLE_SCALE)
    idle = hero_motion.animations(humanoid.figure(rig))["idle"]
    idle.pop("events", None)
    rig.animations["idle"] = idle
    return rig


def zombie_title_rig():
    j = Joints(**SHAMBLER, detail=1)
    # a shade bigger than the hero's title figure: hunched, it stands about as tall
    zs = TITLE_SCALE * 1.06
    rig = humanoid.build_rig("zombie_title", j, px=2.0 * zs * 1.25, root_scale=zs)
    rig.skin("default", humanoid_zombie_parts(
        j, skin=hexc("#9dbfb4"), shirt=hexc("#e8e4d8"), pants=hexc("#4e4a5c"), shoes=("shoe", hexc("#3a2a22")),
        hair=hexc("#5a4632"), tie=hexc("#c02828")), prefix="zombie")
    rig.size = (90 * zs, 232 * zs)
    rig.animations["idle"] = zombie_motion.title_idle(humanoid.figure(rig))
    return rig


RIGS = [vavez_rig, zombie1_rig, zombie4_rig, cat_rig, vavez_title_rig, zombie_title_rig, boss_rig]


def write_all(out):
    for make in RIGS:
        make().write(out)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "..", "assets", "animations")
    os.makedirs(out, exist_ok=True)
    write_all(out)


if __name__ == "__main__":
    main()
