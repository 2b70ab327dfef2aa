// The hero, the enemies and the pickups on their own: turning, walking, taking blows, dying,
// equipment by tier, attacks and their animation events. A real level is running so that the
// characters' calls into it land somewhere real.

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/actions/MoveBy.h"
#include "level/TZEnemyBonus.h"
#include "skeletal/Event.h"
#include "sound/TZSoundManager.h"
#include "tests/game/level/LevelFixture.h"
#include "tests/game/level/SkeletonPictures.h"

using leveltest::zoneOneLevel;

namespace {

// Makes an event that carries a name and otherwise default fields, so a test can hand it straight
// to onAnimEvent at a moment of its choosing instead of waiting for an animation to raise it.
skeletal::Event event(const std::string& name) {
    skeletal::Event e;
    e.name = name;
    return e;
}

// The name of the animation on the current track. With no track it gives an empty string, so a
// comparison with an expected name fails instead of reading through a null pointer.
std::string playing(const TZCharacter* c) {
    const skeletal::TrackEntry* track = c->skeleton->getCurrent();
    return track ? track->getAnimationName() : std::string();
}

// The attachment a slot shows at this moment, read from the posed skeleton while the slot's index
// comes from the shared data. An unknown slot gives a text naming it, which matches no expected
// attachment and makes the failure explain itself.
std::string shown(const TZCharacter* c, const std::string& slot) {
    const int index = c->skeleton->getData()->findSlot(slot);
    if (index < 0) return "<no slot " + slot + ">";
    return c->skeleton->getSkeleton()->getSlots()[static_cast<size_t>(index)].attachmentName;
}

// The level record has no enemy entries and a length of 100000, so the enemies a test meets are
// those it spawns, and the finish stays far off while frames are stepped.
class CharacterTest : public leveltest::LevelTest {
protected:
    // The base SetUp must run first: it loads the enemy catalogue and the player's data that the
    // level and its characters are built from.
    void SetUp() override {
        leveltest::LevelTest::SetUp();
        startLevel(zoneOneLevel(100000));
        // A fatal failure in SetUp keeps the test body from running, which matters because hero(),
        // spawn() and the rest go through this pointer.
        ASSERT_NE(level, nullptr);
    }
    // How often the file behind a sound type has been started so far. It counts files, not types,
    // so two types sharing a file share a count; tests therefore mostly compare a count taken
    // before with one taken after.
    int played(TZSoundManager::SoundType type) {
        return effects(TZSoundManager::instance()->getSoundPath(type));
    }
    // An enemy standing still within the hero's reach, facing him.
    TZEnemy* inReach(const std::string& name) {
        // 30 points to the hero's right, and spawn's default direction is Left, so the two face
        // each other.
        TZEnemy* enemy = spawn(name, hero()->getPositionX() + 30);
        // The level enters its enemies walking; without this the enemy would leave its place as
        // frames are stepped.
        enemy->stopMoving();
        return enemy;
    }
    void clearEnemies() {
        // Loops over a copy, because removeEnemy shrinks the level's own list and would upset an
        // iteration over it.
        const engine::Vector<TZEnemy*> present = level->getEnemies();
        for (TZEnemy* e : present) level->removeEnemy(e);
    }
};

}  // namespace

// ---- turning and walking ----

TEST_F(CharacterTest, TurningMirrorsOnceAndTheAnimalsStartMirrored) {
    struct Case {
        const char* kind;
        // The sign of the horizontal scale while facing right: 1 for figures drawn facing right,
        // -1 for those drawn facing left.
        float startScale;
    };
    for (const Case& c : {Case{"zombie", 1}, Case{"fat", 1}, Case{"zombie2", 1}, Case{"zombie4", 1},
                          Case{"dog", -1}, Case{"cat", -1}}) {
        engine::RefPtr<TZEnemy> e(TZEnemy::create(c.kind, 1));
        ASSERT_TRUE(e.get()) << c.kind;
        EXPECT_EQ(e->direction, TZCharacter::Right) << c.kind;
        EXPECT_EQ(e->getScaleX(), c.startScale) << c.kind;
        // The turn flips the sign whatever it was: a zombie goes from 1 to -1, a dog from -1 to 1.
        e->moveTo(TZCharacter::Left);
        EXPECT_EQ(e->getScaleX(), -c.startScale) << c.kind;
        // Stopping first makes the next moveTo a fresh start in the direction already faced, so it
        // is the unchanged direction, not a walk under way, that must prevent a second mirroring.
        e->stopMoving();
        e->moveTo(TZCharacter::Left);
        EXPECT_EQ(e->getScaleX(), -c.startScale) << c.kind << ": no turn, no mirror";
        e->stopMoving();
        e->moveTo(TZCharacter::Right);
        EXPECT_EQ(e->getScaleX(), c.startScale) << c.kind;
    }
}

