#include "level/TZLevel.h"

#include "level/TZEnemyBonus.h"
#include "level/TZLevelGui.h"
#include "tests/game/level/LevelFixture.h"

using leveltest::entry;
using leveltest::LevelTest;
using leveltest::zoneOneLevel;

namespace {

void press(TZLevel* level, TZLevelGui::Controls c) {
    level->control_onPressed(c);
}

}  // namespace

// ---- walking, scrolling and the road ----

TEST_F(LevelTest, StandingHeroNeitherScrollsNorAdvances) {
    startLevel(zoneOneLevel(10000));
    TZEnemy* zombie = spawn("zombie", W() * 0.9f);
    const float heroX = hero()->getPositionX();
    const float zombieX = zombie->getPositionX();
    step(30);
    EXPECT_EQ(level->distance, 0.0f);
    EXPECT_EQ(hero()->getPositionX(), heroX);
    EXPECT_LT(zombie->getPositionX(), zombieX) << "enemies keep walking towards the hero";
}

TEST_F(LevelTest, PastTheMiddleTheWorldScrollsInsteadOfTheHero) {
    startLevel(zoneOneLevel(100000));
    hero()->setPositionX(W() * 0.5f);
    TZEnemy* behind = spawn("zombie", W() * 0.2f, TZCharacter::Right);
    behind->stopMoving();
    const float roadX = level->bg->road->getPositionX();
    press(level, TZLevelGui::ControlRight);
    step(10);
    EXPECT_FLOAT_EQ(hero()->getPositionX(), W() * 0.5f);
    EXPECT_GT(level->distance, 0.0f);
    EXPECT_NE(level->bg->road->getPositionX(), roadX);
    // A standing enemy facing right is carried left by the world, at the hero's speed per frame.
    EXPECT_LT(behind->getPositionX(), W() * 0.2f);
}

TEST_F(LevelTest, WalkingLeftStopsAtTheLeftEdge) {
    startLevel(zoneOneLevel(10000));
    press(level, TZLevelGui::ControlLeft);
    harness().stepUntil([this] { return !hero()->isMoving; }, 600);
    EXPECT_FALSE(hero()->isMoving);
    EXPECT_LT(hero()->getPositionX(), W() * 0.05f);
    EXPECT_GE(hero()->getPositionX(), W() * 0.05f - hero()->getSpeed());
}

TEST_F(LevelTest, EntriesSpawnOnePerScrollingFrameInOrderAndNeverPastTheEnd) {
    // Distance grows by 6 * dt * 10 = 1 per frame at 60 frames a second.
    startLevel(zoneOneLevel(30, {entry("dog", 5), entry("cat", 5), entry("zombie", 400)}));
    hero()->setPositionX(W() * 0.5f);
    press(level, TZLevelGui::ControlRight);
    harness().stepUntil([this] { return level->enemies.size() == 1; }, 120);
    ASSERT_EQ(level->enemies.size(), 1u);
    EXPECT_EQ(level->enemies.at(0)->name, "dog");
    step(1);
    ASSERT_EQ(level->enemies.size(), 2u);
    EXPECT_EQ(level->enemies.at(1)->name, "cat");
    harness().stepUntil([this] { return level->finishReached; }, 600);
    ASSERT_TRUE(level->finishReached);
    step(120);
    EXPECT_EQ(level->nextEntry, 2u) << "the entry beyond the length never spawns";
}

TEST_F(LevelTest, ZombieAnnouncesItselfOtherKindsDoNot) {
    startLevel(zoneOneLevel(10000));
    const int before = effects("sounds/zombie_appear.mp3");
    spawn("dog", W());
    EXPECT_EQ(effects("sounds/zombie_appear.mp3"), before);
    spawn("zombie", W());
    EXPECT_EQ(effects("sounds/zombie_appear.mp3"), before + 1);
}

