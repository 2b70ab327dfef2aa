#pragma once

// A real level in the headless harness: the shipped enemy catalogue and characters, a level
// record of the test's own on zone 1's pictures, seeded random numbers, and the start screen
// stepped through until the hero stands on the road.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/TZAppSettings.h"
#include "data/TZEnemyDataLoader.h"
#include "data/TZLevelInfo.h"
#include "data/TZPlayerInfo.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "level/TZEnemy.h"
#include "level/TZHero.h"
#include "level/TZLevel.h"
#include "level/TZLevelBg.h"
#include "sk/SWLevelUp.h"
#include "skeletal/SkeletonCache.h"
#include "skeletal/SkeletonNode.h"
#include "tests/support/TestHarness.h"
#include "tests/support/platform/RecordedPlatform.h"

namespace leveltest {

inline TZLevelInfo::EnemyInfo entry(const std::string& name, float distance, int direction = 0,
                                    int bonus = 0) {
    TZLevelInfo::EnemyInfo e;
    e.name = name;
    e.distance = distance;
    e.direction = direction;
    e.bonus = bonus;
    return e;
}

inline TZLevelInfo zoneOneLevel(int length, std::vector<TZLevelInfo::EnemyInfo> enemies = {}) {
    TZLevelInfo info;
    info.length = length;
    info.zoneId = 1;
    info.enemies = std::move(enemies);
    TZLevelInfo::BgAssetInfo bg;
    bg.texturePath = "textures/levels/1/bg.png";
    TZLevelInfo::BgAssetInfo road;
    road.texturePath = "textures/levels/1/road.png";
    info.bgAssets = {bg, road};
    return info;
}

// The middle of a node's box, in world points: where a finger presses it.
inline engine::Vec2 centreOf(const engine::Node* node) {
    const engine::Rect box = node->getBoundingBox();
    const engine::Vec2 mid(box.getMidX(), box.getMidY());
    return node->getParent() ? node->getParent()->convertToWorldSpace(mid) : mid;
}

class LevelTest : public ghtest::EngineTest {
protected:
    void SetUp() override {
        ghtest::EngineTest::SetUp();
        skeletal::SkeletonCache::getInstance()->clear();
        TZAppSettings::instance()->init();
        TZPlayerInfo::instance()->init();
        TZEnemyDataLoader::shared()->load();
        // The level reports its starts and ends to the level-progress service.
        sk::SWLevelUp::shared()->init(9);
        ASSERT_NE(TZEnemyDataLoader::shared()->getEnemyData("zombie"), nullptr);
        srand48(1234);
    }
    void TearDown() override {
        TZLevel::_levels.clear();
        ghtest::EngineTest::TearDown();
    }

    // Starts catalogue level 0 (the given record) and steps until the frame loop runs.
    TZLevel* startLevel(const TZLevelInfo& info) {
        TZLevel::_levels.clear();
        TZLevel::_levels.push_back(info);
        engine::Director::getInstance()->runWithScene(TZLevel::scene(0));
        harness().stepUntil([] { return TZLevel::_instance && TZLevel::_instance->getHero(); },
                            200);
        level = TZLevel::_instance;
        return level;
    }

    // An enemy of the catalogue entered the way the level enters them, then put at x.
    TZEnemy* spawn(const std::string& name, float x, int direction = TZCharacter::Left,
                   int bonus = 0) {
        level->fight().enemyEntries.push_back(entry(name, 0, direction, bonus));
        level->fight().nextEntry = level->fight().enemyEntries.size() - 1;
        const size_t before = level->getEnemies().size();
        level->addNextEnemy();
        EXPECT_EQ(level->getEnemies().size(), before + 1);
        TZEnemy* enemy = level->getEnemies().back();
        enemy->setPositionX(x);
        return enemy;
    }

    TZHero* hero() { return level->getHero(); }
    float W() const { return TZAppSettings::instance()->visibleSize.width; }
    // Frames until the hero's current attack has landed and ended.
    void finishAttack() {
        harness().stepUntil([this] { return hero()->currentState != TZCharacter::Attack; }, 120);
    }
    int effects(const std::string& file) {
        return static_cast<int>(ghtest::recordedAudio().countEffects(file));
    }

    TZLevel* level = nullptr;
};

}  // namespace leveltest