// moveTo on a hero already walking is ignored, turn included: after Left, a call with Right leaves
// both direction and mirroring as they were, until stopMoving makes him ready for a new order.
TEST_F(CharacterTest, AWalkingHeroKeepsHisDirectionUntilStopped) {
    const float scale = hero()->getScaleX();
    hero()->moveTo(TZCharacter::Left);
    EXPECT_EQ(hero()->getScaleX(), -scale);
    hero()->moveTo(TZCharacter::Right);
    EXPECT_EQ(hero()->direction, TZCharacter::Left);
    EXPECT_EQ(hero()->getScaleX(), -scale);
    hero()->stopMoving();
    hero()->moveTo(TZCharacter::Right);
    EXPECT_EQ(hero()->direction, TZCharacter::Right);
    EXPECT_EQ(hero()->getScaleX(), scale);
}

TEST_F(CharacterTest, HeroIgnoresMoveToWhileRecoilingOrAttacking) {
    struct Case {
        const char* what;
        // The lambdas below capture nothing, so they convert to plain function pointers and each
        // row can carry its own way into the state.
        void (*enter)(TZHero*);
        TZCharacter::State state;
    };
    const Case cases[] = {
        {"recoiling", [](TZHero* h) { h->setDamage(1, true); }, TZCharacter::Hit},
        {"kicking", [](TZHero* h) { h->startKick(); }, TZCharacter::Attack},
    };
    for (const Case& c : cases) {
        // No frame passes between the cases, so the hero is still recoiling from the first one
        // here, and the second also shows that a kick can start out of a recoil.
        hero()->stopMoving();
        c.enter(hero());
        ASSERT_EQ(hero()->currentState, c.state) << c.what;
        const float scale = hero()->getScaleX();
        // The hero faces right, so an order to the left would show in his direction and in his
        // scale if it were obeyed.
        hero()->moveTo(TZCharacter::Left);
        EXPECT_FALSE(hero()->isMoving) << c.what;
        EXPECT_EQ(hero()->direction, TZCharacter::Right) << c.what;
        EXPECT_EQ(hero()->getScaleX(), scale) << c.what;
        EXPECT_EQ(hero()->currentState, c.state) << c.what;
    }
}

// stopMoving acts on walkers alone. If it reset the state of a standing character too, it would
// break off an attack in progress.
TEST_F(CharacterTest, StopMovingOnAStandingCharacterChangesNothing) {
    TZEnemy* zombie = inReach("zombie");
    zombie->attack();
    ASSERT_EQ(zombie->currentState, TZCharacter::Attack);
    zombie->stopMoving();
    EXPECT_EQ(zombie->currentState, TZCharacter::Attack) << "not even the state";
    EXPECT_FALSE(zombie->isMoving);
}

TEST_F(CharacterTest, StoppingEndsTheFootsteps) {
    // Spawned far from the hero and left walking, so its footsteps are already sounding when the
    // id is read on the next line.
    TZEnemy* zombie = spawn("zombie", W() * 0.9f);
    const unsigned enemySteps = zombie->walkSoundId;
    hero()->moveTo(TZCharacter::Right);
    const unsigned heroSteps = hero()->walkSoundId;
    ASSERT_NE(enemySteps, 0u);
    ASSERT_NE(heroSteps, 0u);
    zombie->stopMoving();
    hero()->stopMoving();
    // The ids were saved beforehand because stopping sets walkSoundId back to 0; the recorder is
    // then asked whether those very sounds still play.
    std::vector<unsigned> still = ghtest::recordedAudio().playingEffects();
    EXPECT_EQ(std::count(still.begin(), still.end(), enemySteps), 0);
    EXPECT_EQ(std::count(still.begin(), still.end(), heroSteps), 0);
    EXPECT_EQ(zombie->walkSoundId, 0u);
    EXPECT_EQ(playing(hero()), "idle");
}

// ---- blows and death ----

TEST_F(CharacterTest, HitPointsAtZeroOrBelowKill) {
    struct Case {
        float hp;
        float damage;
        bool walking;
        bool dies;
    };
    const Case cases[] = {
        {3, 3, false, true}, {3, 2.5f, false, false}, {3, 5, false, true}, {3, 3, true, true}};
    for (const Case& c : cases) {
        TZEnemy* zombie = spawn("zombie", W() * 0.9f);
        if (!c.walking) zombie->stopMoving();
        // Set by hand so the sums do not depend on the catalogue's hit points.
        zombie->hp = c.hp;
        zombie->setDamage(c.damage);
        EXPECT_EQ(zombie->hp, c.hp - c.damage) << "no lower clamp";
        EXPECT_EQ(zombie->isAlive, !c.dies) << c.hp << " - " << c.damage;
        if (c.dies && c.walking) {
            EXPECT_EQ(zombie->currentState, TZCharacter::Idle)
                << "a walker's death reads Idle: only isAlive tells";
        }
    }
}

// A blow is the minimum plus a whole number from 1 up to the range with its fraction dropped.
// Minimum 5 and range 3 give 6, 7 or 8; minimum 2 and range 2.9 give 3 or 4; a range of 0 still
// gives one step, so 4 becomes 5.
TEST_F(CharacterTest, EnemyDamageLiesInWholeStepsAboveTheMinimum) {
    struct Case {
        float minDamage;
        float range;
        std::set<float> values;
    };
    const Case cases[] = {
        {5, 3, {6, 7, 8}},
        {0, 1, {1}},
        {2, 2.9f, {3, 4}},
        {4, 0, {5}},  // a record without a spread still does its smallest blow
    };
    engine::RefPtr<TZEnemy> zombie(TZEnemy::create("zombie", 1));
    for (const Case& c : cases) {
        zombie->minDamage = c.minDamage;
        zombie->damageRandomRange = c.range;
        std::set<float> seen;
        // With at most three possible values, 200 draws leave practically no chance of missing
        // one. Comparing whole sets then catches both a value that fails to appear and one that
        // should not.
        for (int i = 0; i < 200; ++i) seen.insert(zombie->getDamage());
        EXPECT_EQ(seen, c.values) << c.minDamage << " + " << c.range;
    }
}