TEST_F(LevelTest, UnknownEnemyEntryIsSkippedWithALogLine) {
    startLevel(zoneOneLevel(10000));
    level->enemyEntries = {entry("dragon", 0)};
    level->nextEntry = 0;
    level->addNextEnemy();
    EXPECT_TRUE(level->enemies.empty());
    EXPECT_EQ(level->nextEntry, 1u);
    EXPECT_TRUE(logContains("dragon"));
}

TEST_F(LevelTest, EndOfTheRoadCompletesTheLevelOnce) {
    // Two levels, so completing the first opens the second.
    TZLevel::_levels.clear();
    startLevel(zoneOneLevel(20));
    TZLevel::_levels.push_back(zoneOneLevel(20));
    hero()->setPositionX(W() * 0.5f);
    press(level, TZLevelGui::ControlRight);
    harness().stepUntil([this] { return level->levelCompleted; }, 600);
    ASSERT_TRUE(level->levelCompleted);
    EXPECT_EQ(TZPlayerInfo::instance()->lastOpenedLevel(), 1);
    EXPECT_EQ(harness().logCount("Ended level with index"), 1u);
    step(5);
    EXPECT_EQ(harness().logCount("Ended level with index"), 1u);
}

// ---- the fight ----

TEST_F(LevelTest, PunchesMissAnimalsThatKicksHit) {
    startLevel(zoneOneLevel(10000));
    TZEnemy* dog = spawn("dog", hero()->getPositionX() + 40);
    const float hp = dog->hp;
    press(level, TZLevelGui::ControlPunch);
    finishAttack();
    EXPECT_EQ(dog->hp, hp) << "a punch misses an enemy that does not stand";
    press(level, TZLevelGui::ControlKick);
    finishAttack();
    EXPECT_EQ(dog->hp, hp - hero()->getKickDamage());
}

TEST_F(LevelTest, OnlyTheFirstFacingEnemyInSpawnOrderIsHit) {
    startLevel(zoneOneLevel(10000));
    const float x = hero()->getPositionX() + 30;
    TZEnemy* sameWay = spawn("fat", x, TZCharacter::Right);
    TZEnemy* first = spawn("fat", x);
    TZEnemy* second = spawn("fat", x);
    for (TZEnemy* e : {sameWay, first, second}) e->stopMoving();
    level->heroPunch();
    EXPECT_EQ(sameWay->hp, sameWay->maxHp) << "an enemy facing the same way is never hit";
    EXPECT_EQ(first->hp, first->maxHp - hero()->getAttackDamage());
    EXPECT_EQ(second->hp, second->maxHp);
    EXPECT_EQ(level->hitCount, 1);
}

TEST_F(LevelTest, ThreeLandedBlowsTurnTheNextPunchIntoAPowerPunch) {
    startLevel(zoneOneLevel(10000));
    TZEnemy* fat = spawn("fat", hero()->getPositionX() + 30);
    fat->stopMoving();
    level->hitCount = 3;
    press(level, TZLevelGui::ControlPunch);
    EXPECT_EQ(hero()->attackKind, 2);
    EXPECT_EQ(level->hitCount, 0);
    finishAttack();
    EXPECT_FALSE(fat->isAlive) << "a power punch kills at once";

    // An enemy's blow in between resets the count instead.
    TZEnemy* zombie = spawn("zombie", hero()->getPositionX() + 30);
    zombie->stopMoving();
    level->hitCount = 3;
    level->enemyAttacksHero(zombie);
    EXPECT_EQ(level->hitCount, 0);
}

TEST_F(LevelTest, RageIsTestedBeforeItIsAdded) {
    startLevel(zoneOneLevel(10000));
    TZEnemy* fat = spawn("fat", hero()->getPositionX() + 30);
    fat->stopMoving();
    level->superModePoints = 185;
    level->heroPowerPunch();
    EXPECT_EQ(level->superModePoints, 197) << "12 for the power punch, nothing for the kill";
}

