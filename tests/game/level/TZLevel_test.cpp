/*
 * Plays a level frame by frame through the LevelTest fixture and checks walking and scrolling, the
 * fight, pickups, controls, how enemies crowd round the hero, and replays. A typical test calls
 * startLevel, spawns enemies, sends controls or calls level methods directly, steps frames and
 * then reads the hero, the enemies and fight(). Many tests write hitCount, superModePoints,
 * nextEntry or the hero's position themselves to reach a state at once. Attacks need frames to
 * play out, so finishAttack or stepUntil stands between a command and the check of its result.
 * TZLevel::_levels and TZPlayerInfo outlive a single level, which is why some tests clear or reset
 * them first.
 */
#include "level/TZLevel.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "engine/render/TextureCache.h"
#include "level/TZEnemyBonus.h"
#include "level/TZLevelGui.h"
#include "level/TZTouchableSprite.h"
#include "sk/Ads.h"
#include "tests/game/level/LevelFixture.h"

using leveltest::centreOf;
using leveltest::entry;
using leveltest::LevelTest;
using leveltest::zoneOneLevel;

namespace {

// Goes straight to the level's handler, past the touch and button code. One call is one event, not
// a button held down; a test that needs a held button uses touchDown and touchUp.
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
    // Compared exactly on purpose: a hero who stands must leave the distance untouched, not just
    // nearly so.
    EXPECT_EQ(level->fight().distance, 0.0f);
    EXPECT_EQ(hero()->getPositionX(), heroX);
    EXPECT_LT(zombie->getPositionX(), zombieX) << "enemies keep walking towards the hero";
}

TEST_F(LevelTest, PastTheMiddleTheWorldScrollsInsteadOfTheHero) {
    startLevel(zoneOneLevel(100000));
    // From half the width on, a step to the right moves the world instead of the hero, so putting
    // him there makes the very first step scroll.
    hero()->setPositionX(W() * 0.5f);
    TZEnemy* behind = spawn("zombie", W() * 0.2f, TZCharacter::Right);
    // Without a step of its own, whatever distance this enemy moves comes from the scrolling
    // alone. It has to face right, because a living enemy that stands facing left is not carried.
    behind->stopMoving();
    const float roadX = level->getBackground()->road->getPositionX();
    press(level, TZLevelGui::ControlRight);
    step(10);
    EXPECT_FLOAT_EQ(hero()->getPositionX(), W() * 0.5f);
    EXPECT_GT(level->fight().distance, 0.0f);
    EXPECT_NE(level->getBackground()->road->getPositionX(), roadX);
    // A standing enemy facing right is carried left by the world, at the hero's speed per frame.
    EXPECT_LT(behind->getPositionX(), W() * 0.2f);
}

TEST_F(LevelTest, WalkingLeftStopsAtTheLeftEdge) {
    startLevel(zoneOneLevel(10000));
    press(level, TZLevelGui::ControlLeft);
    // The limit of 600 frames ends the wait even if he never stops; the check after it then
    // reports the failure.
    harness().stepUntil([this] { return !hero()->isMoving; }, 600);
    EXPECT_FALSE(hero()->isMoving);
    // He stops on the first frame that takes him past 5% of the width, so he may overshoot by up
    // to one step. On a width of 1000 he ends below 50 but no lower than 50 minus his speed.
    EXPECT_LT(hero()->getPositionX(), W() * 0.05f);
    EXPECT_GE(hero()->getPositionX(), W() * 0.05f - hero()->getSpeed());
}

TEST_F(LevelTest, OnAScrollingFrameTheWorldCarriesEveryEnemyButALivingOneStandingFacingLeft) {
    startLevel(zoneOneLevel(100000));
    hero()->setPositionX(W() * 0.5f);
    struct Case {
        const char* what;
        float x;
        int direction;
        bool walking;
        bool dead;
        float walkSign;  // its own step: -1 left, +1 right, 0 standing
        bool carried;    // moved left by the hero's speed when the world scrolls
    };
    // The living enemy that stands facing left is the one exception to being carried. The dead one
    // faces left too and is still carried, so direction alone does not decide it.
    const Case cases[] = {
        {"walking left", 0.85f, TZCharacter::Left, true, false, -1, true},
        {"walking right", 0.1f, TZCharacter::Right, true, false, 1, true},
        {"standing facing right", 0.15f, TZCharacter::Right, false, false, 0, true},
        {"standing facing left", 0.9f, TZCharacter::Left, false, false, 0, false},
        {"dead facing left", 0.95f, TZCharacter::Left, false, true, 0, true},
    };
    // The still pass has to come first: the right control pressed in the scrolling pass is not
    // taken back, and both passes run in the same level.
    for (bool scrolling : {false, true}) {
        std::vector<TZEnemy*> enemies;
        for (const Case& c : cases) {
            TZEnemy* e = spawn("zombie", W() * c.x, c.direction);
            if (!c.walking) e->stopMoving();
            // A standing enemy out of reach walks on unless it is busy.
            if (!c.walking) e->currentState = TZCharacter::Hit;
            // Damage equal to the remaining hp kills. The body stays in the level while its death
            // animation plays, so there is still something for the scrolling to move on the next
            // frame.
            if (c.dead) e->setDamage(e->hp);
            enemies.push_back(e);
        }
        if (scrolling) press(level, TZLevelGui::ControlRight);
        const float h = hero()->getSpeed();
        std::vector<float> before;
        for (TZEnemy* e : enemies) before.push_back(e->getPositionX());
        step(1);
        EXPECT_EQ(level->fight().distance > 0, scrolling);
        for (size_t i = 0; i < enemies.size(); ++i) {
            const Case& c = cases[i];
            // An enemy's own step and the scroll add up. With an enemy speed of 2 and a hero speed
            // of 3, walking left gives -5, walking right -1, and standing facing right -3, while
            // standing facing left stays at 0.
            const float expected = before[i] + c.walkSign * enemies[i]->getSpeed() -
                                   (scrolling && c.carried ? h : 0.0f);
            EXPECT_FLOAT_EQ(enemies[i]->getPositionX(), expected)
                << c.what << (scrolling ? ", scrolling" : ", still");
        }
        // Clears the level so that the next pass spawns its own five and none of these walk into
        // reach of the hero.
        for (TZEnemy* e : enemies) level->removeEnemy(e);
    }
}