TEST_F(CharacterTest, OnlyStandingEnemiesRecoilAndMakeFootsteps) {
    struct Case {
        const char* kind;
        bool stands;
        TZSoundManager::SoundType hitSound;
    };
    for (const Case& c : {Case{"zombie", true, TZSoundManager::SoundZombieOnHit},
                          Case{"dog", false, TZSoundManager::SoundDogHit}}) {
        // Counted before the spawn, because the footsteps start as the enemy enters.
        const int steps = played(TZSoundManager::SoundFootstep2);
        TZEnemy* enemy = spawn(c.kind, W() * 0.9f);
        // positionsType is 0 for the kind that stands upright and 1 for the animal; the recoil,
        // the footsteps and the hit sound below differ along the same line.
        EXPECT_EQ(enemy->positionsType, c.stands ? 0 : 1) << c.kind;
        EXPECT_EQ(played(TZSoundManager::SoundFootstep2), steps + (c.stands ? 1 : 0)) << c.kind;
        // Stopped before the blow, so the state read afterwards comes from the blow and not from
        // walking.
        enemy->stopMoving();

        const int hits = played(c.hitSound);
        const float hp = enemy->hp;
        enemy->setDamage(1);
        EXPECT_EQ(enemy->hp, hp - 1) << c.kind;
        EXPECT_EQ(enemy->currentState, c.stands ? TZCharacter::Hit : TZCharacter::Idle) << c.kind;
        // The dog plays "walk" even though it was stopped, so this animation does not mean that it
        // moves.
        EXPECT_EQ(playing(enemy), c.stands ? "hit" : "walk") << c.kind;
        EXPECT_EQ(played(c.hitSound), hits + (c.stands ? 1 : 0)) << c.kind;
    }
}

// The showHit flag chooses whether the blow throws the hero into his recoil state and animation.
// The damage, the hit sound and the walking itself are the same either way.
TEST_F(CharacterTest, ABlowWithoutRecoilLeavesAWalkingHeroWalking) {
    for (bool showHit : {false, true}) {
        step(1);  // a sound asked for twice in one frame starts once
        hero()->stopMoving();
        // Restored on each pass, so both blows must end at 100 - 5 = 95.
        hero()->hp = 100;
        hero()->moveTo(TZCharacter::Right);
        const int hits = played(TZSoundManager::SoundHeroHit);
        hero()->setDamage(5, showHit);
        EXPECT_EQ(hero()->hp, 95) << showHit;
        EXPECT_TRUE(hero()->isMoving) << "a recoil does not stop the feet either";
        EXPECT_EQ(hero()->currentState, showHit ? TZCharacter::Hit : TZCharacter::Idle);
        EXPECT_EQ(playing(hero()), showHit ? "hit" : "walk");
        EXPECT_EQ(played(TZSoundManager::SoundHeroHit), hits + 1) << showHit;
    }
}

// A killed enemy leaves what its bonus type says: nothing, a coin worth 1 or health worth 20,
// lying at the road's height and drawn at the road's scale.
TEST_F(CharacterTest, DropsComeOnceWithTheirValues) {
    struct Case {
        TZEnemyBonus::Type type;
        size_t drops;
        int value;
    };
    for (const Case& c : {Case{TZEnemyBonus::None, 0, 0}, Case{TZEnemyBonus::Coin, 1, 1},
                          Case{TZEnemyBonus::Health, 1, 20}}) {
        TZEnemy* zombie = spawn("zombie", W() * 0.9f, TZCharacter::Left, c.type);
        zombie->stopMoving();
        // Drops of earlier cases may still lie on the road, so the number expected is relative to
        // this one.
        const size_t before = level->getBonuses().size();
        zombie->setDamage(zombie->hp);
        // Nothing here keeps the zombie alive past its removal. From this point the pointer serves
        // as an address to look for in the list and must not be read through.
        harness().stepUntil([&] { return !level->getEnemies().contains(zombie); }, 200);
        ASSERT_FALSE(level->getEnemies().contains(zombie)) << "removed at the end of its death";
        ASSERT_EQ(level->getBonuses().size(), before + c.drops) << c.type;
        if (c.drops == 0) continue;
        TZEnemyBonus* bonus = level->getBonuses().back();
        EXPECT_EQ(bonus->type, c.type);
        EXPECT_EQ(bonus->value, c.value);
        EXPECT_EQ(bonus->getScaleX(), level->getBackground()->roadScale);
        EXPECT_EQ(bonus->getPositionY(), level->getBackground()->roadY);
    }
}

