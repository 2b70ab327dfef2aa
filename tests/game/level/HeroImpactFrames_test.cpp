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
#include "skeletal/Animation.h"
#include "skeletal/Skeleton.h"

namespace {

using leveltest::LevelTest;
using leveltest::zoneOneLevel;

constexpr float kFrame = 1.0f / 60.0f;

// One shown picture of a posed skeleton, in level points: its corners (bottom-left,
// bottom-right, top-right, top-left), their texture coordinates and the page it samples.
struct Picture {
    float x[4], y[4], u[4], v[4];
    const engine::Texture* page = nullptr;

    // Whether the picture is opaque at world point (px, py).
    bool opaqueAt(float px, float py) const {
        const float ex = x[1] - x[0], ey = y[1] - y[0], fx = x[3] - x[0], fy = y[3] - y[0];
        const float det = ex * fy - ey * fx;
        if (std::fabs(det) < 1e-6f) return false;
        const float dx = px - x[0], dy = py - y[0];
        const float s = (dx * fy - dy * fx) / det, t = (ex * dy - ey * dx) / det;
        if (s < 0 || s > 1 || t < 0 || t > 1) return false;
        return alpha(s, t) > 127;
    }
    // Alpha at (s, t) across the picture, s along its bottom edge, t up its left edge.
    int alpha(float s, float t) const {
        const float uu = u[0] + s * (u[1] - u[0]) + t * (u[3] - u[0]);
        const float vv = v[0] + s * (v[1] - v[0]) + t * (v[3] - v[0]);
        const int w = page->getPixelsWide(), h = page->getPixelsHigh();
        const int ix = std::min(w - 1, std::max(0, static_cast<int>(uu * w)));
        const int iy = std::min(h - 1, std::max(0, static_cast<int>(vv * h)));
        return page->getPixels()[(static_cast<size_t>(iy) * w + ix) * 4 + 3];
    }
    void at(float s, float t, float& px, float& py) const {
        px = x[0] + s * (x[1] - x[0]) + t * (x[3] - x[0]);
        py = y[0] + s * (y[1] - y[0]) + t * (y[3] - y[0]);
    }
};

// The pictures of `slots` in a posed skeleton, mirrored when `mirror` and moved right by `dx`.
std::vector<Picture> pictures(const skeletal::Skeleton& s, const std::vector<int>& slots,
                              bool mirror, float dx) {
    std::vector<Picture> out;
    for (int slot : slots) {
        float c[8];
        if (!s.computeQuad(slot, c)) continue;
        const float* uvs = s.getSlots()[static_cast<size_t>(slot)].attachment->uvs;
        Picture p;
        p.page = s.getData().texture.get();
        for (int k = 0; k < 4; ++k) {
            p.x[k] = (mirror ? -c[2 * k] : c[2 * k]) + dx;
            p.y[k] = c[2 * k + 1];
            p.u[k] = uvs[2 * k];
            p.v[k] = uvs[2 * k + 1];
        }
        out.push_back(p);
    }
    return out;
}

// Whether an opaque pixel of `limb` lies on an opaque pixel of any of `body`.
bool touches(const Picture& limb, const std::vector<Picture>& body) {
    constexpr int kSteps = 16;
    for (int i = 0; i <= kSteps; ++i) {
        for (int j = 0; j <= kSteps; ++j) {
            const float s = static_cast<float>(i) / kSteps, t = static_cast<float>(j) / kSteps;
            if (limb.alpha(s, t) <= 127) continue;
            float px, py;
            limb.at(s, t, px, py);
            for (const Picture& part : body) {
                if (part.opaqueAt(px, py)) return true;
            }
        }
    }
    return false;
}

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
        characterScale = level->bg->roadScale * 0.9f;
    }

    float characterScale = 1;
};

TEST_F(HeroImpactFrames, EachBlowLandsOnTheFrameTheLimbMeetsTheBody) {
    // Dogs and cats poke their heads out low and meet the kick a few frames sooner; the blow is
    // timed on the upright bodies.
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