TEST_F(LevelTest, ContactStopsTheHeroOnlyWhenTheEnemyFacesHimAndTheEnemyAttacksNext) {
    startLevel(zoneOneLevel(100000));
    struct Case {
        int enemyDirection;
        bool heroStops;
    };
    // Both enemies stand to the hero's right. The one facing left looks at him and blocks his way;
    // the one facing right has its back to him and lets him walk on, yet it still stops and
    // attacks.
    for (const Case& c : {Case{TZCharacter::Left, true}, Case{TZCharacter::Right, false}}) {
        hero()->stopMoving();
        // A quarter of the width is left of the middle, so the hero moves himself and the world
        // does not scroll. It also gives both cases the same start.
        hero()->setPositionX(W() * 0.25f);
        TZEnemy* zombie = spawn("zombie", hero()->getPositionX() + 30, c.enemyDirection);
        ASSERT_TRUE(zombie->isMoving);
        press(level, TZLevelGui::ControlRight);
        step(1);
        EXPECT_EQ(hero()->isMoving, !c.heroStops) << c.enemyDirection;
        EXPECT_FALSE(zombie->isMoving) << "a walking enemy in reach stops first";
        EXPECT_EQ(zombie->currentState, TZCharacter::Idle);
        // Stopping and attacking take a frame each: the first step leaves the enemy Idle, and only
        // the second starts the attack.
        step(1);
        EXPECT_EQ(zombie->currentState, TZCharacter::Attack) << "then it attacks";
        level->removeEnemy(zombie);
    }
}

TEST_F(LevelTest, AnEnemyAtTheHerosBackCanBeTurnedToAndStruck) {
    startLevel(zoneOneLevel(100000));
    ASSERT_EQ(hero()->direction, TZCharacter::Right);
    TZEnemy* behind = spawn("zombie", hero()->getPositionX() - 30, TZCharacter::Right);
    behind->stopMoving();
    const float hp = behind->hp;
    // The turn and the walk are separate results of one control: he must take the new direction
    // even though contact keeps him from taking the step.
    press(level, TZLevelGui::ControlLeft);
    step(1);
    EXPECT_EQ(hero()->direction, TZCharacter::Left) << "the hero cannot turn to face it";
    EXPECT_FALSE(hero()->isMoving) << "the enemy he faces now holds him where he stands";
    press(level, TZLevelGui::ControlPunch);
    finishAttack();
    EXPECT_LT(behind->hp, hp);
}

TEST_F(LevelTest, WalkingIntoAFacingEnemyNeverRestartsTheWalkAndItsFootsteps) {
    struct Case {
        const char* name;
        bool finish;  // past the end of the road the hero walks on by himself
    };
    for (const Case& c : {Case{"walking button held", false}, Case{"after the finish", true}}) {
        SCOPED_TRACE(c.name);
        startLevel(zoneOneLevel(100000));
        TZEnemy* zombie = spawn("zombie", hero()->getPositionX() + 30, TZCharacter::Left);
        zombie->stopMoving();
        const float x = hero()->getPositionX();
        if (c.finish) {
            level->fight().finishReached = true;
        } else {
            // A real touch keeps the button down for all 20 frames, which is the situation where a
            // walk could be started again on each of them.
            touchDown(centreOf(level->getGui()->rightButton), 1);
        }
        // Every walk the hero starts has footsteps of its own: count the walks.
        std::set<unsigned> walks;
        for (int frame = 0; frame < 20; ++frame) {
            step(1);
            // The set keeps each sound id once, so 20 frames of one walk count as one, while a
            // walk that restarted each frame would leave many ids. Frames with an id of zero are
            // not counted.
            if (hero()->walkSoundId != 0) walks.insert(hero()->walkSoundId);
        }
        EXPECT_LE(walks.size(), 1u);
        if (c.finish) {
            EXPECT_TRUE(hero()->isMoving);
            EXPECT_GT(hero()->getPositionX(), x) << "he walks on past it";
        } else {
            EXPECT_FALSE(hero()->isMoving) << "he stands against it";
            EXPECT_FLOAT_EQ(hero()->getPositionX(), x);
            // Lets the finger go before the next case starts its own level, so that the touch does
            // not carry over into it.
            touchUp(centreOf(level->getGui()->rightButton), 1);
        }
    }
}

TEST_F(LevelTest, ContactReachesExactlyTheSumOfBothHitAreas) {
    startLevel(zoneOneLevel(100000));
    TZEnemy* zombie = spawn("zombie", 0);
    zombie->stopMoving();
    // The reach is inclusive and the same on both sides. With hit areas of 40 and 50, an enemy 90
    // away touches and one 90.5 away does not.
    const float reach = zombie->hitAreaWidth + hero()->hitAreaWidth;
    const float x = hero()->getPositionX();
    struct Case {
        float dx;
        bool touches;
    };
    for (const Case& c : {Case{reach, true}, Case{-reach, true}, Case{reach + 0.5f, false},
                          Case{-reach - 0.5f, false}, Case{0, true}}) {
        zombie->setPositionX(x + c.dx);
        EXPECT_EQ(level->heroContactsWithEnemy(zombie), c.touches) << c.dx;
    }
    // Zero distance touched while the enemy lived, so the refusal after its death can come only
    // from it being dead.
    zombie->setPositionX(x);
    zombie->setDamage(zombie->hp);
    EXPECT_FALSE(level->heroContactsWithEnemy(zombie)) << "the dead touch nobody";
}