TEST_F(CharacterTest, ATakenPickupIsGoneAndCannotBeTakenAgain) {
    // It dies at the hero's own position, so the coin falls within his reach without anyone
    // moving.
    TZEnemy* zombie =
        spawn("zombie", hero()->getPositionX(), TZCharacter::Left, TZEnemyBonus::Coin);
    zombie->setDamage(zombie->hp);
    // The coin is there before any frame has passed: the drop comes with the killing blow, not
    // with the end of the death animation.
    ASSERT_EQ(level->getBonuses().size(), 1u);
    // Holds the bonus, because applyBonus takes it out of the level's list and off its parent, and
    // the checks below still read it.
    engine::RefPtr<TZEnemyBonus> bonus(level->getBonuses().at(0));
    ASSERT_TRUE(level->heroContactsWithBonus(bonus.get()));
    level->applyBonus(bonus.get());
    EXPECT_TRUE(bonus->isPickedUp);
    EXPECT_TRUE(level->getBonuses().empty());
    EXPECT_EQ(bonus->getParent(), nullptr);
    // This refusal is what keeps one coin from paying twice, even though the hero still stands
    // where it lay.
    EXPECT_FALSE(level->heroContactsWithBonus(bonus.get()));
    EXPECT_EQ(played(TZSoundManager::SoundBonusCoin), 1);
}

// The rules read the fighters' numbers while the scene moves the nodes: the two must stay one.
TEST_F(CharacterTest, TheFightStateListsEveryNodeWhereItStands) {
    TZEnemy* zombie = spawn("zombie", W() * 0.7f, TZCharacter::Left, TZEnemyBonus::Coin);
    // A reference, so the later checks see the state as the level changes it.
    const TZFightState& fight = level->fight();
    // The state points at the fighter part of the same object that is the node, not at a copy of
    // its numbers; the casts compare the pointers as that base type.
    ASSERT_EQ(fight.hero, static_cast<TZFighter*>(hero()));
    ASSERT_EQ(fight.enemies.size(), 1u);
    EXPECT_EQ(fight.enemies[0], static_cast<TZEnemyFighter*>(zombie));

    zombie->setPositionX(W() * 0.6f);
    // No frame has passed: setting the node's position must update the rules' x in the same call.
    // The steps after this check the other ways a node moves, by an action and by the level's own
    // walking.
    EXPECT_EQ(zombie->x, W() * 0.6f);
    hero()->runAction(engine::MoveBy::create(0.1f, engine::Vec2(30, 0)));
    step(10);
    EXPECT_EQ(fight.hero->x, hero()->getPositionX()) << "moved by an action";
    EXPECT_EQ(fight.enemies[0]->x, zombie->getPositionX()) << "walked by the level";

    zombie->setDamage(zombie->hp);
    // The pickup is listed as soon as the enemy is killed, while the enemy itself stays in the
    // state until its death animation is over.
    ASSERT_EQ(fight.pickups.size(), 1u);
    TZEnemyBonus* coin = level->getBonuses().at(0);
    EXPECT_EQ(fight.pickups[0], static_cast<TZPickup*>(coin));
    EXPECT_EQ(coin->x, coin->getPositionX());
    harness().stepUntil([&] { return fight.enemies.empty(); }, 200);
    EXPECT_TRUE(fight.enemies.empty()) << "a removed enemy leaves the state with its node";
    level->removeBonus(coin);
    EXPECT_TRUE(fight.pickups.empty());
}

// ---- the hero's equipment and tiers ----

TEST_F(CharacterTest, EveryTierShowsItsEquipmentAndTheBeltChangesOnlyAtTheLast) {
    // Goes through the upgrade types and tiers and compares the slots each type dresses with the
    // name the attachment should have.
    struct Line {
        TZHero::UpgradeType type;
        std::vector<std::string> slots;
    };
    const Line lines[] = {
        {TZHero::Attack, {"arm_right_3", "arm_left_3"}},
        {TZHero::Kick, {"leg_right_2", "leg_left_2", "leg_right_3", "leg_left_3"}},
        {TZHero::Armor,
         {"head", "body_1", "body_2", "belt", "arm_left_1", "arm_left_2", "arm_right_1",
          "arm_right_2"}},
    };
    // A showcase hero outside the level will do, as setParamState changes the attachments at once,
    // with no frame needed.
    engine::RefPtr<TZHero> model(TZHero::create(1, TZHero::Showcase));
    for (const Line& line : lines) {
        for (int t = 1; t <= 4; ++t) {
            model->setParamState(line.type, static_cast<TZHero::Tier>(t));
            for (const std::string& slot : line.slots) {
                std::string expected = slot;
                // Tier 1 shows the bare slot name and higher tiers add their number: "head" at
                // tier 3 is "head_3", "arm_right_3" at tier 2 is "arm_right_3_2". The belt stays
                // "belt" through tier 3 and becomes "belt_4" at tier 4.
                if (t > 1 && !(slot == "belt" && t < 4)) expected += "_" + std::to_string(t);
                EXPECT_EQ(shown(model.get(), slot), expected) << "tier " << t;
            }
        }
        // Out of range: nothing changes.
        model->setParamState(line.type, TZHero::Tier2);
        // Tier 2 is a telling starting point: if 5 were clamped to 4, or 0 to 1, the attachment
        // would change and the comparison would fail.
        const std::string before = shown(model.get(), line.slots[0]);
        model->setParamState(line.type, static_cast<TZHero::Tier>(5));
        model->setParamState(line.type, static_cast<TZHero::Tier>(0));
        EXPECT_EQ(shown(model.get(), line.slots[0]), before);
    }
    // The armour pass ended at tier 2, so the head would visibly change if the unknown type 3 were
    // taken for armour at tier 4.
    const std::string head = shown(model.get(), "head");
    model->setParamState(static_cast<TZHero::UpgradeType>(3), TZHero::Tier4);
    EXPECT_EQ(shown(model.get(), "head"), head);
}

