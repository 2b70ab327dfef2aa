// The fight's rules on plain numbers: no scene, no renderer, no Director.

#include "level/TZFightRules.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using fightrules::Blow;
using fightrules::EnemyTurn;
using fightrules::HeroStep;
using fightrules::RoadEvent;

// These tests drive the fightrules functions directly on a TZFightState. Most of them build a
// Fight, call with() to point the state at the hero and the enemies, set the few fields the case
// is about, and compare the rule's answer or the changed counters with literal values. with() has
// to come before the rule, because the state holds only pointers into the Fight. Most tests run a
// table of cases with a fresh Fight for each row, so no count or flag leaks from one row into the
// next.
constexpr float kScale = 1.0f;

// Sets only the fields that differ from TZFighter's defaults. The tests rely on those defaults for
// a hero who is alive and idle, so a changed default shows up here as failing rules.
TZFighter heroAt(float x, TZFighter::Direction facing = TZFighter::Right) {
    TZFighter hero;
    hero.x = x;
    hero.direction = facing;
    hero.hitAreaWidth = 60;
    hero.hp = hero.maxHp = 100;
    return hero;
}

// Faces left by default, towards the hero at 300 who faces right, so a plain enemyAt(350) can be
// struck at once. With positions 0 both punch and kick reach it; with 1 a punch does not. The 10
// superModePoints are what a plain kill adds to the gauge.
TZEnemyFighter enemyAt(float x, TZFighter::Direction facing = TZFighter::Left, int positions = 0) {
    TZEnemyFighter enemy;
    enemy.x = x;
    enemy.direction = facing;
    enemy.positionsType = positions;
    enemy.hitAreaWidth = 40;
    enemy.hp = enemy.maxHp = 10;
    enemy.superModePoints = 10;
    return enemy;
}

// A fight over fighters the test owns; the state only lists them.
struct Fight {
    TZFighter hero = heroAt(300);
    std::vector<TZEnemyFighter> enemies;
    TZFightState state;

    // The state keeps addresses of elements in enemies, so the list is refilled after the move has
    // replaced the storage. Adding to or reassigning enemies afterwards would leave those pointers
    // dangling, and copying a Fight would leave the copy's state pointing at the first one's
    // fighters. The counters and flags in state are not reset here.
    TZFightState& with(std::vector<TZEnemyFighter> list) {
        enemies = std::move(list);
        state.hero = &hero;
        state.enemies.clear();
        for (TZEnemyFighter& e : enemies) state.enemies.push_back(&e);
        return state;
    }
    // Compares addresses, not values, so two identical enemies still get different indices. A null
    // pointer matches no element and gives -1, which lets the tables write "nobody struck" as a
    // plain number.
    int indexOf(const TZEnemyFighter* e) const {
        for (size_t i = 0; i < enemies.size(); ++i) {
            if (&enemies[i] == e) return static_cast<int>(i);
        }
        return -1;
    }
};

// The reach includes its own edge: at scale 1 an enemy at 400 is exactly 60 + 40 away and touches,
// at 400.5 it does not. The scale multiplies the whole sum, so at scale 2 the reach is 200 and an
// enemy 180 away touches.
TEST(FightRules, ContactIsTheSumOfBothHitAreasAlongX) {
    struct Case {
        float enemyX;
        float scale;
        bool alive;
        bool touches;
    };
    // Hero at 300 with 60, enemies with 40: reach 100 a side at scale 1.
    const Case cases[] = {
        {400, 1, true, true},     {400.5f, 1, true, false}, {200, 1, true, true},
        {199.5f, 1, true, false}, {480, 2, true, true},     {400, 1, false, false},
    };
    for (const Case& c : cases) {
        Fight f;
        TZEnemyFighter e = enemyAt(c.enemyX);
        // Has to be set before with(), which stores a copy; changing e afterwards would not reach
        // the enemy in the state.
        e.isAlive = c.alive;
        TZFightState& s = f.with({e});
        EXPECT_EQ(fightrules::heroTouches(s, *s.enemies[0], c.scale), c.touches)
            << "enemy at " << c.enemyX << " scale " << c.scale << (c.alive ? "" : " dead");
    }

    // A pickup reaches by its own width; once taken it touches nobody.
    Fight f;
    TZFightState& s = f.with({});
    TZPickup coin;
    coin.x = 380;  // 60 + 20
    EXPECT_TRUE(fightrules::heroTouches(s, coin, kScale));
    coin.isPickedUp = true;
    EXPECT_FALSE(fightrules::heroTouches(s, coin, kScale));
    s.hero = nullptr;
    EXPECT_FALSE(fightrules::heroTouches(s, enemyAt(300), kScale)) << "no hero, no contact";
}

