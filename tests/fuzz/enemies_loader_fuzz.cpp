// Feeds arbitrary bytes to the enemy catalogue loader; whatever it accepts must leave a damage
// spread the enemies can draw from, and lookups must find the first record of a name.
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/TZEnemyDataLoader.h"
#include "engine/base/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogSink([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TZEnemyDataLoader loader;
    loader.loadFromText(std::string(reinterpret_cast<const char*>(data), size), "fuzz");
    for (const EnemyData& enemy : loader.getEnemies()) {
        if (!(enemy.damageRandomRange >= 1.0f)) __builtin_trap();
        if (enemy.positionsType != 0 && enemy.positionsType != 1) __builtin_trap();
        const EnemyData* found = loader.getEnemyData(enemy.name);
        if (!found || found->name != enemy.name || found > &enemy) __builtin_trap();
    }
    return 0;
}
