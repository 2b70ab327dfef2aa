// The promises the game's code makes about the character files in assets/animations: which
// skeletons, skins and animations exist, which events each animation raises and in what order,
// the hero's equipment attachments for every tier, and the characters' sizes. Skipped only
// while the folder holds no skeleton at all.
#include <dirent.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "skeletal/Skeleton.h"
#include "skeletal/SkeletonCache.h"
#include "tests/support/Thumbnail.h"

namespace {

using skeletal::Animation;
using skeletal::SkeletonData;

enum class Kind { Hero, Enemy, Boss, Title };

// Both limits are inclusive. They are compared with the height of the whole bounding box in the
// first idle frame, so anything the skeleton shows above the head or below the feet counts too.
struct SkinSize {
    const char* skin;
    float minHeight, maxHeight;  // points at scale 1, feet to top of the head
};

// Adding a row makes the file, its skins and the animations of its kind mandatory. A row without
// skins is still loaded by the size test but measured for nothing.
struct Character {
    const char* skeleton;
    Kind kind;
    std::vector<SkinSize> skins;  // empty: the default skin only
};

const std::vector<Character>& characters() {
    static const std::vector<Character> list = {
        {"vavez", Kind::Hero, {{"Vavez", 200, 280}, {"Zombie3", 180, 300}}},
        {"zombie1", Kind::Enemy, {{"Zombie1", 170, 300}, {"Fat", 215, 310}}},
        {"cat", Kind::Enemy, {{"Dog", 60, 150}, {"Cat", 60, 130}}},
        {"zombie4", Kind::Enemy, {{"Zombie4", 170, 300}}},
        // Bigger than any zombie: a head over the zombie4 at the least.
        {"boss", Kind::Boss, {{"Boss1", 320, 420}, {"Boss2", 320, 420}, {"Boss3", 320, 420}}},
        {"vavez_title", Kind::Title, {}},
        {"zombie_title", Kind::Title, {}},
    };
    return list;
}

// A boss's blows; each holds its wind-up this long before it lands, so it can be read.
const char* const kBossAttacks[] = {"smash", "swipe"};
const float kBossWindUp = 0.4f;

// Each must exist in every Hero skeleton and pass the stricter form of expectAttack.
const char* const kHeroAttacks[] = {"attack1_b", "attack2_b", "attack3_b",
                                    "kick1_b",   "attack5_b", "super_attack"};

// The hero's equipment slots; each shows <slot>, <slot>_2, <slot>_3, <slot>_4 by tier.
const char* const kEquipmentSlots[] = {
    "arm_right_3", "arm_left_3", "leg_right_2", "leg_left_2", "leg_right_3", "leg_left_3", "head",
    "body_1",      "body_2",     "arm_left_1",  "arm_left_2", "arm_right_1", "arm_right_2"};

// The size test has to come first: the subtraction is unsigned, so "a" against "_hit" would wrap
// to a huge position and compare would throw.
bool endsWith(const std::string& s, const char* tail) {
    std::string t(tail);
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}
// Searching backwards from position 0 can match only at the very start, so the rest of the string
// is never scanned.
bool startsWith(const std::string& s, const char* head) {
    return s.rfind(head, 0) == 0;
}

// The attachment's picture as a phone shows it: a few blocks of mean colour.
std::vector<float> thumb(const SkeletonData& data, const SkeletonData::RegionAttachment& a) {
    const engine::Texture& page = *data.texture;
    // The uvs hold four corners as u, v pairs. Taking the extremes gives the covered rectangle
    // whichever corner comes first, so a region turned on the page works as well.
    const float u0 = std::min({a.uvs[0], a.uvs[2], a.uvs[4], a.uvs[6]});
    const float u1 = std::max({a.uvs[0], a.uvs[2], a.uvs[4], a.uvs[6]});
    const float v0 = std::min({a.uvs[1], a.uvs[3], a.uvs[5], a.uvs[7]});
    const float v1 = std::max({a.uvs[1], a.uvs[3], a.uvs[5], a.uvs[7]});
    const int W = page.getPixelsWide(), H = page.getPixelsHigh();
    // Edges are rounded, not cut off, because a float product just under 16 would otherwise become
    // 15. Width and height come from the rounded edges: on a 64 pixel page, u from 0.25 to 0.75
    // gives x = 16 and width 48 - 16 = 32.
    const int x = static_cast<int>(std::lround(u0 * W)), y = static_cast<int>(std::lround(v0 * H));
    return ghtest::thumbnail(page, x, y, static_cast<int>(std::lround(u1 * W)) - x,
                             static_cast<int>(std::lround(v1 * H)) - y, 4);
}

std::string describe(const Animation& a) {
    std::string text = a.name + " (" + std::to_string(a.duration) + " s):";
    for (const auto& e : a.events) text += " " + e.name + "@" + std::to_string(e.time);
    return text;
}

// Returns names without the extension. A folder that can't be opened gives an empty list, just
// like an empty folder, and SetUp then skips the test.
std::vector<std::string> filesIn(const std::string& dir, const char* extension) {
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* entry = readdir(d)) {
            std::string name = entry->d_name;
            if (endsWith(name, extension)) {
                names.push_back(name.substr(0, name.size() - std::string(extension).size()));
            }
        }
        closedir(d);
    }
    // readdir promises no order; sorting keeps the order of loads and failures the same on every
    // machine.
    std::sort(names.begin(), names.end());
    return names;
}

