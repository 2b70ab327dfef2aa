#pragma once

#include <map>
#include <string>

#include "engine/base/Value.h"

namespace sk {

// Our core service: holds the game's custom secret, a small key-value storage kept in the
// writable folder, and the reward and custom events, which go out as engine custom events
// (queued, heard on the main thread when the frame delivers its events).
//
// The secret is kept in memory only: never logged, never written to a file. Main thread only.
class CoreService {
public:
    // Event names. Reward payloads: {"reward": {"id": <reward id>}}; custom events:
    // {"name": <event name>, "extra": <map given by the poster>}.
    static constexpr const char* kRewardGivenEvent = "sk.core.rewardGiven";
    static constexpr const char* kRewardTakenEvent = "sk.core.rewardTaken";
    static constexpr const char* kCustomEvent = "sk.core.customEvent";

    // Storage key of the text telling where the install came from.
    static constexpr const char* kReferrerKey = "sk.referrer";

    static constexpr const char* kFileName = "sk_core_storage.json";

    static CoreService& shared();

    void initialize(const std::string& customSecret);
    bool isInitialized() const { return _initialized; }

    // Values are written through to the storage file at once (durably).
    void setValue(const std::string& key, const std::string& value);
    // "" when the key is absent.
    std::string getValue(const std::string& key) const;

    // Marks the reward given (or taken back) and announces it.
    void giveReward(const std::string& rewardId);
    void takeReward(const std::string& rewardId);
    bool isRewardGiven(const std::string& rewardId) const;

    void postCustomEvent(const std::string& name, const engine::ValueMap& extra = {});

    std::string filePath() const;
    // The storage as its file holds it, and back: what takeRecords is given replaces the
    // storage in memory, as a start with that file would (tests; nothing is written).
    std::string recordsText() const;
    void takeRecords(const engine::ValueMap& stored);
    // Forgets the secret and the storage in memory (tests; the file stays).
    void reset();

private:
    CoreService() = default;
    void loadIfNeeded() const;
    // Adds the stored text values to the storage.
    void keep(const engine::ValueMap& stored) const;
    void save() const;

    bool _initialized = false;
    std::string _secret;
    mutable bool _loaded = false;
    mutable std::map<std::string, std::string> _storage;
};

}  // namespace sk