TEST_F(LevelTest, JumpAttackNeedsMoreThan64AndKillsEveryEnemyPresent) {
    startLevel(zoneOneLevel(10000));
    TZEnemy* near = spawn("zombie", hero()->getPositionX() + 200);
    TZEnemy* offScreen = spawn("zombie", W() * 1.1f);
    level->superModePoints = 64;
    level->heroStartJump();
    EXPECT_NE(hero()->currentState, TZCharacter::Attack);
    EXPECT_EQ(level->superModePoints, 64);

    level->superModePoints = 65;
    level->heroStartJump();
    EXPECT_EQ(level->superModePoints, 0);
    EXPECT_EQ(hero()->attackKind, 4);
    finishAttack();
    EXPECT_FALSE(near->isAlive);
    EXPECT_FALSE(offScreen->isAlive);
    EXPECT_EQ(level->superModePoints, 0) << "jump kills give no rage";
}

TEST_F(LevelTest, HeroIgnoresBlowsWhileAttackingOrRecoiling) {
    startLevel(zoneOneLevel(10000));
    const float hp = hero()->hp;
    hero()->startKick();
    hero()->setDamage(5, true);
    EXPECT_EQ(hero()->hp, hp);
    finishAttack();
    hero()->setDamage(5, true);
    EXPECT_EQ(hero()->hp, hp - 5);
    EXPECT_EQ(hero()->currentState, TZCharacter::Hit);
    hero()->setDamage(5, true);
    EXPECT_EQ(hero()->hp, hp - 5);
}

TEST_F(LevelTest, KillingBlowPlaysNoHitSoundAndTheDeathEventOpensTheOverlay) {
    startLevel(zoneOneLevel(10000));
    const int hits = effects("sounds/hero_hit.mp3");
    hero()->setDamage(hero()->hp + 1, true);
    EXPECT_FALSE(hero()->isAlive);
    EXPECT_EQ(effects("sounds/hero_hit.mp3"), hits);
    EXPECT_FALSE(level->paused);
    harness().stepUntil([this] { return level->paused; }, 120);
    EXPECT_TRUE(level->paused) << "the death animation's event calls onHeroDeath";
    EXPECT_TRUE(logContains("Ended level with index"));
}

TEST_F(LevelTest, AHitCutsAnEnemyAttackShort) {
    startLevel(zoneOneLevel(10000));
    TZEnemy* fat = spawn("fat", hero()->getPositionX() + 30);
    fat->stopMoving();
    fat->attack();
    ASSERT_EQ(fat->currentState, TZCharacter::Attack);
    const float hp = hero()->hp;
    fat->setDamage(1);
    EXPECT_EQ(fat->currentState, TZCharacter::Hit);
    level->paused = true;  // keep the level from starting a new attack
    step(40);
    EXPECT_EQ(hero()->hp, hp) << "the interrupted attack's impact never reaches the hero";
}

TEST_F(LevelTest, CriticalDeathAnimationsAndDropsExactlyOnce) {
    startLevel(zoneOneLevel(10000));
    struct Case {
        const char* name;
        const char* animation;
    };
    for (const Case& c :
         {Case{"zombie", "death2"}, Case{"zombie4", "death"}, Case{"dog", "death"}}) {
        TZEnemy* enemy = spawn(c.name, W() * 0.8f, TZCharacter::Left, TZEnemyBonus::Coin);
        const size_t bonuses = level->bonuses.size();
        const float hp = enemy->hp;
        enemy->setCriticalDamage();
        EXPECT_FALSE(enemy->isAlive) << c.name;
        EXPECT_EQ(enemy->hp, hp) << c.name;
        ASSERT_NE(enemy->skeleton->getCurrent(), nullptr);
        EXPECT_EQ(enemy->skeleton->getCurrent()->getAnimationName(), c.animation) << c.name;
        EXPECT_EQ(level->bonuses.size(), bonuses + 1) << c.name;
    }
    // Dead enemies leave the level at the end of their death animation.
    harness().stepUntil([this] { return level->enemies.empty(); }, 200);
    EXPECT_TRUE(level->enemies.empty());
}