TEST_F(LevelTest, EntriesSpawnOnePerScrollingFrameInOrderAndNeverPastTheEnd) {
    // Distance grows by 6 * dt * 10 = 1 per frame at 60 frames a second.
    startLevel(zoneOneLevel(30, {entry("dog", 5), entry("cat", 5), entry("zombie", 400)}));
    hero()->setPositionX(W() * 0.5f);
    press(level, TZLevelGui::ControlRight);
    harness().stepUntil([this] { return level->getEnemies().size() == 1; }, 120);
    ASSERT_EQ(level->getEnemies().size(), 1u);
    EXPECT_EQ(level->getEnemies().at(0)->name, "dog");
    // Dog and cat are both due at distance 5. The dog took the first frame and the cat has to wait
    // for this one, which keeps the order of the list.
    step(1);
    ASSERT_EQ(level->getEnemies().size(), 2u);
    EXPECT_EQ(level->getEnemies().at(1)->name, "cat");
    harness().stepUntil([this] { return level->fight().finishReached; }, 600);
    ASSERT_TRUE(level->fight().finishReached);
    step(120);
    // nextEntry is the index of the entry still waiting: 0 and 1 have spawned, and 2 is the zombie
    // at 400, far beyond the length of 30.
    EXPECT_EQ(level->fight().nextEntry, 2u) << "the entry beyond the length never spawns";
}

// Reading a skeleton or a picture costs its frame 5 to 20 ms: what the fight shows later (every
// kind of enemy the level sends, the scenery that scrolls in, the blood pools) is read before
// the level's loading screen goes, and nothing is read as they come on.
TEST_F(LevelTest, WhatTheFightShowsLaterIsReadBeforeItStarts) {
    TZLevelInfo info = zoneOneLevel(10000, {entry("zombie", 10), entry("fat", 20), entry("dog", 30),
                                            entry("cat", 40), entry("zombie4", 50)});
    for (const char* name : {"lamp_post", "hydrant", "house_ruin", "shop_burnt", "billboard",
                             "skyline_a", "skyline_b", "skyline_c"}) {
        TZLevelInfo::BgAssetInfo element;
        element.texturePath = std::string("textures/levels/1/") + name + ".png";
        info.bgAssets.push_back(element);
    }
    info.fgElements = {2, 3};
    info.closeBgElements = {4, 5, 6};
    info.farBgElements = {7, 8, 9};
    startLevel(info);
    // Both cache sizes are taken right after the start. If something is read from disk for the
    // first time later on, a cache grows and the comparison at the end fails.
    const size_t skeletons = skeletal::SkeletonCache::getInstance()->size();
    const size_t pictures = engine::Director::getInstance()->getTextureCache()->size();
    for (size_t i = 0; i < info.enemies.size(); ++i) {
        // Sets the index by hand so that each entry spawns at once, without walking the road up to
        // its distance.
        level->fight().nextEntry = i;
        level->addNextEnemy();
    }
    ASSERT_EQ(level->getEnemies().size(), info.enemies.size());
    for (TZEnemy* enemy : level->getEnemies()) level->getBackground()->addBloodspool(enemy);
    // 300 updates of a tenth of the width scroll the scenery by 30 screen widths, so that elements
    // waiting off screen get their turn to appear.
    for (int i = 0; i < 300; ++i) level->getBackground()->update(W() * 0.1f);
    step(2);
    EXPECT_EQ(skeletal::SkeletonCache::getInstance()->size(), skeletons);
    EXPECT_EQ(engine::Director::getInstance()->getTextureCache()->size(), pictures);
}

TEST_F(LevelTest, ZombieAnnouncesItselfOtherKindsDoNot) {
    startLevel(zoneOneLevel(10000));
    // Compares against the count so far, so sounds played while the level started do not matter.
    const int before = effects("sounds/zombie_appear.mp3");
    spawn("dog", W());
    EXPECT_EQ(effects("sounds/zombie_appear.mp3"), before);
    spawn("zombie", W());
    EXPECT_EQ(effects("sounds/zombie_appear.mp3"), before + 1);
}

TEST_F(LevelTest, UnknownEnemyEntryIsSkippedWithALogLine) {
    startLevel(zoneOneLevel(10000));
    level->fight().enemyEntries = {entry("dragon", 0)};
    level->fight().nextEntry = 0;
    level->addNextEnemy();
    EXPECT_TRUE(level->getEnemies().empty());
    // The index moves on although nothing was spawned. If it stayed, the same unknown entry would
    // come up again and hold back those after it.
    EXPECT_EQ(level->fight().nextEntry, 1u);
    EXPECT_TRUE(logContains("dragon"));
}

TEST_F(LevelTest, EndOfTheRoadCompletesTheLevelOnce) {
    // Two levels, so completing the first opens the second.
    TZLevel::_levels.clear();
    startLevel(zoneOneLevel(20));
    // The second level has to be in the list before the first is completed, since lastOpenedLevel
    // is expected to move to index 1.
    TZLevel::_levels.push_back(zoneOneLevel(20));
    hero()->setPositionX(W() * 0.5f);
    press(level, TZLevelGui::ControlRight);
    harness().stepUntil([this] { return level->fight().levelCompleted; }, 600);
    ASSERT_TRUE(level->fight().levelCompleted);
    EXPECT_EQ(TZPlayerInfo::instance()->lastOpenedLevel(), 1);
    EXPECT_EQ(harness().logCount("Ended level with index"), 1u);
    // The level goes on being stepped after completion, so a completion that is not guarded would
    // log its line again within these frames.
    step(5);
    EXPECT_EQ(harness().logCount("Ended level with index"), 1u);
}