// Damage equals the tier's number, while armour adds 30 hit points a tier above the first: 100,
// 130, 160, 190.
TEST_F(CharacterTest, TiersSetDamageAndInitSetsHitPointsByArmour) {
    struct Case {
        TZHero::Tier tier;
        float damage;
        float hp;
    };
    TZPlayerInfo* player = TZPlayerInfo::instance();
    for (const Case& c : {Case{TZHero::Tier1, 1, 100}, Case{TZHero::Tier2, 2, 130},
                          Case{TZHero::Tier3, 3, 160}, Case{TZHero::Tier4, 4, 190}}) {
        // The tiers must be stored before the hero is created, since creation is when a playing
        // hero takes his damage and hit points from them.
        player->setUpgradeTier(TZHero::Attack, c.tier);
        player->setUpgradeTier(TZHero::Kick, c.tier);
        player->setUpgradeTier(TZHero::Armor, c.tier);
        engine::RefPtr<TZHero> h(TZHero::create(1, TZHero::Play));
        EXPECT_EQ(h->hp, c.hp) << c.tier;
        EXPECT_EQ(h->maxHp, c.hp) << c.tier;
        EXPECT_EQ(h->getAttackDamage(), c.damage) << c.tier;
        EXPECT_EQ(h->getKickDamage(), c.damage) << c.tier;
    }
}

// Putting armour on a living hero changes his looks and leaves hp and maxHp at 100; the 190 of
// tier 4 reaches the next hero created from the stored tiers.
TEST_F(CharacterTest, BoughtArmourShowsAtOnceButCountsFromTheNextLevel) {
    ASSERT_EQ(hero()->maxHp, 100);
    TZPlayerInfo::instance()->setUpgradeTier(TZHero::Armor, TZHero::Tier4);
    hero()->setArmorState(TZHero::Tier4);
    EXPECT_EQ(shown(hero(), "belt"), "belt_4");
    EXPECT_EQ(hero()->hp, 100);
    EXPECT_EQ(hero()->maxHp, 100);
    engine::RefPtr<TZHero> next(TZHero::create(1, TZHero::Play));
    EXPECT_EQ(next->maxHp, 190);
}

TEST_F(CharacterTest, TheShopModelReReadsTiersOnItsStartEventAndIgnoresTheRest) {
    engine::RefPtr<TZHero> model(TZHero::create(1, TZHero::Showcase));
    // In the running level the model's idle loop plays as frames are stepped, and that loop raises
    // the event awaited below.
    level->addChild(model.get());
    // Every other event leaves a showcase hero as it is.
    model->currentState = TZCharacter::Hit;
    // The same event brings a playing hero from his recoil back to Idle, so an unchanged state
    // shows that the showcase hero takes no notice of it.
    model->onAnimEvent(event("hit_end"));
    EXPECT_EQ(model->currentState, TZCharacter::Hit);
    model->currentState = TZCharacter::Idle;

    TZPlayerInfo* player = TZPlayerInfo::instance();
    // Three different tiers, so that one read into the wrong field would show.
    player->setUpgradeTier(TZHero::Attack, TZHero::Tier3);
    player->setUpgradeTier(TZHero::Armor, TZHero::Tier2);
    player->setUpgradeTier(TZHero::Kick, TZHero::Tier4);
    // Storing a tier does not reach an existing model by itself; it keeps its old tier until the
    // event comes.
    EXPECT_EQ(model->attackState, TZHero::Tier1);
    // The idle loop raises "start" once per loop.
    harness().stepUntil([&] { return model->attackState == TZHero::Tier3; }, 600);
    EXPECT_EQ(model->attackState, TZHero::Tier3);
    EXPECT_EQ(model->armorState, TZHero::Tier2);
    EXPECT_EQ(model->kickState, TZHero::Tier4);
    EXPECT_EQ(shown(model.get(), "leg_left_3"), "leg_left_3_4");
    // Armour of tier 2 would give 130 if the event recomputed the hit points as well.
    EXPECT_EQ(model->maxHp, 100) << "hit points stay those of its init";
}

// ---- attacks and their events ----

