/*
 * Turns the JSON text of the level catalogue into TZLevelInfo records and appends them to the
 * caller's vector. loadInto finds and reads the file, then hands the text to loadFromText, which
 * first collects the zones and then builds one record per level object, filling its background
 * from the zones whose id matches. Entries that are not objects are skipped and counted for one
 * closing log line, while a level with implausible values is kept and reported. The parsed tree
 * has to outlive the whole pass, because zones are held as pointers into it.
 */
#include "data/TLLevelLoader.h"

#include <utility>

#include "data/TZDataText.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

// A missing key and a value of another type both give null, so a damaged list is treated like an
// absent one. The pointer refers into map and is valid only as long as the parsed tree.
const ValueVector* arrayAt(const ValueMap& map, const char* key) {
    auto it = map.find(key);
    if (it == map.end() || it->second.getType() != Value::Type::VECTOR) return nullptr;
    return &it->second.asValueVector();
}

// Borrows its map from the root value local to loadFromText, so a Zone must not be kept after that
// call returns.
struct Zone {
    std::string id;
    const ValueMap* map;
};

std::string texturePath(const std::string& zone, const std::string& name) {
    std::string path;
    // 16 is the length of "textures/levels/" and 4 that of ".png": zone "2" with name "bg"
    // reserves 16 + 1 + 1 + 2 + 4 = 24 characters, exactly what the result needs.
    path.reserve(16 + zone.size() + 1 + name.size() + 4);
    path += "textures/levels/";
    path += zone;
    path += '/';
    path += name;
    path += ".png";
    return path;
}

// Appends the elements of one list of a zone to the level and their indexes to indexes.
void addElements(const ValueMap& zone, const char* key, const std::string& zoneDir,
                 TZLevelInfo& level, std::vector<int>& indexes, int& skipped) {
    const ValueVector* elements = arrayAt(zone, key);
    if (!elements) return;
    for (const Value& entry : *elements) {
        if (entry.getType() != Value::Type::MAP) {
            ++skipped;
            continue;
        }
        const ValueMap& e = entry.asValueMap();
        TZLevelInfo::BgAssetInfo asset;
        asset.texturePath = texturePath(zoneDir, TZDataText::text(e, "name"));
        asset.isAnimation = TZDataText::text(e, "type") == "animation" ? 1 : 0;
        const std::string anchorX = TZDataText::text(e, "anchorX");
        if (!anchorX.empty()) asset.anchorX = TZDataText::toFloat(anchorX);
        const std::string anchorY = TZDataText::text(e, "anchorY");
        if (!anchorY.empty()) asset.anchorY = TZDataText::toFloat(anchorY);
        level.bgAssets.push_back(std::move(asset));
        // Taken after the push, so it is the new element's own position. The backdrop and the road
        // are already in place, so the first zone element gets 2; inserting or reordering bgAssets
        // later would break these indexes.
        indexes.push_back(static_cast<int>(level.bgAssets.size() - 1));
    }
}

// What makes a level unplayable, said in one line per level so that a hand-edited catalogue
// with a wrong value is found at once: the level still loads as the file says.
void reportUnplayable(const ValueMap& l, const TZLevelInfo& level, size_t number,
                      const char* name) {
    std::string problems;
    auto add = [&problems](const std::string& problem) {
        problems += problems.empty() ? "" : "; ";
        problems += problem;
    };
    // The type tests come first because a missing or non-string length also leaves level.length at
    // 0 and would otherwise be reported as not positive. A text without a leading number, such as
    // "long", does read as 0 and ends up in that branch.
    auto it = l.find("length");
    if (it == l.end()) {
        add("length is missing");
    } else if (it->second.getType() != Value::Type::STRING) {
        add("length is not a JSON string");
    } else if (level.length <= 0) {
        add("length \"" + it->second.asString() + "\" is not positive");
    } else if (level.length > TLLevelLoader::kMaxPlausibleLength) {
        add("length \"" + it->second.asString() + "\" is more than " +
            std::to_string(TLLevelLoader::kMaxPlausibleLength));
    }
    if (level.enemies.empty()) add("enemies: none listed");
    if (!problems.empty()) {
        engine::log("level catalogue: level %zu of %s: %s", number, name, problems.c_str());
    }
}

}  // namespace