// ---- the fight ----

TEST_F(LevelTest, PunchesMissAnimalsThatKicksHit) {
    startLevel(zoneOneLevel(10000));
    TZEnemy* dog = spawn("dog", hero()->getPositionX() + 40);
    const float hp = dog->hp;
    press(level, TZLevelGui::ControlPunch);
    // Lets the punch play to its end, so the kick that follows is not asked of a hero who is still
    // busy.
    finishAttack();
    EXPECT_EQ(dog->hp, hp) << "a punch misses an enemy that does not stand";
    press(level, TZLevelGui::ControlKick);
    finishAttack();
    // Exactly one kick's damage is gone, which also shows that the punch took nothing and the kick
    // landed once.
    EXPECT_EQ(dog->hp, hp - hero()->getKickDamage());
}

TEST_F(LevelTest, OnlyTheFirstFacingEnemyInSpawnOrderIsHit) {
    startLevel(zoneOneLevel(10000));
    const float x = hero()->getPositionX() + 30;
    // Spawned first, so spawn order alone would choose it. That it keeps its hp shows that enemies
    // facing the hero's way are left out before the first match is taken.
    TZEnemy* sameWay = spawn("fat", x, TZCharacter::Right);
    TZEnemy* first = spawn("fat", x);
    TZEnemy* second = spawn("fat", x);
    for (TZEnemy* e : {sameWay, first, second}) e->stopMoving();
    // Deals the blow itself, without starting an animation, so the result can be read at once and
    // no frames are needed.
    level->heroPunch();
    EXPECT_EQ(sameWay->hp, sameWay->maxHp) << "an enemy facing the same way is never hit";
    EXPECT_EQ(first->hp, first->maxHp - hero()->getAttackDamage());
    EXPECT_EQ(second->hp, second->maxHp);
    EXPECT_EQ(level->fight().hitCount, 1);
}

TEST_F(LevelTest, ThreeLandedBlowsTurnTheNextPunchIntoAPowerPunch) {
    startLevel(zoneOneLevel(10000));
    TZEnemy* fat = spawn("fat", hero()->getPositionX() + 30);
    fat->stopMoving();
    level->fight().hitCount = 3;
    press(level, TZLevelGui::ControlPunch);
    EXPECT_EQ(hero()->attackKind, 2);
    // The count is spent when the power punch starts, not when it lands.
    EXPECT_EQ(level->fight().hitCount, 0);
    finishAttack();
    EXPECT_FALSE(fat->isAlive) << "a power punch kills at once";

    // An enemy's blow in between resets the count instead.
    TZEnemy* zombie = spawn("zombie", hero()->getPositionX() + 30);
    zombie->stopMoving();
    // Sets the count again, since the power punch has just used it up and a reset from zero would
    // show nothing.
    level->fight().hitCount = 3;
    level->enemyAttacksHero(zombie);
    EXPECT_EQ(level->fight().hitCount, 0);
}

TEST_F(LevelTest, PowerPunchNeedsAStandingTargetPowerKickOneThatDoesNotStand) {
    startLevel(zoneOneLevel(100000));
    struct Case {
        TZLevelGui::Controls control;
        const char* target;
        int targetDirection;
        int hitCount;
        // As the tests here use them: 0 is a punch, 1 a kick, 2 a power punch, 3 a power kick and
        // 4 the jump attack.
        int kind;  // the attack started
        int hitCountAfter;
    };
    // A power attack needs three landed blows and a fitting target that faces the hero. A punch at
    // a zombie with 3 gives kind 2 and spends the count; the same punch with 2, or at a zombie
    // facing away, stays kind 0 and keeps it.
    const Case cases[] = {
        {TZLevelGui::ControlPunch, "zombie", TZCharacter::Left, 3, 2, 0},
        {TZLevelGui::ControlPunch, "dog", TZCharacter::Left, 3, 0, 3},
        {TZLevelGui::ControlPunch, "zombie", TZCharacter::Left, 2, 0, 2},
        {TZLevelGui::ControlPunch, "zombie", TZCharacter::Right, 3, 0, 3},
        {TZLevelGui::ControlKick, "dog", TZCharacter::Left, 3, 3, 0},
        {TZLevelGui::ControlKick, "zombie", TZCharacter::Left, 3, 1, 3},
        {TZLevelGui::ControlKick, "dog", TZCharacter::Left, 2, 1, 2},
    };
    for (const Case& c : cases) {
        // Loops over a copy, because removeEnemy changes the level's own list during the loop.
        const engine::Vector<TZEnemy*> present = level->getEnemies();
        for (TZEnemy* e : present) level->removeEnemy(e);
        hero()->stopMoving();
        TZEnemy* target = spawn(c.target, hero()->getPositionX() + 30, c.targetDirection);
        target->stopMoving();
        level->fight().hitCount = c.hitCount;
        press(level, c.control);
        EXPECT_EQ(hero()->attackKind, c.kind) << c.target << " hitCount " << c.hitCount;
        // Read straight after the press, before a frame has passed, so no blow has landed yet and
        // only the start of the attack can have changed the count.
        EXPECT_EQ(level->fight().hitCount, c.hitCountAfter)
            << c.target << " hitCount " << c.hitCount;
    }
}