class AssetContract : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = std::string(GH_ASSETS_DIR) + "/animations";
        // Skipping leaves SetUp here and the test body is not run, but TearDown still is, so it
        // must cope with a log sink that was never set.
        if (filesIn(_dir, ".json").empty()) {
            GTEST_SKIP() << "no skeletons in " << _dir << " yet; the contract is checked once "
                         << "the character files are there";
        }
        engine::FileUtils::getInstance()->addSearchPath(GH_ASSETS_DIR, true);
        engine::setLogSink([this](const std::string& line) { _log.push_back(line); });
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture, which is destroyed after the test, so it must
        // be removed here.
        engine::setLogSink(nullptr);
        engine::AutoreleasePool::getInstance()->clear();
    }

    // Any line logged during the load fails the test, even if usable data comes back. The failures
    // are not fatal: the caller still gets the data, or null, which it must check before going on.
    std::shared_ptr<const SkeletonData> load(const std::string& name) {
        // Drops lines from earlier loads, so a complaint is blamed on the right skeleton.
        _log.clear();
        auto data = skeletal::SkeletonCache::getInstance()->load(
            "animations/" + name + ".json", "animations/" + name + ".atlas", 1.0f);
        std::string all;
        for (const auto& line : _log) all += line + "\n";
        EXPECT_TRUE(data) << name << ": " << all;
        EXPECT_TRUE(_log.empty()) << name << ": " << all;
        return data;
    }

    // Reports a missing animation itself, so callers just return on null. The pointer refers into
    // data and is good only as long as data lives.
    const Animation* animation(const SkeletonData& data, const char* name) {
        const Animation* a = data.findAnimation(name);
        EXPECT_NE(a, nullptr) << data.name << " lacks animation " << name;
        return a;
    }

    // Exactly one event, near the end; its name starts with `prefix` when given.
    void expectOneEventAtEnd(const SkeletonData& data, const char* name, const char* prefix) {
        const Animation* a = animation(data, name);
        if (!a) return;
        // Leaves only this helper when it fails, and protects the events[0] reads below; the
        // calling test carries on with its other checks.
        ASSERT_EQ(a->events.size(), 1u) << data.name << " " << describe(*a);
        // In an animation of 2 s the event may come no earlier than 1.5 s.
        EXPECT_GE(a->events[0].time, a->duration * 0.75f) << data.name << " " << describe(*a);
        if (prefix) {
            EXPECT_TRUE(startsWith(a->events[0].name, prefix)) << data.name << " " << describe(*a);
        }
    }

    void expectNoEvents(const SkeletonData& data, const char* name) {
        const Animation* a = animation(data, name);
        if (!a) return;
        EXPECT_TRUE(a->events.empty()) << data.name << " " << describe(*a);
    }

    // The first event ends "_hit" (the impact); a later one ends the attack: for the hero it
    // ends "_end" and nothing but more impacts comes between.
    void expectAttack(const SkeletonData& data, const char* name, bool hero) {
        const Animation* a = animation(data, name);
        if (!a) return;
        const auto& e = a->events;
        // With two events or more, front and back are different entries, which the comparisons
        // below depend on.
        ASSERT_GE(e.size(), 2u) << data.name << " " << describe(*a);
        EXPECT_TRUE(endsWith(e.front().name, "_hit")) << data.name << " " << describe(*a);
        EXPECT_FALSE(endsWith(e.back().name, "_hit")) << data.name << " " << describe(*a);
        EXPECT_GT(e.back().time, e.front().time) << data.name << " " << describe(*a);
        if (!hero) return;
        EXPECT_TRUE(endsWith(e.back().name, "_end")) << data.name << " " << describe(*a);
        // Looks only at the events between first and last: with hit, hit, end it checks index 1,
        // and with two events it checks nothing.
        for (size_t i = 1; i + 1 < e.size(); ++i) {
            EXPECT_TRUE(endsWith(e[i].name, "_hit")) << data.name << " " << describe(*a);
        }
    }

    std::string _dir;
    std::vector<std::string> _log;
};

