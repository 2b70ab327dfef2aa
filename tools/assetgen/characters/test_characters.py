"""Tests of the character generator: run with
    /usr/bin/python3 -B tools/assetgen/characters/test_characters.py
They catch the faults that would not show in a single picture: overlapping
atlas regions, limbs that miss their targets, a mirrored skeleton whose motion
is not mirrored with it, pictures placed away from where they were painted,
and output that changes from run to run."""

import filecmp
import os
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import animal  # noqa: E402
import atlaspack  # noqa: E402
import gen  # noqa: E402
import humanoid  # noqa: E402
import preview  # noqa: E402
from motion import M, merge, pose  # noqa: E402


def world_of(rig, solved):
    out = {}
    for b in rig.bones:
        d = solved[b.name]
        loc = M.local(b.x + d[1], b.y + d[2], b.rotation + d[0], d[3], d[4])
        out[b.name] = out[b.parent.name] * loc if b.parent else loc
    return out


class AtlasPacking(unittest.TestCase):
    def test_regions_stay_apart_and_inside_a_power_of_two_page(self):
        cases = [[(10, 10)], [(300, 40)] * 7 + [(33, 120), (5, 5)], [(64, 64)] * 16, [(1000, 3), (3, 1000)]]
        for sizes in cases:
            w, h, places = atlaspack.pack(sizes, pad=2)
            self.assertEqual(w & (w - 1), 0)
            self.assertEqual(h & (h - 1), 0)
            rects = [(x, y, sw, sh) for (x, y), (sw, sh) in zip(places, sizes)]
            for i, (x, y, sw, sh) in enumerate(rects):
                self.assertTrue(x >= 2 and y >= 2 and x + sw + 2 <= w and y + sh + 2 <= h, (sizes, i))
                for (x2, y2, w2, h2) in rects[i + 1:]:
                    apart = x + sw + 2 <= x2 or x2 + w2 + 2 <= x or y + sh + 2 <= y2 or y2 + h2 + 2 <= y
                    self.assertTrue(apart, (sizes, i))


class LimbSolving(unittest.TestCase):
    def setUp(self):
        j = humanoid.Joints(**gen.HERO)
        self.rig = humanoid.build_rig("t", j)
        self.fig = humanoid.figure(self.rig)

    def test_reachable_targets_are_met_from_a_moved_and_turned_body(self):
        for body in (pose(), pose(t={"hips": (12, -20)}, r={"hips": 15, "chest": -30}),
                     pose(t={"root": (40, 30)}, r={"root": 70, "waist": 20})):
            for limb, end, target in (("legR", "foot_r", (20, 20, 0)), ("legL", "foot_l", (-20, 30, 0)),
                                      ("armR", "hand_r", (40, 150)), ("armL", "hand_l", (-20, 130))):
                p = merge(body, pose(ik={limb: target}))
                w = world_of(self.rig, self.fig.solve(p))
                # targets are in the figure's own space, which the root's motion carries along
                tx, ty = w["root"].apply(target[0], target[1])
                self.assertAlmostEqual(w[end].x, tx, delta=0.05, msg=(limb, body))
                self.assertAlmostEqual(w[end].y, ty, delta=0.05, msg=(limb, body))

    def test_feet_stay_flat_and_knees_bend_forward(self):
        w = world_of(self.rig, self.fig.solve(pose(t={"hips": (0, -25)}, ik={"legR": (6, 14, 0)})))
        self.assertAlmostEqual(w["foot_r"].angle(), 0.0, delta=0.05)
        self.assertGreater(w["shin_r"].x, w["thigh_r"].x)

    def test_an_unreachable_target_straightens_the_limb_towards_it(self):
        w = world_of(self.rig, self.fig.solve(pose(ik={"armR": (300, 170)})))
        self.assertAlmostEqual(w["uarm_r"].angle(), w["farm_r"].angle(), delta=0.5)
        self.assertLess(abs(w["farm_r"].angle()), 5)


class WrittenFiles(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.a = os.path.join(cls.tmp.name, "a")
        cls.b = os.path.join(cls.tmp.name, "b")
        for d in (cls.a, cls.b):
            os.makedirs(d)
            gen.write_all(d)

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def test_two_runs_write_the_same_bytes(self):
        names = sorted(os.listdir(self.a))
        self.assertEqual(names, sorted(os.listdir(self.b)))
        _, mismatch, errors = filecmp.cmpfiles(self.a, self.b, names, shallow=False)
        self.assertEqual((mismatch, errors), ([], []))

    def test_the_mirrored_skeleton_moves_as_the_mirror_image(self):
        d = os.path.join(self.tmp.name, "unmirrored")
        os.makedirs(d)
        rig = animal.build_rig("cat")
        rig.mirror = False
        rig.skin("Cat", animal.parts(rig, "cat"))
        gen.add_animations(rig, animal.animations(animal.figure(rig)))
        rig.write(d)
        right = preview.Loaded(d, "cat")
        left = preview.Loaded(self.a, "cat")
        for anim in ("attack", "death2", "walk"):
            for t in (0.0, 0.2, 0.35, 0.6):
                wr, wl = right.world(anim, t), left.world(anim, t)
                for name in wr:
                    self.assertAlmostEqual(wl[name].x, -wr[name].x, delta=0.05, msg=(anim, t, name))
                    self.assertAlmostEqual(wl[name].y, wr[name].y, delta=0.05, msg=(anim, t, name))

    def test_pictures_sit_where_they_were_painted(self):
        for name, mirror in (("vavez", False), ("cat", True)):
            sk = preview.Loaded(self.a, name)
            w = sk.world(None, 0)
            rig = {"vavez": gen.vavez_rig, "cat": gen.cat_rig}[name]()
            painted = rig.render_parts()
            bone_of = {s["name"]: s["bone"] for s in sk.doc["slots"]}
            for skin, slots in sk.doc["skins"].items():
                for slot, atts in slots.items():
                    for att in atts.values():
                        _, cx, cy, width, height = painted[att["region"]]
                        m = w[bone_of[slot]] * M.local(att["x"], att["y"], att["rotation"])
                        self.assertAlmostEqual(m.x, -cx if mirror else cx, delta=0.05, msg=(name, att["region"]))
                        self.assertAlmostEqual(m.y, cy, delta=0.05, msg=(name, att["region"]))
                        self.assertAlmostEqual(m.angle(), 0.0, delta=0.05, msg=(name, att["region"]))


if __name__ == "__main__":
    unittest.main()