// ---- pickups ----

TEST_F(LevelTest, TwoPickupsUnderTheHeroAreTakenOnOneFrame) {
    startLevel(zoneOneLevel(10000));
    TZPlayerInfo::instance()->resetLevelCoins();
    for (int i = 0; i < 2; ++i) {
        TZEnemy* zombie =
            spawn("zombie", hero()->getPositionX(), TZCharacter::Left, TZEnemyBonus::Coin);
        zombie->setDamage(zombie->hp);
    }
    ASSERT_EQ(level->bonuses.size(), 2u);
    step(1);
    EXPECT_TRUE(level->bonuses.empty());
    EXPECT_EQ(TZPlayerInfo::instance()->levelCoins, 2);
}

TEST_F(LevelTest, HealthNeverExceedsTheMaximum) {
    startLevel(zoneOneLevel(10000));
    hero()->hp = hero()->maxHp - 5;
    TZEnemy* zombie =
        spawn("zombie", hero()->getPositionX(), TZCharacter::Left, TZEnemyBonus::Health);
    zombie->setDamage(zombie->hp);
    step(1);
    EXPECT_EQ(hero()->hp, hero()->maxHp);
}

// ---- controls ----

TEST_F(LevelTest, ControlsAreIgnoredWhilePausedDeadOrAtTheFinish) {
    startLevel(zoneOneLevel(10000));
    level->paused = true;
    press(level, TZLevelGui::ControlRight);
    EXPECT_FALSE(hero()->isMoving);
    level->paused = false;

    level->finishReached = true;
    press(level, TZLevelGui::ControlPunch);
    EXPECT_NE(hero()->currentState, TZCharacter::Attack);
    press(level, TZLevelGui::ControlPause);
    EXPECT_TRUE(level->paused) << "pause still acts at the finish";
}

// ---- a replay gives the same game every time ----

namespace {

struct Outcome {
    float distance;
    float hp;
    size_t enemies;
    int superModePoints;
    int coins;
    bool operator==(const Outcome& o) const {
        return distance == o.distance && hp == o.hp && enemies == o.enemies &&
               superModePoints == o.superModePoints && coins == o.coins;
    }
};

}  // namespace

class LevelReplayTest : public LevelTest {
protected:
    Outcome play() {
        srand48(42);
        startLevel(zoneOneLevel(3000, {entry("zombie", 10, 0, 1), entry("dog", 40, 1, 1),
                                       entry("fat", 60, 0, 2), entry("cat", 80, 0, 1),
                                       entry("zombie4", 120, 0, 1), entry("zombie2", 150, 1, 1)}));
        TZPlayerInfo::instance()->resetLevelCoins();
        for (int frame = 0; frame < 3000; ++frame) {
            const int phase = frame % 90;
            if (phase < 50) press(level, TZLevelGui::ControlRight);
            if (phase == 50) press(level, TZLevelGui::ControlStop);
            if (phase == 55) press(level, TZLevelGui::ControlPunch);
            if (phase == 75) press(level, TZLevelGui::ControlKick);
            if (frame % 600 == 599) level->heroStartJump();
            step(1);
            if (level->paused) break;
        }
        Outcome o{level->distance, hero()->hp, level->enemies.size(), level->superModePoints,
                  TZPlayerInfo::instance()->levelCoins};
        engine::Director::getInstance()->reset();
        return o;
    }
};

TEST_F(LevelReplayTest, SameSeedAndControlsGiveTheSameGame) {
    const Outcome first = play();
    const Outcome second = play();
    EXPECT_GT(first.distance, 0.0f);
    EXPECT_TRUE(first == second) << first.distance << " vs " << second.distance;
}