TEST_F(AssetContract, EverySkeletonFileLoadsWithItsAtlas) {
    std::vector<std::string> skeletons = filesIn(_dir, ".json");
    // Checks both directions: every character in the table must have a file, and below, every file
    // in the folder must load, whether the table knows it or not.
    for (const Character& c : characters()) {
        EXPECT_NE(std::find(skeletons.begin(), skeletons.end(), c.skeleton), skeletons.end())
            << "missing animations/" << c.skeleton << ".json";
    }
    for (const std::string& name : skeletons) load(name);
}

TEST_F(AssetContract, SkinsAnimationsAndEvents) {
    for (const Character& c : characters()) {
        SCOPED_TRACE(c.skeleton);
        auto data = load(c.skeleton);
        if (!data) continue;
        for (const SkinSize& s : c.skins) {
            EXPECT_NE(data->findSkin(s.skin), nullptr) << c.skeleton << " lacks skin " << s.skin;
        }
        for (const Animation& a : data->animations) {
            for (const auto& e : a.events) {
                EXPECT_GT(e.time, 0.0f) << describe(a);
                EXPECT_LE(e.time, a.duration) << describe(a);
            }
        }
        if (c.kind == Kind::Title) {
            animation(*data, "idle");
            continue;
        }
        expectNoEvents(*data, "walk");
        expectOneEventAtEnd(*data, "hit", nullptr);
        expectOneEventAtEnd(*data, "death", "death");
        expectOneEventAtEnd(*data, "death2", "death");
        if (c.kind == Kind::Hero) {
            // The shop re-reads the equipment on "start"; late, so a tier just bought shows
            // on the next loop rather than in the middle of it.
            if (const Animation* idle = animation(*data, "idle")) {
                ASSERT_EQ(idle->events.size(), 1u) << describe(*idle);
                EXPECT_EQ(idle->events[0].name, "start") << describe(*idle);
                EXPECT_GE(idle->events[0].time, idle->duration * 0.5f) << describe(*idle);
            }
            for (const char* attack : kHeroAttacks) expectAttack(*data, attack, true);
        } else if (c.kind == Kind::Boss) {
            expectNoEvents(*data, "idle");
            for (const char* attack : kBossAttacks) {
                expectAttack(*data, attack, false);
                const Animation* a = animation(*data, attack);
                if (a && !a->events.empty()) {
                    EXPECT_GE(a->events.front().time, kBossWindUp) << attack;
                }
            }
        } else {
            expectNoEvents(*data, "idle");
            expectAttack(*data, "attack", false);
        }
    }
}