TEST_F(LevelTest, RageIsTestedBeforeItIsAdded) {
    startLevel(zoneOneLevel(10000));
    TZEnemy* fat = spawn("fat", hero()->getPositionX() + 30);
    fat->stopMoving();
    level->fight().superModePoints = 185;
    level->heroPowerPunch();
    // 185 + 12 = 197. The blow also kills, so a further reward for the kill would show up as a
    // higher number.
    EXPECT_EQ(level->fight().superModePoints, 197)
        << "12 for the power punch, nothing for the kill";
}

TEST_F(LevelTest, JumpAttackNeedsMoreThan64AndKillsEveryEnemyPresent) {
    startLevel(zoneOneLevel(10000));
    TZEnemy* near = spawn("zombie", hero()->getPositionX() + 200);
    TZEnemy* offScreen = spawn("zombie", W() * 1.1f);
    // 64 is the highest value still refused, and a refused jump must cost nothing. At 65 it starts
    // and takes all the points, not just a fixed price.
    level->fight().superModePoints = 64;
    level->heroStartJump();
    EXPECT_NE(hero()->currentState, TZCharacter::Attack);
    EXPECT_EQ(level->fight().superModePoints, 64);

    level->fight().superModePoints = 65;
    level->heroStartJump();
    EXPECT_EQ(level->fight().superModePoints, 0);
    EXPECT_EQ(hero()->attackKind, 4);
    // The points are gone at the start of the jump. The animation has to play through before the
    // enemies are checked, including the one beyond the right edge.
    finishAttack();
    EXPECT_FALSE(near->isAlive);
    EXPECT_FALSE(offScreen->isAlive);
    EXPECT_EQ(level->fight().superModePoints, 0) << "jump kills give no rage";
}

TEST_F(LevelTest, HeroIgnoresBlowsWhileAttackingOrRecoiling) {
    startLevel(zoneOneLevel(10000));
    const float hp = hero()->hp;
    // Of three blows of 5 only the second counts: the first meets a running kick, the third the
    // recoil from the second. So the hero loses 5 in all, not 15.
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
    // Death and the overlay are two steps: the blow ends his life at once, but the level is paused
    // only when the death animation reaches its event some frames later.
    EXPECT_FALSE(level->fight().paused);
    harness().stepUntil([this] { return level->fight().paused; }, 120);
    EXPECT_TRUE(level->fight().paused) << "the death animation's event calls onHeroDeath";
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
    level->fight().paused = true;  // keep the level from starting a new attack
    // Enough frames for the impact of the attack to have come if it were still running.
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
        const size_t bonuses = level->getBonuses().size();
        const float hp = enemy->hp;
        enemy->setCriticalDamage();
        EXPECT_FALSE(enemy->isAlive) << c.name;
        // A critical blow leaves hp as it was, so isAlive and not hp tells whether an enemy is
        // dead.
        EXPECT_EQ(enemy->hp, hp) << c.name;
        ASSERT_NE(enemy->skeleton->getCurrent(), nullptr);
        EXPECT_EQ(enemy->skeleton->getCurrent()->getAnimationName(), c.animation) << c.name;
        EXPECT_EQ(level->getBonuses().size(), bonuses + 1) << c.name;
    }
    // Dead enemies leave the level at the end of their death animation.
    harness().stepUntil([this] { return level->getEnemies().empty(); }, 200);
    // Bodies have to stay until their animation ends and then go; one that never left would be
    // carried along for the rest of the level.
    EXPECT_TRUE(level->getEnemies().empty());
}

// ---- pickups ----

TEST_F(LevelTest, TwoPickupsUnderTheHeroAreTakenOnOneFrame) {
    startLevel(zoneOneLevel(10000));
    // The coin count belongs to the shared player info and not to the level, so coins from earlier
    // play would spoil the total.
    TZPlayerInfo::instance()->resetLevelCoins();
    for (int i = 0; i < 2; ++i) {
        TZEnemy* zombie =
            spawn("zombie", hero()->getPositionX(), TZCharacter::Left, TZEnemyBonus::Coin);
        zombie->setDamage(zombie->hp);
    }
    ASSERT_EQ(level->getBonuses().size(), 2u);
    // Taking a pickup shortens the list that is being walked through. A loop that skipped the
    // neighbour of a removed one would leave a coin lying here after this single frame.
    step(1);
    EXPECT_TRUE(level->getBonuses().empty());
    EXPECT_EQ(TZPlayerInfo::instance()->levelCoins, 2);
}

// An enemy that came from the left falls behind while the hero walks on; killed there (the
// jump attack kills everyone) its drop lay beyond the left edge, where the hero cannot walk.
TEST_F(LevelTest, DropsLandWhereTheHeroCanWalkToThem) {
    const struct {
        float enemyAt;  // share of the width
        // A drop lands at the enemy's place but never left of a tenth of the width: -0.6, -0.1 and
        // 0.02 all become 0.1, while 0.6 stays. 1.1 stays as well, because walking right scrolls
        // it into view. The hero can walk left to about 0.05, so 0.1 is within his reach.
        float dropAt;
    } cases[] = {{-0.6f, 0.1f}, {-0.1f, 0.1f}, {0.02f, 0.1f}, {0.6f, 0.6f}, {1.1f, 1.1f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.enemyAt);
        startLevel(zoneOneLevel(100000));
        TZEnemy* zombie = spawn("zombie", W() * c.enemyAt, TZCharacter::Right, TZEnemyBonus::Coin);
        // Calls the effect of the jump directly, so no points are needed and all enemies die at
        // once where they stand.
        level->heroJump();
        ASSERT_FALSE(zombie->isAlive);
        ASSERT_EQ(level->getBonuses().size(), 1u);
        TZEnemyBonus* coin = level->getBonuses().at(0);
        EXPECT_NEAR(coin->getPositionX(), W() * c.dropAt, 0.5f);
        // Only the three drops moved in to 0.1 are fetched by walking left; the other two kept
        // their own places.
        if (c.enemyAt > 0.25f) continue;
        // Walking left as far as he can, the hero takes it.
        TZPlayerInfo::instance()->resetLevelCoins();
        press(level, TZLevelGui::ControlLeft);
        harness().stepUntil([this] { return level->getBonuses().empty(); }, 300);
        EXPECT_EQ(TZPlayerInfo::instance()->levelCoins, 1);
    }
}