TEST_F(CharacterTest, EachAttackPlaysItsAnimationAndSoundAndLandsItsOwnBlow) {
    struct Case {
        const char* what;
        void (TZHero::*start)();
        int kind;
        const char* animation;  // null: one of the three punches
        TZSoundManager::SoundType sound;
        const char* target;
        bool far;    // beyond the right edge, out of any reach
        bool kills;  // else it loses one hit point
        const char* death;
    };
    const Case cases[] = {
        {"punch", &TZHero::startPunch, 0, nullptr, TZSoundManager::SoundHeroPunch, "zombie", false,
         false, nullptr},
        {"kick", &TZHero::startKick, 1, "kick1_b", TZSoundManager::SoundHeroKick, "dog", false,
         false, nullptr},
        {"power punch", &TZHero::startPowerPunch, 2, "attack5_b", TZSoundManager::SoundPunch,
         "zombie", false, true, "death2"},
        {"power kick", &TZHero::startPowerKick, 3, "kick1_b", TZSoundManager::SoundKick, "dog",
         false, true, "death"},
        {"jump", &TZHero::startJump, 4, "super_attack", TZSoundManager::SoundHeroJump, "zombie",
         true, true, "death"},
    };
    for (const Case& c : cases) {
        // Removes the previous target, so that this case's target is the one enemy the blow can
        // find.
        clearEnemies();
        hero()->stopMoving();
        TZEnemy* target = c.far ? spawn(c.target, W() * 1.05f) : inReach(c.target);
        engine::RefPtr<TZEnemy> keep(target);  // a dead target leaves the level
        const float hp = target->hp;
        const int sounds = played(c.sound);
        (hero()->*c.start)();
        EXPECT_EQ(hero()->currentState, TZCharacter::Attack) << c.what;
        EXPECT_EQ(hero()->attackKind, c.kind) << c.what;
        if (c.animation) {
            EXPECT_EQ(playing(hero()), c.animation) << c.what;
        } else {
            // rfind from position 0 finds the text at the very start or nowhere, so this asks
            // whether the name begins with "attack".
            EXPECT_EQ(playing(hero()).rfind("attack", 0), 0u) << c.what;
        }
        EXPECT_EQ(played(c.sound), sounds + 1) << c.what;
        // Starting an attack does no damage; the blow waits for the animation's hit event, which
        // finishAttack lets happen.
        EXPECT_EQ(target->hp, hp) << c.what << ": nothing lands before the impact";
        finishAttack();
        EXPECT_EQ(target->isAlive, !c.kills) << c.what;
        if (c.kills) {
            // The target's death is still playing when the hero's attack is over, so its animation
            // can be read here. A standing zombie felled by the power punch shows "death2", the
            // others "death".
            EXPECT_EQ(playing(target), c.death) << c.what;
        } else {
            EXPECT_EQ(target->hp, hp - 1) << c.what;
        }
    }
}

TEST_F(CharacterTest, PunchesAndTheGreenZombieUseAllThreePunchAnimations) {
    std::set<std::string> heroPunches, zombiePunches;
    TZEnemy* green = inReach("zombie2");
    const int sounds = played(TZSoundManager::SoundHeroPunch);
    // A sound asked for twice in one frame starts once, so each punch gets a frame of its own;
    // the paused level starts no attacks of its own meanwhile.
    level->fight().paused = true;
    // If the three animations are equally likely, 40 rounds miss one of them less than once in a
    // million runs, so the sets can be expected to be complete.
    for (int i = 0; i < 40; ++i) {
        step(1);
        hero()->startPunch();
        heroPunches.insert(playing(hero()));
        step(1);
        // The last round's attack has not run to its end, so the state is put back by hand and
        // attack() finds an idle zombie every time.
        green->currentState = TZCharacter::Idle;
        green->attack();
        zombiePunches.insert(playing(green));
    }
    const std::set<std::string> three = {"attack1_b", "attack2_b", "attack3_b"};
    EXPECT_EQ(heroPunches, three);
    EXPECT_EQ(zombiePunches, three);
    // 40 punches of the hero and 40 of the zombie, all counted under one file.
    EXPECT_EQ(played(TZSoundManager::SoundHeroPunch), sounds + 80)
        << "the green zombie punches with the hero's sound";
}

// What an event does depends on the state it meets. During an attack, a name ending in "_hit"
// lands the blow and lets the attack go on, "walk" and "idle" do nothing, and the other names
// tried end it. During a recoil both names tried end the recoil, and even "attack1_hit" hurts
// nobody.
TEST_F(CharacterTest, HeroEventsEndAttacksAndRecoilsOrLandTheBlow) {
    struct Case {
        bool attacking;  // else recoiling
        const char* name;
        TZCharacter::State after;
        bool lands;
    };
    const Case cases[] = {
        {true, "attack1_hit", TZCharacter::Attack, true},
        {true, "_hit", TZCharacter::Attack, true},
        {true, "hit", TZCharacter::Idle, false},  // too short to end in "_hit"
        {true, "walk", TZCharacter::Attack, false},
        {true, "idle", TZCharacter::Attack, false},
        {true, "attack1_end", TZCharacter::Idle, false},
        {false, "attack1_hit", TZCharacter::Idle, false},
        {false, "hit_end", TZCharacter::Idle, false},
    };
    for (const Case& c : cases) {
        clearEnemies();
        TZEnemy* zombie = inReach("zombie");
        hero()->stopMoving();
        if (c.attacking) {
            hero()->startPunch();
        } else {
            hero()->setDamage(1, true);
        }
        // Given by hand with no frame stepped since the start, so what follows is the work of this
        // event alone.
        hero()->onAnimEvent(event(c.name));
        EXPECT_EQ(hero()->currentState, c.after) << c.name;
        EXPECT_EQ(zombie->hp < zombie->maxHp, c.lands) << c.name;
        if (c.after == TZCharacter::Idle) {
            EXPECT_EQ(playing(hero()), "idle") << c.name;
        }
    }
}

