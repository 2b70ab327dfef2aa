// The blow lands when the fist or foot is seen to meet the body: each of the hero's attacks
// raises its impact event on the frame (give or take one) where the striking limb's picture first
// overlaps a standing enemy's body, the enemy stopped at the distance the level stops it. The
// poses come from the shipped skeletons through the runtime, at the scale a level draws them;
// the contact distance from the level's own hit areas.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "LevelFixture.h"
#include "SkeletonPictures.h"
#include "skeletal/Animation.h"
#include "skeletal/Skeleton.h"

namespace {

using leveltest::LevelTest;
using leveltest::Picture;
using leveltest::pictures;
using leveltest::touches;
using leveltest::zoneOneLevel;

constexpr float kFrame = 1.0f / 60.0f;

bool startsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

struct Target {
    const char* enemy;     // catalogue name
    const char* skeleton;  // its skeleton and skin
    const char* skin;
    bool drawnFacingLeft;
};

const Target kZombie{"zombie", "zombie1", "Zombie1", false};
const Target kFat{"fat", "zombie1", "Fat", false};
const Target kGreen{"zombie2", "vavez", "Zombie3", false};
const Target kBrute{"zombie4", "zombie4", "Zombie4", false};
const Target kDog{"dog", "cat", "Dog", true};
const Target kCat{"cat", "cat", "Cat", true};

struct Attack {
    const char* animation;
    std::vector<const char*> limbs;  // the slots whose pictures strike
    std::vector<Target> targets;
};

class HeroImpactFrames : public LevelTest {
protected:
    std::shared_ptr<const skeletal::SkeletonData> load(const char* name) {
        return skeletal::SkeletonCache::getInstance()->load(
            std::string("animations/") + name + ".json",
            std::string("animations/") + name + ".atlas", characterScale);
    }

    // The body of a standing enemy that faces the hero from `distance` to his right: every
    // picture but its arms and tail, which reach out ahead of the body.
    std::vector<Picture> enemyBody(const Target& t, float distance) {
        auto data = load(t.skeleton);
        EXPECT_TRUE(data) << t.skeleton;
        if (!data) return {};
        skeletal::Skeleton s(data);
        EXPECT_TRUE(s.setSkin(t.skin));
        if (const skeletal::Animation* idle = data->findAnimation("idle")) {
            idle->applyBones(s, 0);
            idle->applyAttachments(s, 0, 0, true);
        }
        s.updateWorldTransform();
        std::vector<int> body;
        for (size_t i = 0; i < data->slots.size(); ++i) {
            const std::string& n = data->slots[i].name;
            if (!startsWith(n, "arm_") && !startsWith(n, "tail"))
                body.push_back(static_cast<int>(i));
        }
        return pictures(s, body, !t.drawnFacingLeft, distance);
    }

    // The first frame (counted from the attack's start at 60 frames a second) whose pose has the
    // limb over the body; -1 when it never gets there.
    int contactFrame(const std::shared_ptr<const skeletal::SkeletonData>& hero,
                     const skeletal::Animation& a, const std::vector<int>& limbs,
                     const std::vector<Picture>& body) {
        skeletal::Skeleton s(hero);
        s.setSkin("Vavez");
        const int frames = static_cast<int>(std::ceil(a.duration / kFrame));
        for (int f = 1; f <= frames; ++f) {
            a.applyBones(s, f * kFrame);
            s.updateWorldTransform();
            for (const Picture& fist : pictures(s, limbs, false, 0)) {
                if (touches(fist, body)) return f;
            }
        }
        return -1;
    }

    // Where the level stops an enemy of this kind in front of the hero.
    float contactDistance(const Target& t) {
        TZEnemy* enemy = spawn(t.enemy, W());
        const float scale = TZAppSettings::instance()->scale;
        return (enemy->hitAreaWidth + hero()->hitAreaWidth) * scale;
    }

    void SetUp() override {
        LevelTest::SetUp();
        ASSERT_NE(startLevel(zoneOneLevel(100000)), nullptr);
        characterScale = level->getBackground()->roadScale * 0.9f;
    }

    float characterScale = 1;
};

TEST_F(HeroImpactFrames, EachBlowLandsOnTheFrameTheLimbMeetsTheBody) {
    // Dogs and cats stop so near that their heads reach the hero's foot as it leaves the road,
    // whatever the kick; the blow is timed on the upright bodies.
    const std::vector<Target> upright = {kZombie, kFat, kGreen, kBrute};
    const std::vector<Attack> attacks = {
        {"attack1_b", {"arm_right_3"}, upright},
        {"attack2_b", {"arm_left_3"}, upright},
        {"attack3_b", {"arm_right_3"}, upright},
        {"attack5_b", {"arm_right_3"}, upright},
        {"kick1_b", {"leg_right_3"}, upright},
        {"super_attack", {"arm_right_3", "arm_left_3"}, upright},
    };
    auto hero = load("vavez");
    ASSERT_TRUE(hero);
    for (const Attack& attack : attacks) {
        SCOPED_TRACE(attack.animation);
        const skeletal::Animation* a = hero->findAnimation(attack.animation);
        ASSERT_NE(a, nullptr);
        ASSERT_FALSE(a->events.empty());
        // The event fires on the first frame whose track time reaches it.
        const int eventFrame = static_cast<int>(std::ceil(a->events.front().time / kFrame - 1e-3f));
        std::vector<int> limbs;
        for (const char* slot : attack.limbs) {
            limbs.push_back(hero->findSlot(slot));
            ASSERT_GE(limbs.back(), 0) << slot;
        }
        for (const Target& t : attack.targets) {
            const int contact = contactFrame(hero, *a, limbs, enemyBody(t, contactDistance(t)));
            ASSERT_GT(contact, 0) << attack.limbs[0] << " never reaches the " << t.enemy;
            EXPECT_LE(std::abs(eventFrame - contact), 1)
                << "the impact event comes on frame " << eventFrame << ", the " << attack.limbs[0]
                << " meets the " << t.enemy << " on frame " << contact;
        }
    }
}

}  // namespace