TEST_F(LevelTest, HealthNeverExceedsTheMaximum) {
    startLevel(zoneOneLevel(10000));
    // He lacks 5, so the pickup fills that gap and whatever it gives beyond that is cut off at
    // maxHp.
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
    level->fight().paused = true;
    press(level, TZLevelGui::ControlRight);
    EXPECT_FALSE(hero()->isMoving);
    // Lifts the pause so that the finish alone accounts for the refused punch below.
    level->fight().paused = false;

    level->fight().finishReached = true;
    press(level, TZLevelGui::ControlPunch);
    EXPECT_NE(hero()->currentState, TZCharacter::Attack);
    press(level, TZLevelGui::ControlPause);
    EXPECT_TRUE(level->fight().paused) << "pause still acts at the finish";
}

TEST_F(LevelTest, AtTheFinishOnlyPauseActsAndADeadHeroTakesNoCodeAtAll) {
    startLevel(zoneOneLevel(10000));
    // At the finish the hero walks right on his own; nothing the player does changes that.
    level->fight().finishReached = true;
    hero()->moveTo(TZCharacter::Right);
    for (TZLevelGui::Controls c :
         {TZLevelGui::ControlStop, TZLevelGui::ControlLeft, TZLevelGui::ControlPunch,
          TZLevelGui::ControlKick, static_cast<TZLevelGui::Controls>(6)}) {
        press(level, c);
        EXPECT_TRUE(hero()->isMoving) << c;
        EXPECT_EQ(hero()->direction, TZCharacter::Right) << c;
        // Walking is kept in isMoving and not in currentState, so a hero who walks undisturbed
        // reads as Idle.
        EXPECT_EQ(hero()->currentState, TZCharacter::Idle) << c;
    }
    // Clears the finish first, so that the controls refused below are refused because he is dead.
    level->fight().finishReached = false;
    hero()->stopMoving();

    hero()->setDamage(hero()->hp, false);
    ASSERT_FALSE(hero()->isAlive);
    press(level, TZLevelGui::ControlRight);
    EXPECT_FALSE(hero()->isMoving);
    press(level, TZLevelGui::ControlPause);
    EXPECT_FALSE(level->fight().paused) << "not even pause once the hero is dead";
}

TEST_F(LevelTest, JumpIsRefusedWhileTheHeroIsBusyOrDead) {
    startLevel(zoneOneLevel(10000));
    struct Case {
        const char* what;
        void (*prepare)(TZHero*);
    };
    const Case cases[] = {
        {"attacking", [](TZHero* h) { h->startKick(); }},
        {"recoiling", [](TZHero* h) { h->setDamage(1, true); }},
        {"dead", [](TZHero* h) { h->setDamage(h->hp, true); }},
    };
    for (const Case& c : cases) {
        hero()->stopMoving();
        c.prepare(hero());
        // 150 is well above the 65 a jump needs, so a refusal can come only from the state the
        // hero is in. Points left unspent show that the jump was turned down before the price was
        // taken.
        level->fight().superModePoints = 150;
        level->heroStartJump();
        EXPECT_EQ(level->fight().superModePoints, 150) << c.what;
        EXPECT_NE(hero()->attackKind, 4) << c.what;
    }
}

// During a fade from one level to the next both exist for a moment; the old one must neither
// take the new one's place nor stay behind as an ads observer.
TEST_F(LevelTest, ALeavingLevelLeavesTheNewOneInChargeAndHearsNoMoreRewards) {
    engine::RefPtr<TZLevel> old(TZLevel::create(0));
    engine::RefPtr<TZLevel> next(TZLevel::create(0));
    ASSERT_EQ(TZLevel::_instance, next.get());
    old.reset(nullptr);
    step(1);  // the autorelease pool lets go of it: the old level is destroyed here
    // A level that goes away may clear _instance only while it still points to itself; otherwise
    // the game would lose the level now in charge.
    EXPECT_EQ(TZLevel::_instance, next.get());
    const int coins = TZPlayerInfo::instance()->boughtCoins;
    sk::Ads::shared()->onVideoRewardReceived(static_cast<sk::RewardedVideoNetworks>(3), 5);
    // If the old level were still listening, both would credit the reward and the total would rise
    // by 10.
    EXPECT_EQ(TZPlayerInfo::instance()->boughtCoins, coins + 5) << "credited once, by the new one";
    next.reset(nullptr);
    step(1);
    EXPECT_EQ(TZLevel::_instance, nullptr);
}

// ---- bodies standing at the hero ----

