#pragma once

#include <string>
#include <vector>

#include "data/EnemyData.h"

// The enemy catalogue, read once from data/enemies.json.
//
// Records are never removed or reordered once loaded, so a pointer from getEnemyData stays
// valid for the life of the loader (the shared one lives until the process ends).
class TZEnemyDataLoader {
public:
    static constexpr const char* kFileName = "data/enemies.json";

    static TZEnemyDataLoader* shared();

    // A private catalogue; the game itself uses shared().
    TZEnemyDataLoader() = default;
    TZEnemyDataLoader(const TZEnemyDataLoader&) = delete;
    TZEnemyDataLoader& operator=(const TZEnemyDataLoader&) = delete;

    // Reads the file when the catalogue is empty; a catalogue that holds a record is kept, so
    // only the first successful call reads. A missing or damaged file leaves it empty (one log
    // line) and a later call tries again.
    void load();

    // Same as load, from JSON text instead of the file. Returns false when the text is not a
    // JSON object; name says what to call the source in log lines.
    bool loadFromText(const std::string& json, const char* name = kFileName);

    // The first record whose name matches exactly (case-sensitive), or null.
    const EnemyData* getEnemyData(const std::string& name) const;

    const std::vector<EnemyData>& getEnemies() const { return _enemies; }

private:
    std::vector<EnemyData> _enemies;
};
