#pragma once

// The rules of a fight, as functions over its state (TZFightState.h): who touches whom, who
// holds the hero back, whom a blow reaches and what it earns, what a pickup gives, how the road
// is walked, when an enemy comes on and when the road ends. None of them touches a node, a sound
// or the HUD: TZLevel calls them and then has the characters act (animations, sounds, blood) and
// the HUD follow. `scale` is the game's global scale (TZAppSettings::scale), which multiplies
// every hit area.
//
// Random numbers come in as arguments (a draw of lrand48), so a rule gives the same answer to a
// test as to the game.

#include "level/TZFightState.h"

namespace fightrules {

// Rage needed for the jump attack (more than this), and what it costs.
constexpr int kJumpThreshold = 64;
constexpr int kJumpCost = 65;
// The gauge shows points / kSuperModeFull, and takes no award once it is full.
constexpr int kSuperModeFull = 190;
constexpr int kPowerAttackPoints = 12;
// Landed blows after which the next punch or kick can be a power attack (more than this).
constexpr int kBlowsBeforePower = 2;
// The hero walks left no further than this share of the width; drops lie no further left.
constexpr float kHeroLeftEdge = 0.05f;
constexpr float kDropLeftEdge = 0.1f;

// ---- contacts and blocks ----

// Whether two bodies stand within the sum of their hit areas. Only x counts.
bool inReach(float ax, float aWidth, float bx, float bWidth, float scale);
// False without a hero, for a dead enemy and for a pickup already taken.
bool heroTouches(const TZFightState& fight, const TZEnemyFighter& enemy, float scale);
bool heroTouches(const TZFightState& fight, const TZPickup& pickup, float scale);
// A living enemy in contact that faces against the way the hero walks holds him back.
bool blocksHero(const TZFightState& fight, const TZEnemyFighter& enemy, TZFighter::Direction way,
                float scale);
bool heroBlockedTowards(const TZFightState& fight, TZFighter::Direction way, float scale);

// What a living enemy does on this frame, decided in spawn order, each after the one before
// has acted (a stopped hero is stopped for the next one).
struct EnemyTurn {
    enum Action { Nothing, Stop, Attack, WalkOn };
    // A walking hero cannot pass an enemy that faces him, except on his way off the road.
    bool stopsHero = false;
    Action action = Nothing;
};
EnemyTurn enemyTurn(const TZFightState& fight, const TZEnemyFighter& enemy, float scale);

// ---- blows ----

enum class Blow { Punch, Kick, PowerPunch, PowerKick };
// The first enemy in spawn order the hero's blow reaches: in contact, facing the hero and, for
// punches, standing. Null when there is none.
TZEnemyFighter* blowTarget(const TZFightState& fight, Blow blow, float scale);
// Whether a press of punch (Blow::Punch) or kick (Blow::Kick) starts the power form: after more
// than two landed blows, with a standing enemy in reach for the punch and one that does not
// stand for the kick.
bool powerBlowReady(const TZFightState& fight, Blow press, float scale);
// A punch or kick has landed on `enemy` (its damage already taken): the combo grows and a kill
// earns the enemy's rage. True when the gauge changed.
bool plainBlowLanded(TZFightState& fight, const TZEnemyFighter& enemy);
// A power blow has killed `enemy`: its own points and the kill's. True when the gauge changed.
bool powerBlowLanded(TZFightState& fight, const TZEnemyFighter& enemy);
// An enemy's blow reaches the hero: the combo is broken, whether or not the hero takes it.
void enemyBlowLands(TZFightState& fight);
// Whether the hero takes a blow at all: not while he attacks, recoils or is dead.
bool heroTakesBlows(const TZFighter& hero);
// What an enemy's blow takes off: from minDamage + 1 to minDamage + the whole part of its
// range, by a non-negative random draw.
float enemyBlowDamage(const TZEnemyFighter& enemy, long draw);
// Takes damage off; true when that leaves the fighter without hit points.
bool takeDamage(TZFighter& fighter, float damage);

// ---- rage ----

// Tested before adding, so the gauge may pass kSuperModeFull by one award. True when added.
bool addRage(TZFightState& fight, int points);
// Whether a jump may start now: a living, idle hero and more than kJumpThreshold points.
bool mayJump(const TZFightState& fight);
void spendJump(TZFightState& fight);

// ---- pickups ----

// Heals up to maxHp.
void heal(TZFighter& fighter, int amount);
// Takes a pickup the hero touches: a coin counts to the run, health heals the hero. Nothing
// once the level is over or the hero is dead (the coins are settled then), nor for a type that
// gives nothing. Returns the type taken, or None; the caller marks the pickup taken.
TZPickup::Type takePickup(TZFightState& fight, const TZPickup& pickup);
// Where an enemy that fell at `enemyX` leaves its drop: never left of where the hero can walk.
float dropX(float enemyX, float visibleWidth);

// ---- the road ----

// How the hero walks on this frame, on a screen visibleWidth wide.
enum class HeroStep {
    Stand,         // not walking, or dead
    Scroll,        // walking right past the middle: he stays, the world moves
    Right,         // walking right on the screen
    RightAndDone,  // walking right after the finish: the level is complete from this frame
    Left,          // walking left on the screen
    StopAtEdge,    // walking left at the edge: he stops
};
HeroStep heroStep(const TZFightState& fight, float visibleWidth);
// After the finish the controls are ignored, so a hero stopped there (by an enemy that reached
// him on that frame) walks on by himself.
bool walksOffByHimself(const TZFightState& fight);
// Where an enemy stands after this frame's walk, moving `ownStep` by itself; on a scrolling
// frame the world carries it left by `heroStep` as well, except a living enemy that stands
// facing left, which holds its place on the screen.
float enemyXAfterStep(const TZEnemyFighter& enemy, float ownStep, bool scrolling, float heroStep);

enum class RoadEvent { Nothing, Finish, Spawn };
// The world scrolled under the hero for `dt` seconds at `heroSpeed` points a frame: the distance
// grows, and reaching the length ends the road; else an entry whose distance is reached is due
// (one a frame, in catalogue order). Entries past the length never come: the road stops
// scrolling at the finish.
RoadEvent passDistance(TZFightState& fight, float heroSpeed, float dt);
// The entry due next, counted as taken.
const TZLevelInfo::EnemyInfo& takeNextEntry(TZFightState& fight);

}  // namespace fightrules