// An enemy's "attack_hit" hurts the hero if the enemy is still attacking; arriving during a recoil
// it merely ends the recoil. A dead enemy stays through "hit_end" and through "dea", and leaves
// the level on "death_end".
TEST_F(CharacterTest, EnemyEventsLandItsBlowEndItsMovesOrRemoveTheDead) {
    struct Case {
        const char* name;
        TZCharacter::State state;  // Dead: killed first
        bool heroHurt;
        bool removed;
    };
    const Case cases[] = {
        {"attack_hit", TZCharacter::Attack, true, false},
        {"attack_hit", TZCharacter::Hit, false, false},
        {"attack_end", TZCharacter::Attack, false, false},
        {"hit_end", TZCharacter::Dead, false, false},
        {"dea", TZCharacter::Dead, false, false},
        {"death_end", TZCharacter::Dead, false, true},
    };
    for (const Case& c : cases) {
        clearEnemies();
        hero()->stopMoving();
        hero()->hp = 100;
        TZEnemy* zombie = inReach("zombie");
        if (c.state == TZCharacter::Dead) {
            zombie->setDamage(zombie->hp);
        } else {
            // The state alone is set, without playing the matching animation, because the event's
            // effect is judged by the state.
            zombie->currentState = c.state;
        }
        // Fixes the smallest blow at 6, so a landed one is sure to bring the hero below 100.
        zombie->minDamage = 5;
        zombie->onAnimEvent(event(c.name));
        EXPECT_EQ(hero()->hp < 100, c.heroHurt) << c.name;
        EXPECT_EQ(level->getEnemies().contains(zombie), !c.removed) << c.name;
        // Testing for Dead first also keeps the next lines from reading a zombie that "death_end"
        // has removed, since nothing here holds on to it.
        if (c.state != TZCharacter::Dead && !c.heroHurt) {
            EXPECT_EQ(zombie->currentState, TZCharacter::Idle) << c.name;
            EXPECT_EQ(playing(zombie), "idle") << c.name;
        }
    }
}

// ---- what each character is made of ----