// List order decides, not distance: with enemies at 350 and then 340 the one at 350 is struck,
// though the other is nearer. An enemy that fails a condition is skipped and the search goes on,
// so a punch passes over a positionsType 1 at index 0 and lands on index 1.
TEST(FightRules, ABlowReachesTheFirstFacingEnemyInSpawnOrderThatItCanStrike) {
    struct Case {
        const char* what;
        std::vector<TZEnemyFighter> enemies;
        int punch, kick;  // index struck, -1 for none
    };
    const Case cases[] = {
        {"nobody in reach", {enemyAt(500)}, -1, -1},
        {"the first of two", {enemyAt(350), enemyAt(340)}, 0, 0},
        {"one facing the same way is passed over",
         {enemyAt(350, TZFighter::Right), enemyAt(360)},
         1,
         1},
        {"a punch misses one that does not stand, a kick hits it",
         {enemyAt(350, TZFighter::Left, 1), enemyAt(360)},
         1,
         0},
        {"an animal alone", {enemyAt(350, TZFighter::Left, 1)}, -1, 0},
    };
    for (const Case& c : cases) {
        Fight f;
        TZFightState& s = f.with(c.enemies);
        EXPECT_EQ(f.indexOf(fightrules::blowTarget(s, Blow::Punch, kScale)), c.punch) << c.what;
        EXPECT_EQ(f.indexOf(fightrules::blowTarget(s, Blow::Kick, kScale)), c.kick) << c.what;
        // The power forms reach the same enemies as the plain ones.
        EXPECT_EQ(f.indexOf(fightrules::blowTarget(s, Blow::PowerPunch, kScale)), c.punch);
        EXPECT_EQ(f.indexOf(fightrules::blowTarget(s, Blow::PowerKick, kScale)), c.kick);
    }

    // A hero turned away reaches nobody.
    Fight f;
    // Hero and enemy now both face left. The enemy at 50 units is well within the reach of 100, so
    // direction alone rules it out.
    f.hero.direction = TZFighter::Left;
    TZFightState& s = f.with({enemyAt(350)});
    EXPECT_EQ(fightrules::blowTarget(s, Blow::Kick, kScale), nullptr);
}

// The count must be above 2, so the third landed blow is what makes the next one a power blow. The
// kind must fit the target as well: a punch needs positionsType 0 and a kick needs 1. This is
// narrower than blowTarget, where a plain kick also strikes a positionsType 0.
TEST(FightRules, MoreThanTwoLandedBlowsMakeAPowerBlowOfTheRightKind) {
    struct Case {
        Blow press;
        int positionsType;
        int hitCount;
        bool power;
    };
    const Case cases[] = {
        {Blow::Punch, 0, 3, true}, {Blow::Punch, 0, 2, false}, {Blow::Punch, 1, 3, false},
        {Blow::Kick, 1, 3, true},  {Blow::Kick, 1, 2, false},  {Blow::Kick, 0, 3, false},
    };
    for (const Case& c : cases) {
        Fight f;
        TZFightState& s = f.with({enemyAt(350, TZFighter::Left, c.positionsType)});
        // Set after with(), on the state that powerBlowReady reads; the rule looks up its target
        // itself from the press and the scale.
        s.hitCount = c.hitCount;
        EXPECT_EQ(fightrules::powerBlowReady(s, c.press, kScale), c.power)
            << (c.press == Blow::Punch ? "punch" : "kick") << " at a positionsType "
            << c.positionsType << " after " << c.hitCount;
    }
}