TEST_F(AssetContract, HeroWearsEveryTierOfEquipment) {
    auto data = load("vavez");
    if (!data) return;
    skeletal::Skeleton skeleton(data);
    ASSERT_TRUE(skeleton.setSkin("Vavez"));
    // The belt has only two pictures, "belt" and "belt_4"; any other slot has four, for example
    // head, head_2, head_3 and head_4.
    auto tiers = [](const std::string& slot) {
        if (slot == "belt") return std::vector<std::string>{"belt", "belt_4"};
        return std::vector<std::string>{slot, slot + "_2", slot + "_3", slot + "_4"};
    };
    std::vector<std::string> slots(std::begin(kEquipmentSlots), std::end(kEquipmentSlots));
    slots.push_back("belt");
    for (const std::string& slot : slots) {
        int index = data->findSlot(slot);
        if (index < 0) {
            ADD_FAILURE() << "vavez lacks slot " << slot;
            continue;
        }
        // Starts empty for each slot, so tiers are compared only within their slot. A missing tier
        // leaves it unchanged: without head_2, head_3 is compared with head.
        const SkeletonData::RegionAttachment* previous = nullptr;
        for (const std::string& name : tiers(slot)) {
            if (!skeleton.setAttachment(slot, name)) {
                ADD_FAILURE() << "vavez (skin Vavez) lacks attachment " << name << " in " << slot;
                continue;
            }
            const SkeletonData::RegionAttachment* shown = skeleton.getSlots()[index].attachment;
            if (previous) {
                // Each tier must look different from the one before it, also as small as a
                // phone shows the hero.
                bool samePicture = std::equal(std::begin(shown->uvs), std::end(shown->uvs),
                                              std::begin(previous->uvs));
                // Equal uvs mean both tiers point at the same spot of the page. The thumbnail
                // check below catches separate pictures that merely look alike.
                EXPECT_FALSE(samePicture) << name << " shows the same picture as the tier below";
                const float d =
                    ghtest::thumbnailDifference(thumb(*data, *shown), thumb(*data, *previous));
                EXPECT_GT(d, 8.0f) << name << " is hard to tell from the tier below at phone size";
            }
            previous = shown;
        }
    }
}

TEST_F(AssetContract, CharactersStandOnTheirFeetAtTheirSize) {
    for (const Character& c : characters()) {
        auto data = load(c.skeleton);
        if (!data) continue;
        for (const SkinSize& s : c.skins) {
            // A fresh skeleton for each skin keeps attachments of the previous skin out of the
            // measurement.
            skeletal::Skeleton skeleton(data);
            // Passed over quietly because SkinsAnimationsAndEvents already reports a missing skin.
            if (!skeleton.setSkin(s.skin)) continue;
            if (const Animation* idle = data->findAnimation("idle")) {
                // Poses the first idle frame. World transforms are updated last, after the bones
                // have moved, so that the bounds match this pose.
                idle->applyBones(skeleton, 0);
                idle->applyAttachments(skeleton, 0, 0, true);
                skeleton.updateWorldTransform();
            }
            auto b = skeleton.computeBounds();
            ASSERT_FALSE(b.empty) << c.skeleton << " " << s.skin << " shows nothing";
            // Also sets the tolerance for the feet: at a height of 250 the lowest point may lie
            // between -25 and 25.
            float height = b.maxY - b.minY;
            EXPECT_GE(height, s.minHeight) << c.skeleton << " " << s.skin;
            EXPECT_LE(height, s.maxHeight) << c.skeleton << " " << s.skin;
            // Origin at the feet: nothing hangs far below it, nothing floats far above it.
            EXPECT_NEAR(b.minY, 0.0f, height * 0.1f) << c.skeleton << " " << s.skin;
        }
    }
}

// The dogs and cats are the only characters drawn facing left (the game mirrors them once).
TEST_F(AssetContract, CatSkeletonFacesLeft) {
    auto data = load("cat");
    if (!data) return;
    skeletal::Skeleton skeleton(data);
    int head = data->findBone("head");
    ASSERT_GE(head, 0) << "cat has no head bone to tell its facing by";
    // Measured without applying an animation. A head on the negative x side of the origin means
    // the character looks left.
    EXPECT_LT(skeleton.getBones()[head].worldX, 0.0f);
}

}  // namespace