void TLLevelLoader::loadInto(std::vector<TZLevelInfo>& levels) {
    auto* files = engine::FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(kFileName);
    if (path.empty()) {
        engine::log("level catalogue: %s not found", kFileName);
        return;
    }
    loadFromText(files->getStringFromFile(path), levels);
}

bool TLLevelLoader::loadFromText(const std::string& json, std::vector<TZLevelInfo>& levels,
                                 const char* name) {
    Value root;
    if (!engine::parseJson(json, root) || root.getType() != Value::Type::MAP) {
        engine::log("level catalogue: %s is not a JSON object", name);
        return false;
    }
    const ValueMap& top = root.asValueMap();
    const ValueVector* levelList = arrayAt(top, "levels");
    // An object without a usable level list counts as readable: the result is true and nothing is
    // appended.
    if (!levelList || levelList->empty()) return true;

    int skipped = 0;
    std::vector<Zone> zones;
    if (const ValueVector* zoneList = arrayAt(top, "zones")) {
        zones.reserve(zoneList->size());
        for (const Value& entry : *zoneList) {
            if (entry.getType() != Value::Type::MAP) {
                ++skipped;
                continue;
            }
            zones.push_back({TZDataText::text(entry.asValueMap(), "id"), &entry.asValueMap()});
        }
    }

    size_t number = 0;
    for (const Value& entry : *levelList) {
        // Counts skipped entries too, so it gives the place in the file, not the index in levels.
        // If the first of three entries is not an object, the third is reported as level 3 but
        // lands at index 1 of a vector that started empty.
        ++number;
        if (entry.getType() != Value::Type::MAP) {
            ++skipped;
            continue;
        }
        const ValueMap& l = entry.asValueMap();
        TZLevelInfo level;
        const std::string zoneText = TZDataText::text(l, "zoneId");
        level.zoneId = TZDataText::toInt(zoneText);
        level.length = TZDataText::toInt(TZDataText::text(l, "length"));

        if (const ValueVector* enemies = arrayAt(l, "enemies")) {
            level.enemies.reserve(enemies->size());
            for (const Value& enemyEntry : *enemies) {
                if (enemyEntry.getType() != Value::Type::MAP) {
                    ++skipped;
                    continue;
                }
                const ValueMap& e = enemyEntry.asValueMap();
                TZLevelInfo::EnemyInfo enemy;
                enemy.name = TZDataText::text(e, "name");
                // Compared as text: only exactly "1" gives 1, while "1.0" or " 1" gives 0.
                enemy.direction = TZDataText::text(e, "scale") == "1" ? 1 : 0;
                enemy.distance = TZDataText::toFloat(TZDataText::text(e, "distance"));
                enemy.bonus = TZDataText::toInt(TZDataText::text(e, "bonus"));
                level.enemies.push_back(std::move(enemy));
            }
        }

        // Folder names use the number, so " 2" and "2" share textures/levels/2.
        const std::string zoneDir = std::to_string(level.zoneId);
        // These two must be pushed before any zone element, since the backdrop and the road are
        // addressed by the fixed positions 0 and 1.
        level.bgAssets.push_back({texturePath(zoneDir, "bg"), 0, 0, 0});
        level.bgAssets.push_back({texturePath(zoneDir, "road"), 0, 0, 0});
        // Ids are compared as raw text, so a level with " 2" does not match zone "2" even though
        // both use the same folder. There is no break: zones that share an id all add their
        // elements, in file order.
        for (const Zone& zone : zones) {
            if (zone.id != zoneText) continue;
            addElements(*zone.map, "fg_elements", zoneDir, level, level.fgElements, skipped);
            addElements(*zone.map, "closebg_elements", zoneDir, level, level.closeBgElements,
                        skipped);
            addElements(*zone.map, "farbg_elements", zoneDir, level, level.farBgElements, skipped);
        }
        // Has to run before the move below, which leaves level without its enemies.
        reportUnplayable(l, level, number, name);
        levels.push_back(std::move(level));
    }
    if (skipped > 0) {
        engine::log("level catalogue: skipped %d entries of %s that are not objects", skipped,
                    name);
    }
    return true;
}

std::vector<TZLevelInfo>& TLLevelLoader::sharedLevels() {
    // Allocated once and never deleted, so references to the vector stay usable during shutdown,
    // whatever the order in which statics are destroyed.
    static std::vector<TZLevelInfo>* levels = new std::vector<TZLevelInfo>();
    return *levels;
}