// One state is carried through the whole test, so the order of the calls matters: each expectation
// builds on the counts left by the calls before it. The return value tells whether the gauge grew,
// not whether the blow hit.
TEST(FightRules, BlowsCountAndKillsAndPowerBlowsFillTheGaugeUntilItIsFull) {
    Fight f;
    TZFightState& s = f.with({enemyAt(350)});
    // The same object that s.enemies[0] points at, so isAlive changed through this reference is
    // what the rules see.
    TZEnemyFighter& enemy = f.enemies[0];

    EXPECT_FALSE(fightrules::plainBlowLanded(s, enemy)) << "a living enemy earns no rage";
    EXPECT_EQ(s.hitCount, 1);
    // The test marks the death by hand. The blow still raises hitCount as before, and the kill now
    // adds the enemy's 10 points as well.
    enemy.isAlive = false;
    EXPECT_TRUE(fightrules::plainBlowLanded(s, enemy));
    EXPECT_EQ(s.hitCount, 2);
    EXPECT_EQ(s.superModePoints, 10);
    fightrules::enemyBlowLands(s);
    EXPECT_EQ(s.hitCount, 0) << "the enemy's blow breaks the combo";

    // The gauge is tested before it is added to: 185 + 12 passes 190, and the kill then
    // adds nothing.
    s.superModePoints = 185;
    EXPECT_TRUE(fightrules::powerBlowLanded(s, enemy));
    EXPECT_EQ(s.superModePoints, 197);
    EXPECT_EQ(s.hitCount, 0) << "a power blow does not count";
    // The gauge stands at 197, already past 190, so neither the blow nor the kill adds to it and
    // the answer is false.
    EXPECT_FALSE(fightrules::powerBlowLanded(s, enemy));
    EXPECT_EQ(s.superModePoints, 197);
}

// All three conditions must hold together. The rows with 190 points have more than enough, so
// there the state or the death alone forbids the jump. Exactly 64 points is still too few.
TEST(FightRules, TheJumpNeedsMoreThan64PointsAndAnIdleLivingHero) {
    struct Case {
        int points;
        TZFighter::State state;
        bool alive;
        bool jumps;
    };
    const Case cases[] = {
        {64, TZFighter::Idle, true, false},    {65, TZFighter::Idle, true, true},
        {190, TZFighter::Attack, true, false}, {190, TZFighter::Hit, true, false},
        {190, TZFighter::Idle, false, false},
    };
    for (const Case& c : cases) {
        Fight f;
        TZFightState& s = f.with({});
        s.superModePoints = c.points;
        f.hero.currentState = c.state;
        f.hero.isAlive = c.alive;
        EXPECT_EQ(fightrules::mayJump(s), c.jumps) << c.points << " points, state " << c.state;
    }
    Fight f;
    TZFightState& s = f.with({});
    s.superModePoints = 65;
    // Empties the gauge instead of taking off the threshold: 65 points become 0, not 1.
    fightrules::spendJump(s);
    EXPECT_EQ(s.superModePoints, 0);
}

// The second argument is the roll, and its remainder by the whole part of the range picks the step
// above minDamage + 1. With a minimum of 5 and a range of 3, roll 2 gives 5 + 1 + 2 = 8 and roll 3
// wraps round to 6, so the minimum itself is not dealt.
TEST(FightRules, EnemyBlowsDamageInWholeStepsAndTheHeroTakesThemOnlyWhenFree) {
    TZEnemyFighter enemy = enemyAt(0);
    enemy.minDamage = 5;
    enemy.damageRandomRange = 3.7f;  // whole part 3: 6, 7 or 8
    EXPECT_EQ(fightrules::enemyBlowDamage(enemy, 0), 6);
    EXPECT_EQ(fightrules::enemyBlowDamage(enemy, 2), 8);
    EXPECT_EQ(fightrules::enemyBlowDamage(enemy, 3), 6);
    enemy.damageRandomRange = 0;  // a bad record: one step, no division by zero
    EXPECT_EQ(fightrules::enemyBlowDamage(enemy, 12345), 6);

    TZFighter hero = heroAt(0);
    EXPECT_TRUE(fightrules::heroTakesBlows(hero));
    for (TZFighter::State busy : {TZFighter::Attack, TZFighter::Hit}) {
        hero.currentState = busy;
        EXPECT_FALSE(fightrules::heroTakesBlows(hero)) << "state " << busy;
    }
    // Back to Idle, so that the busy state left by the loop cannot be what makes the last check
    // false.
    hero.currentState = TZFighter::Idle;
    // The return value says whether this damage was fatal. 100 - 99.5 leaves 0.5, so he lives; the
    // next 0.5 brings him to exactly 0 and answers true.
    EXPECT_FALSE(fightrules::takeDamage(hero, 99.5f));
    EXPECT_TRUE(fightrules::takeDamage(hero, 0.5f)) << "no hit points left at exactly zero";
    EXPECT_FALSE(fightrules::heroTakesBlows(hero));
}

