"""The two-legged rig shared by the hero, the zombies and the title figures:
bones, slots and draw order, plus the joint positions painters work from."""

from motion import Figure, Limb
from rig import Rig

# Slots from the back of the figure to the front. "right" is the near side of a
# figure facing right.
SLOT_ORDER = [
    ("arm_left_1", "uarm_l"), ("arm_left_2", "farm_l"), ("arm_left_3", "hand_l"),
    ("leg_left_1", "thigh_l"), ("leg_left_2", "shin_l"), ("leg_left_3", "foot_l"),
    ("leg_right_1", "thigh_r"), ("leg_right_2", "shin_r"), ("leg_right_3", "foot_r"),
    ("body_2", "waist"), ("belt", "hips"), ("body_1", "chest"), ("head", "head"),
    ("arm_right_1", "uarm_r"), ("arm_right_2", "farm_r"), ("arm_right_3", "hand_r"),
]


class Joints:
    """Setup-pose joint positions of a figure, in world units."""

    def __init__(self, **g):
        self.__dict__.update(g)
        s = self
        if "hk" not in g:
            s.hk = s.k
        s.shoulder_r = (s.sh_r, s.shoulder)
        s.shoulder_l = (s.sh_l, s.shoulder + 1)
        s.elbow_r = (s.sh_r, s.shoulder - s.upper)
        s.elbow_l = (s.sh_l, s.shoulder + 1 - s.upper)
        s.wrist_r = (s.sh_r, s.elbow_r[1] - s.fore)
        s.wrist_l = (s.sh_l, s.elbow_l[1] - s.fore)
        s.hipj_r = (s.hip_r, s.hip - 2)
        s.hipj_l = (s.hip_l, s.hip - 2)
        s.knee_r = (s.hip_r, s.knee)
        s.knee_l = (s.hip_l, s.knee)
        s.ankle_r = (s.hip_r, s.ankle)
        s.ankle_l = (s.hip_l, s.ankle)

    def side(self, name, near):
        return getattr(self, f"{name}_{'r' if near else 'l'}")


def build_rig(name, j, px=2.0, mirror=False, root_scale=1.0):
    rig = Rig(name, px, mirror)
    rig.bone("root", None, 0, 0, 0)
    rig.root_scale = root_scale
    rig.bone("hips", "root", 0, j.hip, 90, j.waist - j.hip)
    rig.bone("waist", "hips", 0, j.waist, 90, j.chest - j.waist)
    rig.bone("chest", "waist", 0, j.chest, 90, j.shoulder - j.chest)
    rig.bone("head", "chest", j.neck_x, j.neck, 90, j.top - j.neck)
    for s in ("l", "r"):
        sh = getattr(j, f"shoulder_{s}")
        el = getattr(j, f"elbow_{s}")
        wr = getattr(j, f"wrist_{s}")
        rig.bone(f"uarm_{s}", "chest", sh[0], sh[1], -90, j.upper)
        rig.bone(f"farm_{s}", f"uarm_{s}", el[0], el[1], -90, j.fore)
        rig.bone(f"hand_{s}", f"farm_{s}", wr[0], wr[1], -90, j.hand)
    for s in ("l", "r"):
        hj = getattr(j, f"hipj_{s}")
        kn = getattr(j, f"knee_{s}")
        an = getattr(j, f"ankle_{s}")
        rig.bone(f"thigh_{s}", "hips", hj[0], hj[1], -90, hj[1] - kn[1])
        rig.bone(f"shin_{s}", f"thigh_{s}", kn[0], kn[1], -90, kn[1] - an[1])
        rig.bone(f"foot_{s}", f"shin_{s}", an[0], an[1], 0, j.foot)
    for slot, bone in SLOT_ORDER:
        rig.slot(slot, bone)
    rig.size = (j.width, j.top)
    return rig


def figure(rig):
    return Figure(rig, [
        Limb("legR", "thigh_r", "shin_r", "foot_r", +1, "world"),
        Limb("legL", "thigh_l", "shin_l", "foot_l", +1, "world"),
        Limb("armR", "uarm_r", "farm_r", "hand_r", 0, "rel"),
        Limb("armL", "uarm_l", "farm_l", "hand_l", 0, "rel"),
    ])