TEST_F(LevelTest, EnemiesStandingAtTheHeroFormAFileNotAHeap) {
    startLevel(zoneOneLevel(10000));
    // Three of one kind from the right stop at one contact distance; one from the left.
    std::vector<TZEnemy*> file;
    // Three points apart at the start, so the first reaches the hero first and the file has a
    // known order.
    for (int i = 0; i < 3; ++i) file.push_back(spawn("zombie", W() * 0.8f + 3.0f * i));
    TZEnemy* behind = spawn("zombie", W() * 0.1f, TZCharacter::Right);
    harness().stepUntil(
        [&] {
            for (TZEnemy* e : level->getEnemies()) {
                if (e->isMoving) return false;
            }
            return true;
        },
        600);
    // Gives the place of the picture, not of the node. Bodies in a file are moved apart by
    // shifting the skeleton inside its node, while the node stays at contact distance for the
    // rules of the fight.
    auto drawnX = [](TZEnemy* e) { return e->skeleton->convertToWorldSpace(engine::Vec2(0, 0)).x; };
    step(30);  // the bodies settle into their places
    for (TZEnemy* e : file) {
        ASSERT_FALSE(e->isMoving);
        // Who is in reach is still a matter of the node's place.
        EXPECT_TRUE(level->heroContactsWithEnemy(e));
    }
    EXPECT_FALSE(behind->isMoving);
    EXPECT_FLOAT_EQ(drawnX(behind), behind->getPositionX()) << "alone on its side, in its place";
    // In the order they stopped: each further from the hero and drawn behind the one before.
    const float gap = file[0]->hitAreaWidth * 0.5f;
    EXPECT_NEAR(drawnX(file[0]), file[0]->getPositionX(), 0.5f);
    for (size_t i = 1; i < file.size(); ++i) {
        EXPECT_GT(drawnX(file[i]), drawnX(file[i - 1]) + gap) << i;
        EXPECT_LT(file[i]->getLocalZOrder(), file[i - 1]->getLocalZOrder()) << i;
    }
    // The one in front falls: the others close up.
    file[0]->setDamage(file[0]->hp);
    step(30);
    // The second is now the nearest, so its picture returns to its node's place, and the third
    // keeps its gap to it instead of to the fallen one.
    EXPECT_NEAR(drawnX(file[1]), file[1]->getPositionX(), 0.5f);
    EXPECT_GT(drawnX(file[2]), drawnX(file[1]) + gap);
}

// Two of a file never read as one body with two heads, whatever the kinds and the window: the
// one behind shows a good share of its own body beyond the one in front, and stands higher up
// the road. Kinds of very different girth are the hard cases (a cat behind a fat zombie).
class FileOnEveryScreen : public LevelTest, public ::testing::WithParamInterface<engine::Size> {
protected:
    // Gives each instance of the test its own window size, taken from the list of sizes below.
    ghtest::HarnessOptions options() const override {
        ghtest::HarnessOptions o;
        o.frameSize = GetParam();
        return o;
    }
};