// Every kind's skeleton, skin, size, reach, speed and sounds, and the hero's, as the level makes
// them: exchanging any two of these between kinds, or leaving the creation scale out of the
// skeleton or the hit area, fails here.
TEST_F(CharacterTest, EveryCharacterHasItsOwnSkeletonSkinSizeReachSpeedAndSounds) {
    struct Case {
        const char* who;  // a name of the enemy catalogue, or "hero"
        const char* skeleton;
        float skeletonHeight;  // as drawn at scale 1
        const char* skin;
        bool mirrored;  // drawn facing left, so mirrored when facing right
        float speed;
        float hitAreaWidth;  // at scale 1
        bool hitAreaScales;
        const char* attackSound;
        const char* hitSound;
        const char* deathSound;  // null: no sound of its own
    };
    const Case cases[] = {
        {"zombie", "zombie1", 260, "Zombie1", false, 0.55f, 40, true, "zombie_attack",
         "zombie_on_hit", "zombie_death"},
        {"fat", "zombie1", 260, "Fat", false, 0.4f, 60, true, "zombie_attack", "zombie_on_hit",
         "zombie_death"},
        {"dog", "cat", 110, "Dog", true, 1.2f, 45, true, "dog_attack", "dog_hit", "dog_death"},
        {"cat", "cat", 110, "Cat", true, 1.4f, 30, true, "cat_attack", "cat_hit", "cat_death"},
        {"zombie2", "vavez", 240, "Zombie3", false, 0.95f, 42, true, "hero_punch", "green_hit",
         "green_death"},
        {"zombie4", "zombie4", 252, "Zombie4", false, 0.7f, 48, true, "zombie_attack", "zombie_hit",
         "zombie_death"},
        {"hero", "vavez", 240, "Vavez", false, 2.0f, 60, false, "hero_punch", "hero_hit", nullptr},
    };
    // Hero and enemies are made at the same scale, from the road's height.
    const float scale =
        static_cast<float>(static_cast<double>(level->getBackground()->roadScale) * 0.9);
    ASSERT_NE(scale, 1.0f) << "a scale of 1 would hide a missing factor";
    // The short names in the table become recorded file names: "dog_hit" gives
    // "sounds/dog_hit.mp3".
    auto file = [](const char* name) { return std::string("sounds/") + name + ".mp3"; };
    // The file a sound type plays, as named in the table.
    auto soundOf = [](TZSoundManager::SoundType type) {
        const std::string path = TZSoundManager::instance()->getSoundPath(type);
        const size_t folder = path.rfind("sounds/");
        const size_t dot = path.rfind(".mp3");
        // A path of another shape is returned whole, so the comparison fails and prints it.
        if (folder == std::string::npos || dot == std::string::npos || dot < folder) return path;
        // 7 is the length of "sounds/", so "sounds/dog_hit.mp3" gives "dog_hit", whatever folders
        // come before.
        return path.substr(folder + 7, dot - folder - 7);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        // Kinds share some files, and a sound asked for twice in one frame starts once.
        step(1);
        clearEnemies();
        hero()->stopMoving();
        const bool isHero = std::string(c.who) == "hero";
        TZCharacter* who = isHero ? static_cast<TZCharacter*>(hero()) : inReach(c.who);
        // Holds the character while the case runs, as the enemies among them are killed at its
        // end.
        engine::RefPtr<TZCharacter> keep(who);
        ASSERT_NE(who->skeleton, nullptr);
        ASSERT_TRUE(who->skeleton->hasBody());
        EXPECT_EQ(who->skeleton->getData()->name, c.skeleton);
        EXPECT_FLOAT_EQ(who->skeleton->getData()->height, c.skeletonHeight * scale);
        ASSERT_NE(who->skeleton->getSkeleton()->getSkin(), nullptr);
        EXPECT_EQ(who->skeleton->getSkeleton()->getSkin()->name, c.skin);
        const float facing = who->direction == TZCharacter::Right ? 1.0f : -1.0f;
        // An enemy in reach faces left, so facing is -1: a zombie has scale -1 and a dog, drawn
        // facing left, has 1. The hero faces right and has 1.
        EXPECT_FLOAT_EQ(who->getScaleX(), c.mirrored ? -facing : facing);
        EXPECT_FLOAT_EQ(who->speed, c.speed);
        // Enemy widths grow with the creation scale, while the hero's stays 60 at any scale.
        EXPECT_FLOAT_EQ(who->hitAreaWidth, c.hitAreaWidth * (c.hitAreaScales ? scale : 1.0f));

        const int attacks = effects(file(c.attackSound));
        const int hits = effects(file(c.hitSound));
        if (isHero) {
            hero()->startPunch();
            EXPECT_EQ(effects(file(c.attackSound)), attacks + 1);
            // Lets the punch end before the hero is struck, so the recoil is tested on its own.
            finishAttack();
            hero()->setDamage(1, true);
            EXPECT_EQ(effects(file(c.hitSound)), hits + 1);
            // The hero's row ends here: his death sound is null, and file() must not be given a
            // null name.
            continue;
        }
        auto* enemy = static_cast<TZEnemy*>(who);
        EXPECT_EQ(soundOf(enemy->attackSound), c.attackSound);
        EXPECT_EQ(soundOf(enemy->hitSound), c.hitSound);
        EXPECT_EQ(soundOf(enemy->deathSound), c.deathSound);
        enemy->attack();
        EXPECT_EQ(effects(file(c.attackSound)), attacks + 1);
        // Counted just before the kill, because kinds that share a death sound add to the same
        // file's count.
        const int deaths = effects(file(c.deathSound));
        enemy->setCriticalDamage();
        EXPECT_EQ(effects(file(c.deathSound)), deaths + 1);
    }
}

// The fallen body of every kind lies on the road, upright or animal, whatever the skin's girth:
// its lowest drawn pixel within a few points of the line its feet stood on, neither sunk below
// it nor floating.
TEST_F(CharacterTest, EveryCorpseLiesOnTheRoad) {
    const float scale = level->getBackground()->roadScale * 0.9f;
    for (const char* name : {"zombie", "fat", "dog", "cat", "zombie2", "zombie4"}) {
        // Both ways of dying are tried, because a critical blow can play another death animation,
        // with its own final pose.
        for (bool critical : {false, true}) {
            SCOPED_TRACE(std::string(name) + (critical ? " (critical)" : ""));
            clearEnemies();
            TZEnemy* enemy = inReach(name);
            engine::RefPtr<TZEnemy> keep(enemy);
            if (critical) {
                enemy->setCriticalDamage();
            } else {
                enemy->setDamage(enemy->hp);
            }
            // The track is taken after the killing blow, so it is that of the death animation
            // whose time is followed below.
            const skeletal::TrackEntry* track = enemy->skeleton->getCurrent();
            ASSERT_NE(track, nullptr);
            // The last frame before the death event takes the body away.
            harness().stepUntil([&] { return track->getTime() > 0.95f; }, 120);
            ASSERT_TRUE(enemy->getParent()) << "still lying there";
            const skeletal::Skeleton& pose = *enemy->skeleton->getSkeleton();
            // Takes every slot, since any part of the body may be the lowest in the final pose;
            // pictures() skips slots that have nothing to draw.
            std::vector<int> all;
            for (size_t i = 0; i < pose.getSlots().size(); ++i) all.push_back(static_cast<int>(i));
            // Mirroring and sideways shift are left out because neither changes a height. Adding
            // the skeleton's own y turns the result into a height above the enemy's node, where 0
            // is the road line.
            const float lowest = leveltest::lowestOpaque(leveltest::pictures(pose, all, false, 0)) +
                                 enemy->skeleton->getPositionY();
            EXPECT_GT(lowest, -3 * scale) << "sunk into the road";
            // With nothing drawn at all, lowestOpaque gives +infinity, so an invisible corpse
            // passes the check above but fails this one.
            EXPECT_LT(lowest, 3 * scale) << "floating above it";
        }
    }
}
