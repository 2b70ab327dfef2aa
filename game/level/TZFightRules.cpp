/*
 * Answers the questions of a fight from plain numbers: contact along x decides the enemies' turns,
 * whom a blow reaches and who holds the hero back, while combo, rage, coins and distance are kept
 * in the TZFightState passed in. Functions taking it const only decide; the others record what has
 * happened. Order matters for a blow: the target is picked, its damage and death are applied, and
 * only then is the blow counted, because a kill is read from isAlive.
 */
#include "level/TZFightRules.h"

#include <algorithm>
#include <cmath>

namespace fightrules {

namespace {

// The first enemy in spawn order in contact that faces the hero and, unless any kind
// qualifies, has the given positionsType.
TZEnemyFighter* firstInReach(const TZFightState& fight, int positionsType, bool anyPosition,
                             bool mustBeAlive, float scale) {
    if (!fight.hero) return nullptr;
    for (TZEnemyFighter* enemy : fight.enemies) {
        if (mustBeAlive && !enemy->isAlive) continue;
        // The contact test turns dead enemies away itself, so a body on the road cannot absorb a
        // blow even when mustBeAlive is false.
        if (!heroTouches(fight, *enemy, scale)) continue;
        if (enemy->direction == fight.hero->direction) continue;
        if (!anyPosition && enemy->positionsType != positionsType) continue;
        return enemy;
    }
    return nullptr;
}

bool killEarns(TZFightState& fight, const TZEnemyFighter& enemy) {
    // The order of the test keeps a living enemy's points out of the gauge. A kill with the gauge
    // already full also gives false.
    return !enemy.isAlive && addRage(fight, enemy.superModePoints);
}

}  // namespace

// ---- contacts and blocks ----

bool inReach(float ax, float aWidth, float bx, float bWidth, float scale) {
    const float dx = bx - ax;
    // Widths 40 and 60 at scale 0.5 give a reach of 50: bodies at 100 and 150 touch, at 100 and
    // 151 they do not.
    const float reach = bWidth * scale + aWidth * scale;
    return std::fabs(dx) <= std::fabs(reach);
}

bool heroTouches(const TZFightState& fight, const TZEnemyFighter& enemy, float scale) {
    if (!fight.hero || !enemy.isAlive) return false;
    return inReach(fight.hero->x, fight.hero->hitAreaWidth, enemy.x, enemy.hitAreaWidth, scale);
}

bool heroTouches(const TZFightState& fight, const TZPickup& pickup, float scale) {
    if (!fight.hero || pickup.isPickedUp) return false;
    return inReach(fight.hero->x, fight.hero->hitAreaWidth, pickup.x, pickup.hitAreaWidth, scale);
}

bool blocksHero(const TZFightState& fight, const TZEnemyFighter& enemy, TZFighter::Direction way,
                float scale) {
    return enemy.direction != way && heroTouches(fight, enemy, scale);
}

bool heroBlockedTowards(const TZFightState& fight, TZFighter::Direction way, float scale) {
    for (const TZEnemyFighter* enemy : fight.enemies) {
        if (blocksHero(fight, *enemy, way, scale)) return true;
    }
    return false;
}

EnemyTurn enemyTurn(const TZFightState& fight, const TZEnemyFighter& enemy, float scale) {
    EnemyTurn turn;
    if (!enemy.isAlive || !fight.hero) return turn;
    const TZFighter& hero = *fight.hero;
    if (heroTouches(fight, enemy, scale)) {
        // Set independently of the action, so one turn can halt both the hero and the enemy that
        // walked into him.
        turn.stopsHero = hero.isMoving && !fight.finishReached &&
                         blocksHero(fight, enemy, hero.direction, scale);
        if (enemy.isMoving) {
            // Arriving uses up the turn; the attack can come only on a later one, when the enemy
            // is found standing and idle.
            turn.action = EnemyTurn::Stop;
        } else if (enemy.currentState == TZFighter::Idle && hero.isAlive) {
            turn.action = EnemyTurn::Attack;
        }
    } else if (!enemy.isMoving && enemy.currentState == TZFighter::Idle) {
        turn.action = EnemyTurn::WalkOn;
    }
    return turn;
}

// ---- blows ----

TZEnemyFighter* blowTarget(const TZFightState& fight, Blow blow, float scale) {
    switch (blow) {
        case Blow::Punch:
            return firstInReach(fight, 0, false, false, scale);
        case Blow::Kick:
            return firstInReach(fight, 0, true, false, scale);
        case Blow::PowerPunch:
            return firstInReach(fight, 0, false, true, scale);
        case Blow::PowerKick:
            return firstInReach(fight, 0, true, true, scale);
    }
    return nullptr;
}

bool powerBlowReady(const TZFightState& fight, Blow press, float scale) {
    if (fight.hitCount <= kBlowsBeforePower) return false;
    // Stricter than blowTarget, where a kick takes any positionsType: here a kick needs an enemy
    // of type 1, so beside a standing one it stays plain.
    const int positionsType = press == Blow::Kick || press == Blow::PowerKick ? 1 : 0;
    return firstInReach(fight, positionsType, false, false, scale) != nullptr;
}

bool plainBlowLanded(TZFightState& fight, const TZEnemyFighter& enemy) {
    fight.hitCount += 1;
    return killEarns(fight, enemy);
}

bool powerBlowLanded(TZFightState& fight, const TZEnemyFighter& enemy) {
    const bool own = addRage(fight, kPowerAttackPoints);
    // Kept as its own statement: written straight into the || below, it would be skipped whenever
    // the first award succeeded, and the kill's points lost. From 185, the blow's 12 make 197 and
    // the kill then adds nothing.
    const bool kill = killEarns(fight, enemy);
    return own || kill;
}

void enemyBlowLands(TZFightState& fight) {
    fight.hitCount = 0;
}

bool heroTakesBlows(const TZFighter& hero) {
    return hero.hp > 0 && hero.currentState != TZFighter::Attack &&
           hero.currentState != TZFighter::Hit;
}

float enemyBlowDamage(const TZEnemyFighter& enemy, long draw) {
    // The catalogue keeps the range at 1 or more; a bad record must not divide by zero.
    long w = static_cast<long>(enemy.damageRandomRange);
    if (w < 1) w = 1;
    // With minDamage 5 and a range of 3.7, w is 3 and the blow takes 6, 7 or 8.
    return enemy.minDamage + static_cast<float>(draw % w) + 1.0f;
}

bool takeDamage(TZFighter& fighter, float damage) {
    // May leave hp below zero, and isAlive is untouched: the caller has to act on a true result.
    fighter.hp -= damage;
    return fighter.hp <= 0;
}

// ---- rage ----

bool addRage(TZFightState& fight, int points) {
    if (fight.superModePoints >= kSuperModeFull) return false;
    fight.superModePoints += points;
    return true;
}

bool mayJump(const TZFightState& fight) {
    if (!fight.hero || !fight.hero->isAlive) return false;
    return fight.superModePoints > kJumpThreshold && fight.hero->currentState == TZFighter::Idle;
}

void spendJump(TZFightState& fight) {
    // Relies on mayJump having agreed: the least it accepts is 65 points, which leaves exactly 0.
    fight.superModePoints -= kJumpCost;
}

// ---- pickups ----

void heal(TZFighter& fighter, int amount) {
    fighter.hp += static_cast<float>(amount);
    if (fighter.hp > fighter.maxHp) fighter.hp = fighter.maxHp;
}

TZPickup::Type takePickup(TZFightState& fight, const TZPickup& pickup) {
    if (fight.levelCompleted || !fight.hero || !fight.hero->isAlive) return TZPickup::None;
    if (pickup.type == TZPickup::Coin) {
        fight.coins += pickup.value;
    } else if (pickup.type == TZPickup::Health) {
        heal(*fight.hero, pickup.value);
    } else {
        return TZPickup::None;
    }
    return pickup.type;
}

float dropX(float enemyX, float visibleWidth) {
    // An enemy that fell behind the hero may die off the left edge (the jump attack kills
    // everyone), where the hero can never walk. Ahead, the road scrolls whatever lies there
    // into reach.
    return std::max(enemyX, visibleWidth * kDropLeftEdge);
}

// ---- the road ----

HeroStep heroStep(const TZFightState& fight, float visibleWidth) {
    const TZFighter* hero = fight.hero;
    if (!hero || !hero->isAlive || !hero->isMoving) return HeroStep::Stand;
    if (hero->direction == TZFighter::Right) {
        if (!fight.finishReached && hero->x >= visibleWidth * 0.5f) return HeroStep::Scroll;
        // RightAndDone repeats on each walking frame until the caller sets levelCompleted; after
        // that the hero just walks right.
        return fight.finishReached && !fight.levelCompleted ? HeroStep::RightAndDone
                                                            : HeroStep::Right;
    }
    return hero->x >= visibleWidth * kHeroLeftEdge ? HeroStep::Left : HeroStep::StopAtEdge;
}

bool walksOffByHimself(const TZFightState& fight) {
    const TZFighter* hero = fight.hero;
    return fight.finishReached && !fight.levelCompleted && hero && hero->isAlive &&
           !hero->isMoving && hero->currentState == TZFighter::Idle;
}

float enemyXAfterStep(const TZEnemyFighter& enemy, float ownStep, bool scrolling, float heroStep) {
    float x = enemy.x;
    if (enemy.isMoving) {
        // Scrolling with ownStep 2 and heroStep 3, an enemy at 300 ends at 295 walking left and
        // 299 walking right; a dead one ends at 297.
        x += enemy.direction == TZFighter::Left ? -ownStep : ownStep;
        if (scrolling) x -= heroStep;
    } else if (scrolling && (enemy.direction == TZFighter::Right || !enemy.isAlive)) {
        x -= heroStep;
    }
    return x;
}

RoadEvent passDistance(TZFightState& fight, float heroSpeed, float dt) {
    fight.distance += heroSpeed * dt * 10.0f;
    // Tested before the entries, so an enemy due on the very step that reaches the finish does not
    // come on. The flag makes Finish a single event.
    if (!fight.finishReached && fight.distance >= fight.levelLength) {
        fight.finishReached = true;
        return RoadEvent::Finish;
    }
    if (fight.nextEntry < fight.enemyEntries.size() &&
        fight.distance >= fight.enemyEntries[fight.nextEntry].distance) {
        // The entry is only announced; until takeNextEntry advances nextEntry, the following calls
        // report the same one again.
        return RoadEvent::Spawn;
    }
    return RoadEvent::Nothing;
}

const TZLevelInfo::EnemyInfo& takeNextEntry(TZFightState& fight) {
    // Has no bounds check of its own, so call it only after Spawn. The result refers into
    // enemyEntries rather than being a copy.
    return fight.enemyEntries[fight.nextEntry++];
}

}  // namespace fightrules
