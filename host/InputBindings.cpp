/*
 * Keeps a list of keys for each action and answers whether a key event belongs to one. load reads
 * the player's file and hands its text to fromText, which starts from the defaults and replaces
 * them action by action. Bad input never fails the caller: it is logged and the defaults stand in.
 * The tables here are indexed by Action, so their order must follow the enum.
 */
#include "InputBindings.h"

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/io/DurableFile.h"

using engine::Key;

namespace host {

namespace {

// These strings are also the names looked up in the player's file, so renaming one makes existing
// files lose that entry. A missing row would be a null pointer, which the comparison in fromText
// cannot take.
const char* const kActionNames[InputBindings::ActionCount] = {
    "walk_left", "walk_right", "punch",     "kick",       "rage",        "pause",
    "menu_up",   "menu_down",  "menu_left", "menu_right", "menu_select",
};

// Used for the built-in names only, hence the unchecked result; fromText checks the names a player
// wrote.
InputBindings::Binding keyOf(const char* name) {
    InputBindings::Binding b{Key::Unknown, 0};
    engine::keyFromName(name, b.key, b.character);
    return b;
}

}  // namespace

const char* InputBindings::actionName(Action action) {
    return action >= 0 && action < ActionCount ? kActionNames[action] : "";
}

InputBindings InputBindings::defaults() {
    // One row per action, in enum order. Pad A is both kick and menu select, and Space both rage
    // and menu select; such sharing is fine between a level action and a menu action.
    static const std::vector<const char*> kDefaults[ActionCount] = {
        {"Left", "A", "Pad Left", "Pad Stick Left"},
        {"Right", "D", "Pad Right", "Pad Stick Right"},
        {"J", "Pad X"},
        {"K", "Pad A"},
        {"Space", "Pad Right Shoulder", "Pad Left Shoulder"},
        {"Escape", "Pad Start"},
        {"Up", "W", "Pad Up", "Pad Stick Up"},
        {"Down", "S", "Pad Down", "Pad Stick Down"},
        {"Left", "A", "Pad Left", "Pad Stick Left"},
        {"Right", "D", "Pad Right", "Pad Stick Right"},
        {"Enter", "Space", "Pad A"},
    };
    InputBindings b;
    for (int a = 0; a < ActionCount; ++a) {
        for (const char* name : kDefaults[a]) b._keys[a].push_back(keyOf(name));
    }
    return b;
}

InputBindings InputBindings::fromText(const std::string& text, const std::string& source) {
    // Actions the file does not mention keep these keys.
    InputBindings b = defaults();
    engine::Value root;
    if (!engine::parseJson(text, root) || root.getType() != engine::Value::Type::MAP) {
        engine::log("controls: %s is not a JSON object of actions; the default controls apply",
                    source.c_str());
        return b;
    }
    for (const auto& entry : root.asValueMap()) {
        int action = 0;
        while (action < ActionCount && entry.first != kActionNames[action]) ++action;
        if (action == ActionCount) {
            engine::log("controls: %s names no action \"%s\"; it is left out", source.c_str(),
                        entry.first.c_str());
            continue;
        }
        // Gathered apart from b, so one bad name drops the whole list: ["J", "Nonsense"] leaves
        // the action's defaults untouched rather than half replaced. An empty list is accepted and
        // leaves the action without keys.
        std::vector<Binding> keys;
        bool good = entry.second.getType() == engine::Value::Type::VECTOR;
        if (good) {
            for (const engine::Value& v : entry.second.asValueVector()) {
                Binding k{Key::Unknown, 0};
                if (v.getType() != engine::Value::Type::STRING ||
                    !engine::keyFromName(v.asString(), k.key, k.character)) {
                    good = false;
                    break;
                }
                keys.push_back(k);
            }
        }
        if (!good) {
            engine::log("controls: %s: \"%s\" is not a list of key names; its default keys apply",
                        source.c_str(), entry.first.c_str());
            continue;
        }
        // Replaces the defaults instead of adding to them: a punch list of just "L" gives up both
        // J and Pad X.
        b._keys[action] = std::move(keys);
    }
    // Runs after all entries are in, since a new key may clash with another action's default:
    // punch set to "K" meets kick's own K.
    b.reportSharedKeys(source);
    return b;
}

// Only logs; a shared key stays in both lists, and triggers says yes for either action.
void InputBindings::reportSharedKeys(const std::string& source) const {
    // The level's actions and the menus' are heard at different times and share keys on
    // purpose; within a group the controls act on the first action a key is given to.
    const Action groups[][2] = {{WalkLeft, Pause}, {MenuUp, MenuSelect}};
    auto same = [](const Binding& x, const Binding& y) {
        // The character matters only for Key::Character; other keys are equal by key alone.
        return x.key == y.key && (x.key != Key::Character || x.character == y.character);
    };
    for (const auto& group : groups) {
        for (int later = group[0]; later <= group[1]; ++later) {
            for (size_t i = 0; i < _keys[later].size(); ++i) {
                const Binding& k = _keys[later][i];
                bool seenHere = false;  // listed twice for one action: one report
                for (size_t j = 0; j < i && !seenHere; ++j) seenHere = same(_keys[later][j], k);
                if (seenHere) continue;
                // Looks only at earlier actions, so each pair is met once. With K on punch and
                // kick, the report comes when later is kick and first is punch.
                for (int first = group[0]; first < later; ++first) {
                    bool shared = false;
                    for (const Binding& other : _keys[first]) shared = shared || same(other, k);
                    if (!shared) continue;
                    engine::log(
                        "controls: %s: \"%s\" is given to both \"%s\" and \"%s\"; \"%s\" keeps it",
                        source.c_str(), engine::keyName(k.key, k.character).c_str(),
                        kActionNames[first], kActionNames[later], kActionNames[first]);
                    // One report per key, naming the earliest action that holds it.
                    break;
                }
            }
        }
    }
}

InputBindings InputBindings::load(const std::string& folder) {
    std::string path = folder;
    // "saves" and "saves/" lead to the same path, and an empty folder leaves the bare file name.
    if (!path.empty() && path.back() != '/') path += '/';
    path += kFileName;
    std::string text;
    std::string why;
    switch (engine::readSmallFile(path, text, &why)) {
        // Having no file is the ordinary case, so it is not logged.
        case engine::SmallFile::Missing:
            return defaults();
        case engine::SmallFile::Oversized:
        case engine::SmallFile::Unreadable:
            engine::log("controls: cannot read %s (%s); the default controls apply", path.c_str(),
                        why.c_str());
            return defaults();
        case engine::SmallFile::Read:
            break;
    }
    return fromText(text, path);
}

bool InputBindings::triggers(Action action, const engine::KeyEvent& key) const {
    // Guards the array index against values cast from plain integers.
    if (action < 0 || action >= ActionCount) return false;
    for (const Binding& b : _keys[action]) {
        if (b.matches(key)) return true;
    }
    return false;
}

}  // namespace host
