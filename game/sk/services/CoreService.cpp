/*
 * Keeps a string-to-string map in memory, backed by one JSON file that RecordFile reads and
 * writes. The file is read on first use, through loadIfNeeded, and a change to an entry rewrites
 * it whole. Rewards are entries of the same map; they are updated before their event goes out, so
 * a listener that calls isRewardGiven sees the new state.
 */
#include "sk/services/CoreService.h"

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "sk/services/RecordFile.h"

namespace sk {

namespace {

// Rewards share the storage with plain keys; the prefix keeps them apart, so reward "coins" lives
// under "sk.reward.coins".
const char* const kRewardPrefix = "sk.reward.";

void announce(const char* eventName, engine::ValueMap payload) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        eventName, engine::Value(std::move(payload)));
}

engine::ValueMap rewardPayload(const std::string& rewardId) {
    engine::ValueMap reward;
    reward["id"] = rewardId;
    engine::ValueMap payload;
    payload["reward"] = std::move(reward);
    return payload;
}

}  // namespace

CoreService& CoreService::shared() {
    static CoreService instance;
    return instance;
}

void CoreService::initialize(const std::string& customSecret) {
    _secret = customSecret;
    _initialized = true;
    loadIfNeeded();
}

void CoreService::reset() {
    _initialized = false;
    _secret.clear();
    _loaded = false;
    _storage.clear();
}

std::string CoreService::filePath() const {
    return RecordFile::pathFor(kFileName);
}

void CoreService::loadIfNeeded() const {
    if (_loaded) return;
    // Set before the read, so a missing or damaged file is tried once and not again at each
    // access.
    _loaded = true;
    _storage.clear();
    const std::string path = filePath();
    engine::ValueMap stored;
    if (!RecordFile::read(path, stored)) {
        RecordFile::startAfresh(path, "Core storage");
        return;
    }
    keep(stored);
}

void CoreService::takeRecords(const engine::ValueMap& stored) {
    // Without this the next getValue would read the file and replace what was just given.
    _loaded = true;
    _storage.clear();
    keep(stored);
}

void CoreService::keep(const engine::ValueMap& stored) const {
    for (const auto& [key, value] : stored) {
        if (value.getType() == engine::Value::Type::STRING) _storage[key] = value.asString();
    }
}

void CoreService::save() const {
    const std::string path = filePath();
    if (path.empty()) return;
    RecordFile::write(path, recordsText());
}

std::string CoreService::recordsText() const {
    std::string out = "{";
    const char* sep = "\n  ";
    for (const auto& [key, value] : _storage) {
        out += sep;
        RecordFile::appendString(out, key);
        out += ": ";
        RecordFile::appendString(out, value);
        sep = ",\n  ";
    }
    out += "\n}\n";
    return out;
}

void CoreService::setValue(const std::string& key, const std::string& value) {
    loadIfNeeded();
    auto it = _storage.find(key);
    // An equal value costs no disk write; an absent key is stored even when the value is empty.
    if (it != _storage.end() && it->second == value) return;
    _storage[key] = value;
    save();
}

std::string CoreService::getValue(const std::string& key) const {
    loadIfNeeded();
    auto it = _storage.find(key);
    return it == _storage.end() ? std::string() : it->second;
}

void CoreService::giveReward(const std::string& rewardId) {
    // Giving a reward twice writes the file once but announces it twice.
    setValue(kRewardPrefix + rewardId, "1");
    announce(kRewardGivenEvent, rewardPayload(rewardId));
}

void CoreService::takeReward(const std::string& rewardId) {
    loadIfNeeded();
    // Saves when an entry was really removed; the announcement goes out either way.
    if (_storage.erase(kRewardPrefix + rewardId) > 0) save();
    announce(kRewardTakenEvent, rewardPayload(rewardId));
}

bool CoreService::isRewardGiven(const std::string& rewardId) const {
    return getValue(kRewardPrefix + rewardId) == "1";
}

void CoreService::postCustomEvent(const std::string& name, const engine::ValueMap& extra) {
    engine::ValueMap payload;
    payload["name"] = name;
    // Nested under its own key, so a "name" inside extra cannot replace the event's name.
    payload["extra"] = extra;
    announce(kCustomEvent, std::move(payload));
}

}  // namespace sk