TEST_P(FileOnEveryScreen, TheOneBehindShowsItsOwnBody) {
    startLevel(zoneOneLevel(100000));
    // The first of each pair is spawned first and stands in front; the second walks up behind it.
    const std::pair<const char*, const char*> pairs[] = {
        {"zombie", "zombie"}, {"fat", "cat"}, {"fat", "dog"},         {"cat", "cat"},
        {"dog", "zombie4"},   {"cat", "fat"}, {"zombie4", "zombie2"}, {"zombie4", "zombie"},
    };
    // The drawn box in world points.
    auto drawn = [](TZEnemy* e) {
        const engine::Rect box = e->skeleton->getSkeletonBoundingBox();
        const engine::Vec2 a = e->convertToWorldSpace(engine::Vec2(box.getMinX(), box.getMinY()));
        const engine::Vec2 b = e->convertToWorldSpace(engine::Vec2(box.getMaxX(), box.getMaxY()));
        // Takes the smaller corner and the absolute size because a mirrored figure swaps left and
        // right: corners at 300 and 260 give a box from 260 with a width of 40.
        return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x),
                            std::fabs(b.y - a.y));
    };
    for (const auto& [frontKind, backKind] : pairs) {
        for (int side : {1, 0}) {
            SCOPED_TRACE(std::string(backKind) + " behind " + frontKind +
                         (side ? " on the right" : " on the left"));
            for (TZEnemy* e : engine::Vector<TZEnemy*>(level->getEnemies())) level->removeEnemy(e);
            // The enemies strike him for many frames while bodies walk up and settle. With
            // ordinary hp he could die, and the level would pause in the middle of a case.
            hero()->hp = hero()->maxHp = 1e9f;
            const float heroX = hero()->getPositionX();
            const int walk = side ? TZCharacter::Left : TZCharacter::Right;
            const float from = heroX + (side ? 400.0f : -400.0f);
            TZEnemy* front = spawn(frontKind, from, walk);
            // Holds a reference so that the pointers used by the lambda below stay valid whatever
            // the level does with its own list.
            engine::RefPtr<TZEnemy> keepFront(front);
            // The first has to stand at the hero before the second is spawned, or it would not be
            // settled which of them is in front.
            harness().stepUntil([&] { return !front->isMoving; }, 600);
            TZEnemy* back = spawn(backKind, from, walk);
            engine::RefPtr<TZEnemy> keepBack(back);
            auto beyond = [&] {
                const engine::Rect f = drawn(front);
                const engine::Rect b = drawn(back);
                // The share of the back one's width that shows past the front one on the side away
                // from the hero. On the right, a front of 300..400 and a back of 340..460 give 60
                // / 120 = 0.5; a back one fully covered gives zero or less.
                return (side ? b.getMaxX() - f.getMaxX() : f.getMinX() - b.getMinX()) /
                       b.size.width;
            };
            // Walking up, it stops where the file ends rather than walking into the one in
            // front: its feet go on to where it is in reach, its picture waits behind.
            float least = beyond();
            // Keeps the smallest share seen on the whole way, so a body that runs into the front
            // one and slides back out again is still caught.
            for (int frame = 0; frame < 600 && back->isMoving; ++frame) {
                step(1);
                least = std::min(least, beyond());
            }
            EXPECT_GT(least, 0.3f) << "walked into the one in front";
            step(40);  // the bodies settle into their places
            ASSERT_TRUE(level->heroContactsWithEnemy(back)) << "both in reach, as before";
            const engine::Rect f = drawn(front);
            const engine::Rect b = drawn(back);
            // Stricter than the 0.3 asked on the way: once settled, more of the body has to show.
            EXPECT_GT(beyond(), 0.4f) << "front " << f.getMinX() << ".." << f.getMaxX() << ", back "
                                      << b.getMinX() << ".." << b.getMaxX();
            EXPECT_GT(back->bodyOffset().y, front->bodyOffset().y) << "up the road";
            EXPECT_LT(back->getLocalZOrder(), front->getLocalZOrder()) << "drawn behind";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, FileOnEveryScreen,
                         ::testing::Values(engine::Size(800, 480), engine::Size(1024, 768),
                                           engine::Size(1280, 720), engine::Size(1280, 1024),
                                           engine::Size(2400, 1080), engine::Size(3200, 1440),
                                           engine::Size(3200, 1333)),
                         [](const ::testing::TestParamInfo<engine::Size>& info) {
                             // Builds names such as 800x480. GoogleTest wants each name to be
                             // unique and made of letters, digits and underscores, so the sizes
                             // are cut to whole numbers.
                             return std::to_string(static_cast<int>(info.param.width)) + "x" +
                                    std::to_string(static_cast<int>(info.param.height));
                         });

// ---- a replay gives the same game every time ----

namespace {

struct Outcome {
    float distance;
    float hp;
    size_t enemies;
    int superModePoints;
    int coins;
    int kills;
    // Floats are compared exactly: two runs from one seed do the same arithmetic, and a tolerance
    // would hide the first small drift between them.
    bool operator==(const Outcome& o) const {
        return distance == o.distance && hp == o.hp && enemies == o.enemies &&
               superModePoints == o.superModePoints && coins == o.coins && kills == o.kills;
    }
};

}  // namespace

class LevelReplayTest : public LevelTest {
protected:
    Outcome play() {
        // Seeds before the level is made, so that random numbers drawn while it is set up repeat
        // as well.
        srand48(42);
        startLevel(zoneOneLevel(3000, {entry("zombie", 10, 0, 1), entry("dog", 40, 1, 1),
                                       entry("fat", 60, 0, 2), entry("cat", 80, 0, 1),
                                       entry("zombie4", 120, 0, 1), entry("zombie2", 150, 1, 1)}));
        // Without this the second run would start with the coins of the first and the two outcomes
        // would differ.
        TZPlayerInfo::instance()->resetLevelCoins();
        for (int frame = 0; frame < 3000; ++frame) {
            // A cycle of 90 frames: right is pressed on 0 to 49, stop on 50, then punches come on
            // 56, 64 and 72 and kicks on 80 and 88.
            const int phase = frame % 90;
            if (phase < 50) press(level, TZLevelGui::ControlRight);
            if (phase == 50) press(level, TZLevelGui::ControlStop);
            if (phase >= 50 && phase % 8 == 0) {
                press(level, phase < 75 ? TZLevelGui::ControlPunch : TZLevelGui::ControlKick);
            }
            // Tried on frames 599, 1199 and so on. With 64 points or fewer the jump is refused,
            // which is part of the game being replayed.
            if (frame % 600 == 599) level->heroStartJump();
            step(1);
            // No control resumes the game here, so once it is paused, as after the hero's death,
            // further frames would add nothing.
            if (level->fight().paused) break;
        }
        int alive = 0;
        for (TZEnemy* e : level->getEnemies()) alive += e->isAlive ? 1 : 0;
        Outcome o{level->fight().distance,
                  hero()->hp,
                  level->getEnemies().size(),
                  level->fight().superModePoints,
                  TZPlayerInfo::instance()->levelCoins,
                  static_cast<int>(level->fight().nextEntry) - alive};
        // Comes after the outcome is copied out, because those values are read from the running
        // level. It gives the next run a fresh director.
        engine::Director::getInstance()->reset();
        return o;
    }
};

TEST_F(LevelReplayTest, SameSeedAndControlsGiveTheSameGame) {
    const Outcome first = play();
    const Outcome second = play();
    EXPECT_GT(first.distance, 0.0f);
    // Two runs in which nothing happened would also be equal, so this and the distance check make
    // sure there was a game to compare.
    EXPECT_GT(first.kills, 0) << "the replay fights";
    EXPECT_TRUE(first == second) << first.distance << " vs " << second.distance;
}

TEST_F(LevelTest, AnEnemyInReachAtTheFinishCannotStrandTheHero) {
    // Walking controls are ignored once the end of the road is reached; a hero stopped there
    // by an enemy that faces him would otherwise never reach onLevelComplete.
    TZLevel::_levels.clear();
    startLevel(zoneOneLevel(20));
    TZLevel::_levels.push_back(zoneOneLevel(20));
    hero()->setPositionX(W() * 0.5f);
    press(level, TZLevelGui::ControlRight);
    harness().stepUntil([this] { return level->fight().finishReached; }, 600);
    ASSERT_TRUE(level->fight().finishReached);
    // Spawned only after the finish is reached, so the enemy stands in his way on the last
    // stretch, where the player can no longer punch it aside.
    TZEnemy* zombie = spawn("zombie", hero()->getPositionX() + 40);
    zombie->stopMoving();
    harness().stepUntil([this] { return level->fight().levelCompleted; }, 120);
    EXPECT_TRUE(level->fight().levelCompleted);
}
