/*
 * Reads the enemy catalogue from JSON into a vector of EnemyData and looks records up by name.
 * load finds the file and passes its text to loadFromText, which converts each object and appends
 * it. Both do nothing once a record is held, so the vector grows in a single pass and pointers
 * handed out by getEnemyData are not moved by a later load.
 */
#include "data/TZEnemyDataLoader.h"

#include <utility>

#include "data/TZDataText.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

TZEnemyDataLoader* TZEnemyDataLoader::shared() {
    static TZEnemyDataLoader* instance = new TZEnemyDataLoader();
    return instance;
}

void TZEnemyDataLoader::load() {
    if (!_enemies.empty()) return;
    auto* files = engine::FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(kFileName);
    if (path.empty()) {
        engine::log("enemy catalogue: %s not found", kFileName);
        return;
    }
    loadFromText(files->getStringFromFile(path));
}

bool TZEnemyDataLoader::loadFromText(const std::string& json, const char* name) {
    // Repeated here because this method can be called without load. Once a record is held, the new
    // text is not even parsed and the result is true.
    if (!_enemies.empty()) return true;
    engine::Value root;
    if (!engine::parseJson(json, root) || root.getType() != engine::Value::Type::MAP) {
        engine::log("enemy catalogue: %s is not a JSON object", name);
        return false;
    }
    const engine::ValueMap& top = root.asValueMap();
    auto list = top.find("enemies");
    // True only means that the text was an object. The catalogue can still be empty afterwards, in
    // which case the next call reads again.
    if (list == top.end() || list->second.getType() != engine::Value::Type::VECTOR) return true;

    int skipped = 0;
    for (const engine::Value& entry : list->second.asValueVector()) {
        if (entry.getType() != engine::Value::Type::MAP) {
            ++skipped;
            continue;
        }
        const engine::ValueMap& e = entry.asValueMap();
        EnemyData data;
        data.name = TZDataText::text(e, "name");
        // Any text other than exactly "standing", including a missing key, gives 1.
        data.positionsType = TZDataText::text(e, "positionsType") == "standing" ? 0 : 1;
        data.speed = TZDataText::toFloat(TZDataText::text(e, "speed"));
        data.hp = TZDataText::toFloat(TZDataText::text(e, "hp"));
        data.minDamage = TZDataText::toFloat(TZDataText::text(e, "minDamage"));
        // The file's key has always been spelt this way; the correct spelling is not read.
        data.damageRandomRange = TZDataText::toFloat(TZDataText::text(e, "damagRandomeRange"));
        data.hitAreaWidth = TZDataText::toFloat(TZDataText::text(e, "hitAreaWidth"));
        data.superModePoints = TZDataText::toInt(TZDataText::text(e, "superModePoints"));
        // The damage draw needs at least one whole number to pick from.
        if (!(data.damageRandomRange >= 1.0f)) {
            engine::log("enemy catalogue: \"%s\" has a damage spread below 1; using 1",
                        data.name.c_str());
            // A missing or unreadable spread arrives here as 0 and becomes 1, as does 0.5; 1.5 is
            // kept as it is.
            data.damageRandomRange = 1.0f;
        }
        _enemies.push_back(std::move(data));
    }
    if (skipped > 0) {
        engine::log("enemy catalogue: skipped %d entries of \"enemies\" that are not objects",
                    skipped);
    }
    return true;
}

const EnemyData* TZEnemyDataLoader::getEnemyData(const std::string& name) const {
    // A linear search in file order: when two records share a name, the later one is never
    // returned.
    for (const EnemyData& data : _enemies) {
        if (data.name == name) return &data;
    }
    return nullptr;
}
