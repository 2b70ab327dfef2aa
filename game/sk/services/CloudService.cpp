/*
 * Keeps the keys and options given at start in one process-wide object and checks the form of the
 * keys. A malformed key only causes a log line: the values are stored and the service counts as
 * initialized all the same.
 */
#include "sk/services/CloudService.h"

#include "engine/base/Log.h"

namespace sk {

namespace {

// Hyphens must stand at 8, 13, 18 and 23, giving groups of 8-4-4-4-12; the rest must be digits or
// lowercase a to f, so an uppercase key fails.
bool isUuid(const std::string& text) {
    if (text.size() != 36) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') return false;
        } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

}  // namespace

CloudService& CloudService::shared() {
    static CloudService instance;
    return instance;
}

void CloudService::initialize(const std::string& gameKey, const std::string& envKey,
                              const engine::ValueMap& options) {
    _gameKey = gameKey;
    _envKey = envKey;
    _options = options;
    _initialized = true;
    if (!hasWellFormedKeys()) {
        engine::log("Cloud service: the game or environment key is not in UUID form");
    }
}

bool CloudService::hasWellFormedKeys() const {
    return isUuid(_gameKey) && isUuid(_envKey);
}

void CloudService::reset() {
    _initialized = false;
    _gameKey.clear();
    _envKey.clear();
    _options.clear();
}

}  // namespace sk
