#include "app/SceneLinks.h"

#include "engine/base/Log.h"

// The title screen, the level and the shop are wired here as they become part of the game.

namespace scenelinks {

engine::Scene* titleScene() {
    engine::log("scene flow: the title screen is not part of this build yet");
    return nullptr;
}

engine::Scene* levelScene(int level) {
    engine::log("scene flow: the level scene is not part of this build yet (level %d)", level);
    return nullptr;
}

engine::Scene* shopScene(const std::string& openedFrom) {
    engine::log("scene flow: the shop is not part of this build yet (opened from %s)",
                openedFrom.c_str());
    return nullptr;
}

void refreshLevelCoins() {}

}  // namespace scenelinks
