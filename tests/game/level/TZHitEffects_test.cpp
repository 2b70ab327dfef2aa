// What a landed blow shows: the struck one flashes white, a splash is thrown from a fixed pool,
// the heaviest blows shake the world for at most about 120 ms and put it back; none of it moves
// a character or logs a line in a normal run.
#include "level/TZHitEffects.h"

#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "level/TZLevelGui.h"
#include "skeletal/SkeletonNode.h"
#include "tests/game/level/LevelFixture.h"

using leveltest::LevelTest;
using leveltest::zoneOneLevel;

namespace {

class HitEffectsTest : public LevelTest {
protected:
    // A standing enemy in reach, facing the hero.
    TZEnemy* target(const char* name) {
        TZEnemy* enemy = spawn(name, hero()->getPositionX() + 60);
        enemy->stopMoving();
        return enemy;
    }
    bool layersAtRest() {
        for (engine::Node* layer :
             {level->getBgLayer(), level->getCharactersLayer(), level->getFgLayer()}) {
            if (layer->getPosition() != engine::Vec2(0, 0)) return false;
        }
        return true;
    }
};

TEST_F(HitEffectsTest, ALandedBlowFlashesTheEnemyAndThrowsOneSplashThatEnds) {
    startLevel(zoneOneLevel(100000));
    ASSERT_NE(level->getEffects(), nullptr);
    TZEnemy* zombie = target("zombie");
    const float hp = zombie->hp;
    level->control_onPressed(TZLevelGui::ControlPunch);
    ASSERT_TRUE(harness().stepUntil([&] { return zombie->hp < hp; }, 60));
    EXPECT_GT(zombie->skeleton->getFlashAmount(), 0.5f);
    EXPECT_EQ(level->getEffects()->activeSplashes(), 1);
    EXPECT_FALSE(level->getEffects()->isShaking()) << "an ordinary blow does not shake";
    harness().step(std::ceil(TZCharacter::kFlashSeconds * 60) + 1);
    EXPECT_EQ(zombie->skeleton->getFlashAmount(), 0.0f);
    harness().step(std::ceil(TZHitEffects::kFrames * TZHitEffects::kFrameSeconds * 60));
    EXPECT_EQ(level->getEffects()->activeSplashes(), 0);
}

// Kinds stand interleaved on the road and any of them may be lit up at once: every figure and
// every flash over one comes from one page, so the whole struck crowd is one draw call (from
// pictures of their own, each change of kind and each flash cost one).
TEST_F(HitEffectsTest, AStruckCrowdOfEveryKindDrawsInOneBatch) {
    startLevel(zoneOneLevel(100000));
    std::vector<TZCharacter*> crowd = {hero()};
    const char* kinds[] = {"zombie", "dog", "zombie2", "fat", "cat", "zombie4"};
    for (int i = 0; i < 12; ++i) {
        crowd.push_back(spawn(kinds[i % 6], W() * (0.3f + 0.05f * static_cast<float>(i))));
    }
    for (TZCharacter* c : crowd) c->flashHit();
    harness().step();
    engine::Texture* page = hero()->skeleton->getData()->texture->getAtlasPage();
    ASSERT_NE(page, nullptr);
    int quads = 0, batches = 0;
    for (const engine::DrawBatch& b :
         engine::Director::getInstance()->getLastDrawList().batches()) {
        if (b.texture != page) continue;
        ++batches;
        quads += static_cast<int>(b.indexCount / 6);
    }
    EXPECT_EQ(batches, 1);
    int slotQuads = 0;
    float corners[8];
    for (TZCharacter* c : crowd) {
        ASSERT_GT(c->skeleton->getFlashAmount(), 0.0f);
        const skeletal::Skeleton* body = c->skeleton->getSkeleton();
        for (size_t i = 0; i < body->getSlots().size(); ++i) {
            slotQuads += body->computeQuad(static_cast<int>(i), corners) ? 1 : 0;
        }
    }
    EXPECT_EQ(quads, 2 * slotQuads) << "every figure and the flash over it";
}

// The splash shows where the blow lands: at the chest for a punch, low for a kick, on the
// side of the body the hero strikes, thrown away from him.
TEST_F(HitEffectsTest, TheSplashShowsWhereTheBlowLands) {
    startLevel(zoneOneLevel(100000));
    auto splashAt = [&](TZLevelGui::Controls blow) {
        TZEnemy* zombie = target("zombie2");
        const float hp = zombie->hp;
        level->control_onPressed(blow);
        EXPECT_TRUE(harness().stepUntil([&] { return zombie->hp < hp; }, 60));
        engine::Sprite* shown = nullptr;
        for (engine::Node* child : level->getEffects()->getChildren()) {
            if (child->isVisible()) shown = static_cast<engine::Sprite*>(child);
        }
        EXPECT_NE(shown, nullptr);
        const engine::Vec2 at =
            shown ? shown->getPosition() - zombie->getPosition() : engine::Vec2();
        EXPECT_TRUE(shown && !shown->isFlippedX()) << "thrown away from the hero, to the right";
        harness().stepUntil([&] { return level->getEffects()->activeSplashes() == 0; }, 60);
        harness().stepUntil([&] { return hero()->currentState == TZCharacter::Idle; }, 60);
        level->removeEnemy(zombie);
        return at;
    };
    const engine::Vec2 punch = splashAt(TZLevelGui::ControlPunch);
    const engine::Vec2 kick = splashAt(TZLevelGui::ControlKick);
    EXPECT_LT(punch.x, 0) << "on the side facing the hero";
    EXPECT_GT(punch.y, 120 * level->getBackground()->roadScale) << "chest high";
    EXPECT_LT(kick.y, 80 * level->getBackground()->roadScale) << "a kick lands low";
    EXPECT_GT(kick.y, 0);
}

TEST_F(HitEffectsTest, PowerBlowsAndTheJumpShakeTheWorldBrieflyAndPutItBack) {
    startLevel(zoneOneLevel(100000));
    struct Case {
        const char* name;
        std::function<void()> start;
    };
    const Case cases[] = {
        {"power punch",
         [&] {
             level->fight().hitCount = 3;
             level->control_onPressed(TZLevelGui::ControlPunch);
         }},
        {"jump attack",
         [&] {
             level->fight().superModePoints = 100;
             level->heroStartJump();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TZEnemy* fat = target("fat");
        const engine::Vec2 heroAt = hero()->getPosition(), fatAt = fat->getPosition();
        c.start();
        ASSERT_TRUE(harness().stepUntil([&] { return !fat->isAlive; }, 90));
        EXPECT_TRUE(level->getEffects()->isShaking());
        harness().step();
        EXPECT_FALSE(layersAtRest());
        EXPECT_EQ(hero()->getPosition(), heroAt) << "only the picture shakes";
        EXPECT_EQ(fat->getPosition(), fatAt);
        int frames = 1;
        while (level->getEffects()->isShaking() && frames < 60) {
            harness().step();
            ++frames;
        }
        EXPECT_LE(frames, 8) << "at most about 120 ms";
        EXPECT_TRUE(layersAtRest());
        harness().stepUntil([&] { return hero()->currentState == TZCharacter::Idle; }, 90);
        harness().stepUntil([&] { return level->getEnemies().empty(); }, 120);
    }
}

TEST_F(HitEffectsTest, SplashesComeFromAFixedPoolAndTheOldestIsTakenOver) {
    startLevel(zoneOneLevel(100000));
    TZHitEffects* effects = level->getEffects();
    const size_t children = effects->getChildrenCount();
    for (int i = 0; i < 3 * TZHitEffects::kPoolSize; ++i) {
        effects->splash(engine::Vec2(100.0f + i, 200), i % 2 == 0, 1);
        harness().step();
    }
    EXPECT_EQ(effects->getChildrenCount(), children) << "no sprite is made per blow";
    EXPECT_EQ(children, static_cast<size_t>(TZHitEffects::kPoolSize));
    // The newest splash stands where it was thrown.
    bool newestShown = false;
    for (engine::Node* child : effects->getChildren()) {
        if (child->isVisible() &&
            child->getPositionX() == 100.0f + 3 * TZHitEffects::kPoolSize - 1) {
            newestShown = true;
        }
    }
    EXPECT_TRUE(newestShown);
}

TEST_F(HitEffectsTest, ANormalRunLogsNothingPerBlow) {
    startLevel(zoneOneLevel(100000));
    TZEnemy* zombie = target("zombie2");
    harness().clearLog();
    for (int i = 0; i < 3; ++i) {
        const float hp = zombie->hp;
        level->control_onPressed(TZLevelGui::ControlPunch);
        harness().stepUntil([&] { return zombie->hp < hp; }, 60);
        harness().stepUntil([&] { return hero()->currentState == TZCharacter::Idle; }, 60);
    }
    EXPECT_TRUE(harness().logLines().empty()) << harness().logLines().front();
}

}  // namespace
