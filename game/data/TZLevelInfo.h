#pragma once

#include <string>
#include <vector>

// One level of the level catalogue: a plain value, copied freely. A level is addressed by its
// 0-based position in the catalogue vector.
struct TZLevelInfo {
    struct EnemyInfo {
        std::string name;    // a name of the enemy catalogue
        int direction = 0;   // TZCharacter::Direction: 1 enters from the left walking right
        float distance = 0;  // travelled distance at which the enemy enters
        int bonus = 0;       // TZEnemyBonus::Type dropped on death
    };

    struct BgAssetInfo {
        std::string texturePath;
        int isAnimation = 0;  // never placed by the background when set
        float anchorX = 0;
        float anchorY = 0;
    };

    int length = 0;
    std::vector<EnemyInfo> enemies;
    // Element 0 is the backdrop, element 1 the road, then the zone's elements; the three
    // index lists below point into this vector.
    std::vector<BgAssetInfo> bgAssets;
    std::vector<int> fgElements;
    std::vector<int> closeBgElements;
    std::vector<int> farBgElements;
    int zoneId = 0;
};
