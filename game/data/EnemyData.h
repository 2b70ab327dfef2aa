#pragma once

#include <string>

// The fighting figures of one enemy type, as the enemy catalogue holds them. An enemy copies
// these when it is created.
struct EnemyData {
    std::string name;
    // 0 for a "standing" enemy (it recoils when hit and has a walking sound), 1 otherwise.
    int positionsType = 1;
    float speed = 0;
    float hp = 0;
    float minDamage = 0;
    // An attack deals minDamage plus a whole number from 1 to the integer part of this; the
    // catalogue never holds a value below 1.
    float damageRandomRange = 1;
    float hitAreaWidth = 0;
    int superModePoints = 0;
};