// takePickup answers with the type that took effect, or None when nothing was given, so a refusal
// can be told from the return value as well as from the unchanged coins and hit points.
TEST(FightRules, PickupsGiveTheirValueUntilTheLevelIsSettled) {
    struct Case {
        const char* what;
        TZPickup::Type type;
        float hpBefore;
        bool levelCompleted;
        bool heroAlive;
        TZPickup::Type taken;
        int coinsAfter;
        float hpAfter;
    };
    const Case cases[] = {
        {"a coin", TZPickup::Coin, 50, false, true, TZPickup::Coin, 1, 50},
        {"health", TZPickup::Health, 50, false, true, TZPickup::Health, 0, 70},
        {"health never past the maximum", TZPickup::Health, 95, false, true, TZPickup::Health, 0,
         100},
        {"nothing to take", TZPickup::None, 50, false, true, TZPickup::None, 0, 50},
        {"after the level is won", TZPickup::Coin, 50, true, true, TZPickup::None, 0, 50},
        {"by a dead hero", TZPickup::Health, 0, false, false, TZPickup::None, 0, 0},
    };
    for (const Case& c : cases) {
        Fight f;
        TZFightState& s = f.with({});
        f.hero.hp = c.hpBefore;
        f.hero.isAlive = c.heroAlive;
        s.levelCompleted = c.levelCompleted;
        TZPickup pickup;
        pickup.type = c.type;
        // A None pickup also carries 20, which shows that the type decides: hit points stay at 50
        // despite the value. For health, 50 + 20 gives 70, while 95 + 20 would pass maxHp and is
        // held at 100.
        pickup.value = c.type == TZPickup::Coin ? 1 : 20;
        EXPECT_EQ(fightrules::takePickup(s, pickup), c.taken) << c.what;
        EXPECT_EQ(s.coins, c.coinsAfter) << c.what;
        EXPECT_EQ(f.hero.hp, c.hpAfter) << c.what;
    }
    // A drop lies where the hero can walk: never left of a tenth of the width.
    EXPECT_EQ(fightrules::dropX(-50, 1000), 100);
    EXPECT_EQ(fightrules::dropX(700, 1000), 700);
}

// The distance grows on the calls that report a spawn too, so the finish still falls on call 10,
// at 10 × 10 = 100. The first entry at 20 is due on call 2; the second at the same distance has to
// wait for call 3, because a call reports one event.
TEST(FightRules, TheRoadBringsItsEntriesOneAFrameAndEndsAtItsLength) {
    Fight f;
    TZFightState& s = f.with({});
    s.levelLength = 100;
    for (float d : {20.0f, 20.0f, 150.0f}) {
        TZLevelInfo::EnemyInfo e;
        e.distance = d;
        s.enemyEntries.push_back(e);
    }
    // 1 point a frame for 1 s: 10 units a call.
    std::vector<RoadEvent> events;
    // Twelve calls run two past the finish, to show that it is not reported again.
    for (int i = 0; i < 12; ++i) {
        const RoadEvent event = fightrules::passDistance(s, 1.0f, 1.0f);
        events.push_back(event);
        // The caller has to take the entry after each Spawn, which moves the road on to the next
        // one.
        if (event == RoadEvent::Spawn) fightrules::takeNextEntry(s);
    }
    const std::vector<RoadEvent> expected = {
        RoadEvent::Nothing, RoadEvent::Spawn,   RoadEvent::Spawn,   RoadEvent::Nothing,
        RoadEvent::Nothing, RoadEvent::Nothing, RoadEvent::Nothing, RoadEvent::Nothing,
        RoadEvent::Nothing, RoadEvent::Finish,  RoadEvent::Nothing, RoadEvent::Nothing,
    };
    EXPECT_EQ(events, expected) << "two at one distance on two calls, the finish once";
    EXPECT_TRUE(s.finishReached);
    // The entry at 150 lies beyond the level's length of 100 and stays untaken.
    EXPECT_EQ(s.nextEntry, 2u);
}

