#pragma once

#include <string>

#include "engine/base/Value.h"

namespace sk {

// Our cloud service. It keeps the game key and the environment key it was started with and
// syncs nothing: the game runs without a network. The keys never reach a log line or a file.
class CloudService {
public:
    static CloudService& shared();

    void initialize(const std::string& gameKey, const std::string& envKey,
                    const engine::ValueMap& options = {});
    bool isInitialized() const { return _initialized; }
    // Whether both keys have the 36-character UUID form the hosted service issues.
    bool hasWellFormedKeys() const;

    void reset();

private:
    CloudService() = default;

    bool _initialized = false;
    std::string _gameKey;
    std::string _envKey;
    engine::ValueMap _options;
};

}  // namespace sk
