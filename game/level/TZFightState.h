#pragma once

// What a fight is, apart from how it is drawn: the numbers of everyone in it, how far the road
// has been walked, what comes on next, and the counters the rules keep (the combo, the rage, the
// run's coins). The rules that change it are functions in TZFightRules.h.
//
// The fighters' numbers are plain structs that the character and pickup nodes derive from, so a
// node and its numbers are one object and the nodes keep the names the rest of the game reads
// (enemy->hp, hero->isAlive). The state lists them, in the order they came on; it owns none of
// them. In a level the node tree owns the characters and pickups and the level keeps these lists
// in step with its own (TZLevel::spawnEnemy, removeEnemy, addEnemyBonus, removeBonus). A test
// builds the same structs on its own and runs the rules on them without a scene.

#include <cstddef>
#include <vector>

#include "data/TZLevelInfo.h"

// What the rules know of anyone who walks and fights.
struct TZFighter {
    enum State { Idle = 0, Attack = 2, Dead = 3, Hit = 4 };
    enum Direction { Left = 0, Right = 1 };

    State currentState = Idle;
    bool isMoving = false;
    Direction direction = Right;  // the way it faces, and walks when it walks
    float speed = 0;              // the catalogue's speed; TZCharacter::getSpeed scales it
    float hp = 0;
    float maxHp = 0;
    // The only test of life: a dead fighter's currentState may read Idle.
    bool isAlive = true;
    float hitAreaWidth = 0;
    // Where it stands along the road, in the level's points. Only x counts for contact. A node
    // keeps it equal to its own x (TZCharacter::setPosition).
    float x = 0;
};

// What a fallen enemy leaves on the road.
struct TZPickup {
    // The level catalogue's per-enemy drop uses these numbers.
    enum Type { None = 0, Coin = 1, Health = 2 };

    Type type = None;
    int value = 0;
    float hitAreaWidth = 20.0f;
    bool isPickedUp = false;
    float x = 0;  // as TZFighter::x, kept by TZEnemyBonus::setPosition
};

// TZFighter is a virtual base so that an enemy node, which is a character (a fighter) and an
// enemy fighter, holds one set of the common numbers.
struct TZEnemyFighter : virtual TZFighter {
    int positionsType = 0;  // 0 stands, 1 does not (punches miss it)
    float minDamage = 0;
    float damageRandomRange = 0;
    TZPickup::Type bonusType = TZPickup::None;  // dropped on its death
    int superModePoints = 0;                    // the rage its kill earns
};

struct TZFightState {
    // Null until the hero comes on (the level's first second is its start screen).
    TZFighter* hero = nullptr;
    // In spawn order: the rules pick the first that qualifies.
    std::vector<TZEnemyFighter*> enemies;
    // In the order they were dropped.
    std::vector<TZPickup*> pickups;

    // The road: distance grows with the hero's walk while the world scrolls, in the catalogue's
    // units; an entry comes on when distance reaches its own.
    float distance = 0;
    float levelLength = 0;
    std::vector<TZLevelInfo::EnemyInfo> enemyEntries;
    size_t nextEntry = 0;  // position in enemyEntries
    // The end of the road: from here the hero walks off to the right by himself and the
    // controls but pause are ignored.
    bool finishReached = false;
    // Set once the hero has walked off after the finish: the run's coins are settled.
    bool levelCompleted = false;
    // The controls and the frame loop do nothing while set (a cover holds the level).
    bool paused = false;

    // Punches and kicks landed since the hero was last struck or last made a power attack.
    int hitCount = 0;
    // The rage gauge: filled by power attacks and kills, spent by the jump attack.
    int superModePoints = 0;
    // Seconds the fight has run, pauses and covers left out: what a win's rating counts.
    float playSeconds = 0;
    // Coins taken in this run of the level; the store credits them as they come.
    int coins = 0;
};
