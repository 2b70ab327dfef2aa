/*
 * Hands both keys to the cloud service through a singleton created on first use, which stores
 * neither of them itself.
 */
#include "sk/SWHighway.h"

#include "sk/services/CloudService.h"

namespace sk {

namespace {
SWHighway* instance = nullptr;
}

SWHighway* SWHighway::shared() {
    if (!instance) instance = new SWHighway();
    return instance;
}

void SWHighway::releaseShared() {
    delete instance;
    instance = nullptr;
}

void SWHighway::init(std::string gameKey, std::string envKey) {
    CloudService::shared().initialize(gameKey, envKey);
}

}  // namespace sk