// With a width of 1000 the hero walks right at 300 and the world scrolls once he is at 500. With
// the finish reached there is nothing left to scroll, so at 500 he walks on and the step also
// reports the level done; when it is already completed, the step is a plain Right. To the left, 50
// is the last place he may walk from and 49 stops him.
TEST(FightRules, TheHeroWalksScrollsOrStopsByWhereHeStandsAndTheFinish) {
    constexpr float W = 1000;
    struct Case {
        float x;
        TZFighter::Direction way;
        bool moving;
        bool finish;
        bool completed;
        HeroStep step;
    };
    const Case cases[] = {
        {300, TZFighter::Right, false, false, false, HeroStep::Stand},
        {300, TZFighter::Right, true, false, false, HeroStep::Right},
        {500, TZFighter::Right, true, false, false, HeroStep::Scroll},
        {500, TZFighter::Right, true, true, false, HeroStep::RightAndDone},
        {900, TZFighter::Right, true, true, true, HeroStep::Right},
        {50, TZFighter::Left, true, false, false, HeroStep::Left},
        {49, TZFighter::Left, true, false, false, HeroStep::StopAtEdge},
    };
    for (const Case& c : cases) {
        Fight f;
        TZFightState& s = f.with({});
        f.hero.x = c.x;
        f.hero.direction = c.way;
        f.hero.isMoving = c.moving;
        s.finishReached = c.finish;
        s.levelCompleted = c.completed;
        EXPECT_EQ(fightrules::heroStep(s, W), c.step)
            << "x " << c.x << (c.way == TZFighter::Right ? " right" : " left")
            << (c.finish ? " finish" : "") << (c.completed ? " completed" : "");
    }

    // Stopped after the finish, he walks off by himself; before it, never.
    Fight f;
    TZFightState& s = f.with({});
    EXPECT_FALSE(fightrules::walksOffByHimself(s));
    s.finishReached = true;
    EXPECT_TRUE(fightrules::walksOffByHimself(s));
    // The finish stays reached, so only the recoil can turn the answer to false.
    f.hero.currentState = TZFighter::Hit;
    EXPECT_FALSE(fightrules::walksOffByHimself(s)) << "not in the middle of a recoil";
}

// The first table covers the decision for an enemy, the second its new position. Holding the hero
// is separate from the enemy's own action: an enemy walking into contact stops either way, but it
// stops the hero only when it is in front of him and the finish is not yet reached.
TEST(FightRules, EachEnemyStopsAttacksOrWalksOnAndTheWorldCarriesItOnAScroll) {
    struct Case {
        const char* what;
        float x;
        TZFighter::Direction facing;
        bool moving;
        bool heroWalking, heroAlive, finish;
        bool stopsHero;
        EnemyTurn::Action action;
    };
    const Case cases[] = {
        {"walks into the walking hero", 350, TZFighter::Left, true, true, true, false, true,
         EnemyTurn::Stop},
        {"at his back does not hold him", 250, TZFighter::Right, true, true, true, false, false,
         EnemyTurn::Stop},
        {"nobody is held after the finish", 350, TZFighter::Left, true, true, true, true, false,
         EnemyTurn::Stop},
        {"standing in reach attacks", 350, TZFighter::Left, false, false, true, false, false,
         EnemyTurn::Attack},
        {"but not a dead hero", 350, TZFighter::Left, false, false, false, false, false,
         EnemyTurn::Nothing},
        {"standing out of reach walks on", 700, TZFighter::Left, false, false, true, false, false,
         EnemyTurn::WalkOn},
        {"walking out of reach walks on as it is", 700, TZFighter::Left, true, false, true, false,
         false, EnemyTurn::Nothing},
    };
    for (const Case& c : cases) {
        Fight f;
        TZFightState& s = f.with({enemyAt(c.x, c.facing)});
        s.enemies[0]->isMoving = c.moving;
        f.hero.isMoving = c.heroWalking;
        f.hero.isAlive = c.heroAlive;
        s.finishReached = c.finish;
        const EnemyTurn turn = fightrules::enemyTurn(s, *s.enemies[0], kScale);
        EXPECT_EQ(turn.stopsHero, c.stopsHero) << c.what;
        EXPECT_EQ(turn.action, c.action) << c.what;
    }

    struct Step {
        const char* what;
        TZFighter::Direction facing;
        bool moving, alive, scrolling;
        float x;
    };
    // From 500, walking 2 a frame, the hero's step 6.
    const Step steps[] = {
        {"walks left", TZFighter::Left, true, true, false, 498},
        {"walks left on a scroll", TZFighter::Left, true, true, true, 492},
        {"walks right on a scroll", TZFighter::Right, true, true, true, 496},
        {"stands facing left: holds its place", TZFighter::Left, false, true, true, 500},
        {"stands facing right: carried", TZFighter::Right, false, true, true, 494},
        {"lies dead: carried", TZFighter::Left, false, false, true, 494},
        {"stands, no scroll", TZFighter::Right, false, true, false, 500},
    };
    for (const Step& c : steps) {
        TZEnemyFighter e = enemyAt(500, c.facing);
        e.isMoving = c.moving;
        e.isAlive = c.alive;
        EXPECT_EQ(fightrules::enemyXAfterStep(e, 2, c.scrolling, 6), c.x) << c.what;
    }
}

}  // namespace
